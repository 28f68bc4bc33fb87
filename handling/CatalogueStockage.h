#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Catalogue.h"

// What the catalogue owns: every record it ever created, by kind, and the special lines of the
// last read of an opened file that added or changed a special record the catalogue lacked
// (AttachCarRecords releases those records it cannot link to a car record, and reports the
// lines).
struct Catalogue::Stockage {
  template <typename T>
  using Liste = std::vector<std::unique_ptr<T>>;

  struct LigneAjout {
    std::string nom;
    std::size_t numero;  // line number in the file, from 1
    std::string debut;   // the start of the line, for the report
  };

  std::tuple<Liste<CAISSE>, Liste<MOTO>, Liste<AVION>, Liste<BATEAU>, Liste<ANIMGROUP>> records;
  std::vector<LigneAjout> motosAjoutees, avionsAjoutes, bateauxAjoutes;
};
