#pragma once
#include <filesystem>
#include <string>

#include "Catalogue.h"
#include "HandlingReader.h"

struct ResultatLecture {
  bool ok = true;
  std::string raison;  // French, UTF-8, when !ok: the file could not be read and nothing changed
  RapportLecture rapport;
};

// Reads the file whole (LireFichierEntier, TailleMaxHandling), then OuvrirTexteHandling. When
// the file cannot be read, the catalogue is not touched and the result says why.
ResultatLecture ReadHandlingFile(Catalogue& catalogue, const std::filesystem::path& chemin);
