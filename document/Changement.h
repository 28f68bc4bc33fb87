#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TexteCompact.h"

class MorvaneStruct;
struct Ecriture;

// One value of one record: the record and the column's index in its field list, the integer
// member that ends some lines counting as the column after the last text column.
struct Cellule {
  const MorvaneStruct* enregistrement = nullptr;
  int colonne = 0;
  bool operator==(const Cellule&) const = default;
};

// What one step of the document changed, for everything that shows the records.
struct Changement {
  std::vector<Cellule> cellules;
  std::vector<const void*> champs;  // the members written, in the order of `cellules`
  // Any record may have changed (a reset of everything): show everything again.
  bool tout = false;
  // An undo or a redo, not a new step: the window shows where it happened.
  bool historique = false;
  // Whole records went into the catalogue or out of it (a merge that adds vehicles): lists
  // of records are made again, and a record shown that went out is shown no more.
  bool records = false;
  // The step's writes (null when none) and whether they were done (true) or undone: the value
  // a member held before this change is the other side of its write.
  const std::vector<Ecriture>* ecritures = nullptr;
  bool fait = true;

  // Whether `r` is one of the records changed.
  bool touche(const MorvaneStruct* r) const {
    if (tout) return true;
    for (const Cellule& c : cellules)
      if (c.enregistrement == r) return true;
    return false;
  }
};

// One value written by a step: where it goes, what it held before and what it holds after. The
// target is a member of a record the catalogue owns; a read of another file clears every step
// first, so no step outlives its record.
struct Ecriture {
  // Exactly one of the two targets is set; the values of the other kind stay unused.
  TexteCompact* texte = nullptr;
  std::int32_t* entier = nullptr;
  std::string texteAvant, texteApres;
  std::int32_t entierAvant = 0, entierApres = 0;
  Cellule cellule;

  static Ecriture DeTexte(TexteCompact& champ, std::string apres, Cellule cellule) {
    return {&champ, nullptr, champ.str(), std::move(apres), 0, 0, cellule};
  }
  static Ecriture DEntier(std::int32_t& champ, std::int32_t apres, Cellule cellule) {
    return {nullptr, &champ, {}, {}, champ, apres, cellule};
  }
  const void* champ() const { return texte ? static_cast<const void*>(texte) : entier; }
  bool neutre() const { return texte ? texteAvant == texteApres : entierAvant == entierApres; }
};
