#pragma once
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Morvaneedit.h"
#include "Tables.h"

class Document;
class QString;
class SourceNoms;  // ModeleNoms.h

// An edit and the index of the record's text member it shows.
using Liaison = std::pair<TMorvaneEdit*, int>;

// The vehicle a name designates in its kind's map.
struct EntreeVehicule {
  MorvaneStruct* propre = nullptr;  // the map's record: CAISSE, MOTO, AVION or BATEAU
  CAISSE* caisse = nullptr;         // the car record the common pages show
};

// What sets one vehicle kind apart in the browser. The rows are the tree's nodes, in order.
struct SorteVehicule {
  const char* legende;            // caption of the node in TreeView1
  const char* page;               // object name of the kind's own page; nullptr for cars
  Enregistrement enregistrement;  // record class of the map
  // The map's vehicles as the list shows them, in map order, read in place: the map must stay
  // as it is while a list shows them.
  std::unique_ptr<SourceNoms> (*lister)(const Catalogue&);
  EntreeVehicule (*trouver)(Catalogue&, const std::string& nom);  // empty when absent
  // Binds the kind page's edits to the map's record; nullptr for cars, which have no such page.
  void (*lierPage)(const std::vector<Liaison>&, MorvaneStruct&);
  // The reset of the shown vehicle takes the shown car record for cars, and the current entry's
  // record (which resets its car record too) for the other kinds.
  bool reinitialiseCaisseAffichee;
  // Whether the map's record holds a value other than its default, its car record apart;
  // nullptr for cars, whose map record is the car record.
  bool (*propreModifie)(const MorvaneStruct&);
  // The reset of the map's record `r` (with its car record) as one step of the document.
  void (*reinitialiser)(Document&, MorvaneStruct& r, const QString& texte);
};

const std::array<SorteVehicule, 4>& SortesVehicule();

// Each edit gets the field's default and the address of its current value.
template <typename Record>
void Lier(const std::vector<Liaison>& liaisons, Record& r) {
  auto champs = r.textes();
  for (const auto& [edit, champ] : liaisons)
    edit->init(&champs[champ]->origine, &champs[champ]->valeur);
}
