#pragma once
#include <string>
#include <vector>

#include "Changement.h"
#include "Sortes.h"

// Copying the values of one vehicle into another of the same kind, page by page of the main
// window. No widgets: the window asks which pages and applies the writes as one step.

// A page of the main window holding a vehicle's values.
struct PageCopiable {
  const char* nomPage;  // object name of the page
  const char* titre;    // its tab caption (UTF-8)
};

// The pages of a vehicle of kind `sorte` (index of the tree's node), in the page control's
// order: the car pages of edits, the kind's own page, the two flag pages.
std::vector<PageCopiable> PagesCopiables(int sorte);

// The writes that give `cible` the values `source` has on the pages named in `pages`: the car
// columns of a page of edits (the anim group with the general page), the whole special line with
// the kind's own page, the whole mFlags or hFlags with a flag page. Only the values that differ;
// the name, which is the key of the vehicle, never. Both entries are of kind `sorte`.
std::vector<Ecriture> EcrituresCopie(int sorte, const EntreeVehicule& source,
                                     const EntreeVehicule& cible,
                                     const std::vector<std::string>& pages);
