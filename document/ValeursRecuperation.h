#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Fusion.h"
#include "Recuperation.h"

// Between the catalogue and a recovery file's entries. No Qt.

// The values of a catalogue as last read or saved, as far as the steps since then touched
// them: each member's saved value is noted the first time a step writes it (the other side of
// that write), so neither a read nor a save walks or copies the catalogue, and what changed
// is worked out from the members the steps touched: a keystroke's cost does not grow with the
// file. Valid while the catalogue keeps its records (steps change values and add or take out
// whole records; a read takes a new one).
class ReferenceRecuperation {
 public:
  // `catalogue` holds the saved values now; nothing is read.
  void relever(const Catalogue& catalogue);
  // After every step, undo and redo.
  void toucher(const Changement& changement);
  // Some touched value differs from its saved one, or records came in or went out since.
  bool change() const;
  // The touched values that differ from the saved ones, in the catalogue's order (kind, name,
  // column), then every value of each record added since the save.
  std::vector<ValeurRecuperee> differences() const;

 private:
  // Where a record is filed: its kind (the walk's order), its name, and whether it is the car
  // record of a bike, flying vehicle or boat.
  struct Lieu {
    int sorte = 0;
    const std::string* nom = nullptr;  // the map's key; null for an anim group
    std::int32_t numero = 0;           // an anim group's number
    bool voiture = false;
  };
  struct Sauvee {
    Cellule cellule;
    const TexteCompact* texte;  // exactly one of the two is set
    const std::int32_t* entier;
    std::string sauvee;
    std::int32_t entierSauve;
  };
  // Every record of the catalogue by address, built when a difference must be named.
  const std::unordered_map<const void*, Lieu>& lieux() const;

  const Catalogue* catalogue_ = nullptr;
  std::unordered_map<const void*, Sauvee> sauvees_;  // by member
  // Records the steps put in (+1) or took out (-1) since the save: those above zero are new.
  std::unordered_map<const MorvaneStruct*, int> ajouts_;
  mutable std::unordered_map<const void*, Lieu> lieux_;
  mutable bool lieuxAJour_ = false;
};

// The writes that put the entries back into `catalogue`. An entry naming a record or a column
// the catalogue lacks, or an integer column with no integer, is left out and counted in
// `ignorees`; an entry that changes nothing gives no write.
// `absentes`, when given, takes the entries naming a record the catalogue lacks instead of
// counting them.
std::vector<Ecriture> EcrituresRecuperation(Catalogue& catalogue,
                                            const std::vector<ValeurRecuperee>& valeurs,
                                            std::size_t& ignorees,
                                            std::vector<ValeurRecuperee>* absentes = nullptr);

// The entries of records the catalogue lacks as the changes of a merge that adds them (a
// special record's car line as the car record of its name). An entry of an unknown kind or
// column is left out and counted in `ignorees`.
std::vector<ChangementFusion> AjoutsRecuperation(const std::vector<ValeurRecuperee>& absentes,
                                                 std::size_t& ignorees);
