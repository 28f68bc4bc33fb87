/*
 * Finds the game's handling file from a folder read out of the machine-wide registry, and tests
 * whether a path opens for binary reading.
 */
#include "HandlingJeu.h"

#include <fstream>
#include <system_error>

#include "Chemins.h"
#include "FichierJeu.h"
#include "Registre.h"

std::optional<std::filesystem::path> CheminHandlingJeu() {
  const auto dossier =
      platform::LireRegistreHKLM(platform::kCleJeu, platform::kValeurDossierJeu);
  if (!dossier) return std::nullopt;
  return platform::CheminJeu(*dossier, platform::kHandlingDansJeu);
}

bool FichierLisible(const std::filesystem::path& chemin) {
  std::error_code ec;
  // A failed check fills ec instead of throwing, and then counts as not a folder.
  if (std::filesystem::is_directory(chemin, ec)) return false;
  std::ifstream f(chemin, std::ios::binary);
  return static_cast<bool>(f);
}
