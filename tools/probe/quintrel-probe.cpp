// Prints what the editor would find as the game's handling file: the registry value and the
// path composed from it, both in UTF-8, and whether that file exists. Exit status 0 when the
// file was found, 1 when the value or the file is missing.
#include <cstdio>
#include <filesystem>
#include <string>

#include "FichierJeu.h"
#include "Chemins.h"
#include "Cp1252.h"
#include "Registre.h"

int main() {
  const auto dossier = platform::LireRegistreHKLM(platform::kCleJeu, platform::kValeurDossierJeu);
  if (!dossier) {
    std::printf("registre : absent\n");
    return 1;
  }
  const std::filesystem::path chemin = platform::CheminJeu(*dossier, platform::kHandlingDansJeu);
  std::error_code ec;
  const bool existe = std::filesystem::is_regular_file(chemin, ec);
  const std::u8string nom = chemin.u8string();
  std::printf("registre : %s\nchemin : %.*s\nfichier : %s\n",
              platform::Utf8DepuisAnsi(*dossier).c_str(), static_cast<int>(nom.size()),
              reinterpret_cast<const char*>(nom.data()), existe ? "présent" : "absent");
  return existe ? 0 : 1;
}
