#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Fusion.h"

// The writes that give `catalogue` the values of a merge, one per value that differs, so that
// the merge is one step of the document. A change of a record the catalogue lacks (a vehicle
// only the other file has) cannot be a write: it is left out and counted in `absents`, once
// per record.
std::vector<Ecriture> EcrituresDeFusion(Catalogue& catalogue,
                                        const std::vector<ChangementFusion>& changements,
                                        std::size_t* absents = nullptr);

// The cell of `colonne` of that record in `catalogue`, or nothing when it has no such record
// or column.
std::optional<Cellule> CelluleDeFusion(const Catalogue& catalogue, const CleRecord& record,
                                       const char* colonne);

// Calls f with the record class of `sorte`.
template <class F>
void SelonSorte(SorteLigne sorte, F&& f) {
  switch (sorte) {
    case SorteLigne::Voiture:
      f(std::type_identity<CAISSE>());
      break;
    case SorteLigne::Moto:
      f(std::type_identity<MOTO>());
      break;
    case SorteLigne::Avion:
      f(std::type_identity<AVION>());
      break;
    case SorteLigne::Bateau:
      f(std::type_identity<BATEAU>());
      break;
    case SorteLigne::AnimGroup:
      f(std::type_identity<ANIMGROUP>());
      break;
    case SorteLigne::Commentaire:
      break;
  }
}

// The whole records a merge adds (vehicles and anim groups only the other file has), for one
// step of the document. They are made once, out of the catalogue; the step's redo and undo
// only put them into the catalogue's maps and take them out again, so a later step's pointer
// into one stays good and no record is released under anyone's feet. Out, a record holds no
// value (its values wait here), so the hash of the catalogue's values is that of a catalogue
// without it.
class AjoutsRecords {
 public:
  // The records `changements` write that `catalogue` lacks, made out of it with those values,
  // as defaults too (as a vehicle an opened file adds). A special record takes the car record
  // of its name: one made here, else the catalogue's; without either it is left out.
  AjoutsRecords(Catalogue& catalogue, const std::vector<ChangementFusion>& changements);
  // Records still out go back to the catalogue as free ones.
  ~AjoutsRecords();
  AjoutsRecords(const AjoutsRecords&) = delete;
  AjoutsRecords& operator=(const AjoutsRecords&) = delete;

  bool vide() const { return records_.empty(); }
  // Into the maps, car records before the special records that take them; out in reverse.
  void inserer();
  void retirer();
  // Vehicles added, each once (a new bike is its car record and its own), and anim groups.
  std::size_t vehicules() const;
  std::size_t groupes() const;
  // One cell of each record, for those who follow the document's changes.
  std::vector<Cellule> cellules() const;

 private:
  struct Ajout {
    CleRecord cle;
    MorvaneStruct* record;
    std::function<void(bool dedans)> placer;  // into the maps (true) or out of them
    std::function<void()> liberer;
  };
  template <class R>
  void ajouter(const CleRecord& cle, const std::vector<const ChangementFusion*>& valeurs);

  Catalogue& catalogue_;
  std::vector<Ajout> records_;  // in the order they go in
  bool dedans_ = false;
};
