// The game's paths: Windows path names turned into paths of this machine, inside the Wine
// prefix on Linux. Standard library only, but for the ANSI conversion of the Win32 API.
#include "Chemins.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Cp1252.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Windows-1252 text is the ANSI code page here; the wide form keeps every character.
std::filesystem::path NomLocal(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int taille = static_cast<int>(ansi.size());
  const int large = MultiByteToWideChar(CP_ACP, 0, ansi.data(), taille, nullptr, 0);
  std::wstring texte(static_cast<std::size_t>(large), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), taille, texte.data(), large);
  return texte;
}
#else
std::filesystem::path NomLocal(std::string_view ansi) {
  return Utf8DepuisAnsi(ansi);
}
#endif

// The name on disk for `nom` (Windows-1252) inside `dossier`: the exact UTF-8 spelling when it
// exists, else an entry equal to it without regard to case (the first in sorted order, should
// several differ only in case), else the given spelling.
std::string NomSurDisque(const fs::path& dossier, std::string_view nom) {
  const std::string utf8 = Utf8DepuisAnsi(nom);
  std::error_code erreur;
  if (fs::exists(dossier / utf8, erreur)) return utf8;
  const std::string cherche = MajusculesAnsi(nom);
  std::vector<std::string> candidats;
  for (fs::directory_iterator it(dossier, erreur), fin; !erreur && it != fin;
       it.increment(erreur)) {
    const std::string entree = it->path().filename().string();
    const auto ansi = AnsiDepuisUtf8(entree);
    if (ansi && MajusculesAnsi(*ansi) == cherche) candidats.push_back(entree);
  }
  if (candidats.empty()) return utf8;
  return *std::min_element(candidats.begin(), candidats.end());
}

}  // namespace

std::vector<std::string_view> ComposantsWindows(std::string_view chemin) {
  std::vector<std::string_view> composants;
  std::size_t debut = 0;
  while (debut <= chemin.size()) {
    const auto fin = std::min(chemin.find_first_of("\\/", debut), chemin.size());
    const auto composant = chemin.substr(debut, fin - debut);
    if (!composant.empty() && composant != ".") composants.push_back(composant);
    debut = fin + 1;
  }
  return composants;
}

std::filesystem::path CheminJeu(std::string_view dossierWindows, std::string_view relatifWindows) {
  std::string chemin(dossierWindows);
  chemin += relatifWindows;
#ifdef _WIN32
  return NomLocal(chemin);
#else
  return CheminDansPrefixe(PrefixeWine(), chemin);
#endif
}

std::filesystem::path Joindre(const std::filesystem::path& dossier,
                              std::string_view relatifWindows) {
  std::filesystem::path chemin = dossier;
  for (const auto composant : ComposantsWindows(relatifWindows)) chemin /= NomLocal(composant);
  return chemin;
}

#ifdef _WIN32
std::string OctetsChemin(const std::filesystem::path& chemin) {
  const std::wstring& large = chemin.native();
  if (large.empty()) return {};
  const int taille = static_cast<int>(large.size());
  const int octets =
      WideCharToMultiByte(CP_ACP, 0, large.data(), taille, nullptr, 0, nullptr, nullptr);
  std::string texte(static_cast<std::size_t>(octets), '\0');
  WideCharToMultiByte(CP_ACP, 0, large.data(), taille, texte.data(), octets, nullptr, nullptr);
  return texte;
}
#else
std::string OctetsChemin(const std::filesystem::path& chemin) {
  return chemin.string();
}
#endif

std::filesystem::path PrefixeWine() {
  if (const char* prefixe = std::getenv("WINEPREFIX"); prefixe && *prefixe) return prefixe;
  const char* maison = std::getenv("HOME");
  return fs::path(maison ? maison : "") / ".wine";
}

std::filesystem::path CheminDansPrefixe(const std::filesystem::path& prefixe,
                                        std::string_view cheminWindows) {
  fs::path base = prefixe / "drive_c";
  auto reste = cheminWindows;
  const bool lecteur =
      reste.size() >= 2 && reste[1] == ':' &&
      ((reste[0] >= 'a' && reste[0] <= 'z') || (reste[0] >= 'A' && reste[0] <= 'Z'));
  if (lecteur) {
    const char lettre = static_cast<char>(reste[0] | 0x20);
    if (lettre != 'c') base = prefixe / "dosdevices" / (std::string(1, lettre) + ":");
    reste.remove_prefix(2);
  }

  std::vector<std::string> noms;
  fs::path dossier = base;
  for (const auto composant : ComposantsWindows(reste)) {
    if (composant == "..") {
      if (!noms.empty()) noms.pop_back();
      dossier = base;
      for (const auto& nom : noms) dossier /= nom;
      continue;
    }
    noms.push_back(NomSurDisque(dossier, composant));
    dossier /= noms.back();
  }
  return dossier;
}

}  // namespace platform
