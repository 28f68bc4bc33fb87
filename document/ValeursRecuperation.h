#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Fusion.h"
#include "Recuperation.h"

// Between the catalogue and a recovery file's entries. No Qt.

// The values of a catalogue as last read or saved, each found by the address of its member, so
// that what changed since is worked out from the members the steps touched, not from the whole
// catalogue at every write: a keystroke's cost does not grow with the file. Valid while the
// catalogue keeps its records (steps change values, never records; a read takes a new one).
class ReferenceRecuperation {
 public:
  // Every value of `catalogue`, as saved now; nothing is touched.
  void relever(const Catalogue& catalogue);
  // A step wrote these members (Changement::champs); `tout`: any member may have changed.
  void toucher(const std::vector<const void*>& champs, bool tout);
  // Records came into the catalogue or went out of it (Changement::records): the records it
  // holds that were not there when it was saved are found again, to be written whole.
  void suivreRecords(const Catalogue& catalogue);
  // The touched values that differ from the saved ones, in the catalogue's order (kind, name,
  // column), then every value of each record added since the save.
  std::vector<ValeurRecuperee> differences() const;

 private:
  struct Valeur {
    std::size_t record;  // index in records_
    int colonne;
    const TexteCompact* texte;  // exactly one of the two is set
    const std::int32_t* entier;
    std::string sauvee;
  };
  std::vector<std::pair<std::string, std::string>> records_;  // kind, name; in walk order
  std::unordered_map<const void*, Valeur> valeurs_;
  std::unordered_set<const void*> touches_;
  bool tout_ = false;
  struct Ajoutee {
    std::string sorte, nom;
    int colonne;
    const TexteCompact* texte;  // exactly one of the two is set
    const std::int32_t* entier;
  };
  std::vector<Ajoutee> ajoutees_;  // values of the records added since the save, in walk order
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
