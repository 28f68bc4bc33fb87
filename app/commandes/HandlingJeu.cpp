/*
 * Finds the game's handling file through the registry, and tests a path with the shared
 * readability check under the handling size limit.
 */
#include "HandlingJeu.h"

#include "Chemins.h"
#include "FichierEntier.h"
#include "FichierJeu.h"
#include "Registre.h"

std::optional<std::filesystem::path> CheminHandlingJeu() {
  const auto dossier =
      platform::LireRegistreHKLM(platform::kCleJeu, platform::kValeurDossierJeu);
  if (!dossier) return std::nullopt;
  return platform::CheminJeu(*dossier, platform::kHandlingDansJeu);
}

bool FichierLisible(const std::filesystem::path& chemin) {
  return VerifierFichierLisible(chemin, TailleMaxHandling).empty();
}
