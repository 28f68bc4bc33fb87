#pragma once
#include <array>

#include "Sortes.h"

class ANIMGROUP;
class CAISSE;

// What the main window shows: the kind chosen in the tree, the current vehicle of each kind, the
// car record the common pages are bound to and the anim group of its page.
struct Selection {
  int sorte = 0;  // index of the tree's node: 0 cars, 1 bikes, 2 flying vehicles, 3 boats
  std::array<EntreeVehicule, 4> entrees{};  // by kind; empty: none
  CAISSE* caisse = nullptr;
  ANIMGROUP* groupe = nullptr;

  EntreeVehicule& courante() { return entrees.at(static_cast<std::size_t>(sorte)); }
  const EntreeVehicule& courante() const { return entrees.at(static_cast<std::size_t>(sorte)); }
};
