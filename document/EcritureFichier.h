#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "HandlingWriter.h"

struct ResultatEcriture {
  bool ok = true;
  std::string raison;                // French, UTF-8, shown to the user when !ok
  std::vector<ChampFautif> fautifs;  // filled when values were refused
  std::string ecrit;                 // when ok, the bytes the file now holds
};

// Checks the values, then replaces the file atomically (RemplacerFichier). On any failure the
// file keeps its old bytes and the result says why. The catalogue is never changed.
ResultatEcriture WriteHandlingFile(const Catalogue& catalogue, const std::filesystem::path& chemin);

// The same with the text that keeps the file's layout (PreparerEcritureConservee).
ResultatEcriture EcrireFichierConserve(const Catalogue& catalogue,
                                       const std::filesystem::path& chemin);
