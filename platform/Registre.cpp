// The machine's registry: the Win32 API on Windows, the Wine prefix's system.reg elsewhere.
// The Windows half is checked by scripts/check-windows-registry.
#include "Registre.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#else
#include "Chemins.h"
#include "FichierEntier.h"
#endif

namespace platform {
namespace {

#ifdef _WIN32
std::optional<std::string> LireRegistreMachine(std::string_view cle, std::string_view nom) {
  const std::string cleZ(cle);
  const std::string nomZ(nom);
  // A 32-bit installer writes under WOW6432Node on a 64-bit Windows: look there first.
  for (const REGSAM vue : {REGSAM{KEY_WOW64_32KEY}, REGSAM{KEY_WOW64_64KEY}}) {
    HKEY hCle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, cleZ.c_str(), 0, KEY_QUERY_VALUE | vue, &hCle) !=
        ERROR_SUCCESS) {
      continue;
    }
    char tampon[kTailleTamponRegistre] = {};
    DWORD taille = sizeof tampon;
    const LONG etat = RegQueryValueExA(hCle, nomZ.c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(tampon), &taille);
    RegCloseKey(hCle);
    if (etat == ERROR_SUCCESS) return std::string(tampon, strnlen(tampon, taille));
    // ERROR_MORE_DATA: the value does not fit the buffer, which the game treats as absent.
    if (etat != ERROR_FILE_NOT_FOUND) return std::nullopt;
  }
  return std::nullopt;
}

#else
std::optional<std::string> LireRegistreMachine(std::string_view cle, std::string_view nom) {
  std::string texte;
  if (!LireFichierEntier(PrefixeWine() / "system.reg", TailleMaxSystemReg, texte).empty())
    return std::nullopt;
  return LireValeurWine(texte, cle, nom);
}
#endif

}  // namespace

LecteurRegistre& registreDeTest() {
  static LecteurRegistre lecteur;
  return lecteur;
}

std::optional<std::string> LireRegistreHKLM(std::string_view cle, std::string_view nom) {
  auto valeur = registreDeTest() ? registreDeTest()(cle, nom) : LireRegistreMachine(cle, nom);
  if (!valeur || valeur->size() >= kTailleTamponRegistre) return std::nullopt;
  valeur->erase(std::min(valeur->find('\0'), valeur->size()));  // the text ends at its zero
  return valeur;
}

}  // namespace platform
