// The registry as Wine keeps it in a prefix's system.reg. Pure standard library: it builds and
// runs on every platform.
#include <algorithm>
#include <vector>

#include "Chemins.h"
#include "Cp1252.h"
#include "Registre.h"

namespace platform {
namespace {

// UTF-16 as Wine stores registry text -> Windows-1252, as the ANSI registry API converts it:
// what the code page lacks becomes '?'.
std::string AnsiDepuisUtf16(std::u16string_view texte) {
  std::string sortie;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char16_t u = texte[i];
    const bool paire = u >= 0xD800 && u <= 0xDBFF && i + 1 < texte.size() &&
                       texte[i + 1] >= 0xDC00 && texte[i + 1] <= 0xDFFF;
    if (paire) ++i;
    sortie += paire ? '?' : Cp1252DepuisUnicode(u).value_or('?');
  }
  return sortie;
}

int ValeurChiffre(char c, int base) {
  int v = 99;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Wine's numeric escapes: \x with up to four hex digits, \ with up to three octal digits.
std::optional<char16_t> LireNombre(std::string_view ligne, std::size_t& pos, int base,
                                   int maxChiffres) {
  int valeur = 0;
  int lus = 0;
  for (; lus < maxChiffres && pos < ligne.size(); ++lus, ++pos) {
    const int chiffre = ValeurChiffre(ligne[pos], base);
    if (chiffre < 0) break;
    valeur = valeur * base + chiffre;
  }
  if (lus == 0) return std::nullopt;
  return static_cast<char16_t>(valeur);
}

// The escape at ligne[pos] (just after a backslash), when it is one of Wine's own; pos moves
// past it. Any other escaped character stands for itself and is left to the caller.
std::optional<char16_t> LireEchappement(std::string_view ligne, std::size_t& pos) {
  static constexpr std::string_view kLettres = "abefnrtv";
  static constexpr std::string_view kControles = "\a\b\x1b\f\n\r\t\v";
  const char c = ligne[pos];
  if (const auto i = kLettres.find(c); i != std::string_view::npos) {
    ++pos;
    return static_cast<char16_t>(kControles[i]);
  }
  if (c == 'x') {
    ++pos;
    return LireNombre(ligne, pos, 16, 4).value_or(u'x');
  }
  if (c >= '0' && c <= '7') return LireNombre(ligne, pos, 8, 3);
  return std::nullopt;
}

// The escaped text in ligne from pos up to the unescaped `fin`, as UTF-16 code units; pos
// moves past `fin`. nullopt when the line ends first.
std::optional<std::u16string> LireTexteEchappe(std::string_view ligne, std::size_t& pos, char fin) {
  std::u16string sortie;
  while (pos < ligne.size()) {
    if (ligne[pos] == fin) {
      ++pos;
      return sortie;
    }
    if (ligne[pos] == '\\') {
      if (++pos == ligne.size()) break;
      if (const auto echappe = LireEchappement(ligne, pos)) {
        sortie += *echappe;
        continue;
      }
    }
    const char32_t u = LireUtf8(ligne, pos).value_or(U'\uFFFD');
    if (u >= 0x10000) {
      sortie += static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
      sortie += static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      sortie += static_cast<char16_t>(u);
    }
  }
  return std::nullopt;
}

// A key path compared without regard to case or stray separators: "Software\\A\\" == "SOFTWARE\a".
std::string CleNormalisee(std::string_view cle) {
  std::string sortie;
  for (const auto composant : ComposantsWindows(cle)) {
    if (!sortie.empty()) sortie += '\\';
    sortie += composant;
  }
  return MajusculesAnsi(sortie);
}

// The text data of a value line after its '=': "...", str:"..." or str(N):"..." (N in hex,
// Wine's notation for the other text types). Binary and number data give nullopt.
std::optional<std::u16string> LireDonneeTexte(std::string_view ligne, std::size_t pos) {
  auto reste = ligne.substr(pos);
  if (reste.starts_with("str:")) {
    reste.remove_prefix(4);
  } else if (reste.starts_with("str(")) {
    const auto fermante = reste.find("):");
    if (fermante == std::string_view::npos) return std::nullopt;
    reste.remove_prefix(fermante + 2);
  }
  if (!reste.starts_with('"')) return std::nullopt;
  std::size_t i = 1;
  return LireTexteEchappe(reste, i, '"');
}

std::string_view SansBlancsEnTete(std::string_view ligne) {
  const auto debut = ligne.find_first_not_of(" \t");
  return debut == std::string_view::npos ? std::string_view{} : ligne.substr(debut);
}

}  // namespace

std::optional<std::string> LireValeurWine(std::string_view texteSystemReg, std::string_view cle,
                                          std::string_view nom) {
  // The Wow6432Node view first: there a 32-bit installer's keys live in a 64-bit prefix.
  std::vector<std::string> vues;
  const std::string cleNormalisee = CleNormalisee(cle);
  const auto composants = ComposantsWindows(cleNormalisee);
  if (composants.size() > 1 && composants[0] == "SOFTWARE" && composants[1] != "WOW6432NODE") {
    vues.push_back("SOFTWARE\\WOW6432NODE" + cleNormalisee.substr(composants[0].size()));
  }
  vues.push_back(cleNormalisee);
  const std::string nomCherche = MajusculesAnsi(nom);

  // Wine's own loader lets a later line win over an earlier one for the same value.
  std::vector<std::optional<std::u16string>> trouves(vues.size());
  std::ptrdiff_t vueCourante = -1;
  for (std::size_t debut = 0; debut < texteSystemReg.size();) {
    const auto finLigne = std::min(texteSystemReg.find('\n', debut), texteSystemReg.size());
    auto ligne = SansBlancsEnTete(texteSystemReg.substr(debut, finLigne - debut));
    debut = finLigne + 1;
    if (ligne.ends_with('\r')) ligne.remove_suffix(1);

    std::size_t pos = 1;
    if (ligne.starts_with('[')) {
      const auto section = LireTexteEchappe(ligne, pos, ']');
      const auto vue =
          section ? std::find(vues.begin(), vues.end(), CleNormalisee(AnsiDepuisUtf16(*section)))
                  : vues.end();
      vueCourante = vue == vues.end() ? -1 : vue - vues.begin();
      continue;
    }
    if (vueCourante < 0) continue;
    std::optional<std::u16string> nomLigne;
    if (ligne.starts_with('"')) {
      nomLigne = LireTexteEchappe(ligne, pos, '"');
    } else if (ligne.starts_with('@')) {
      nomLigne.emplace();  // the key's default value, which has no name
    }
    if (!nomLigne || pos >= ligne.size() || ligne[pos] != '=') continue;
    if (MajusculesAnsi(AnsiDepuisUtf16(*nomLigne)) != nomCherche) continue;
    trouves[vueCourante] = LireDonneeTexte(ligne, pos + 1);
  }

  for (const auto& trouve : trouves) {
    if (!trouve) continue;
    std::string texte = AnsiDepuisUtf16(*trouve);
    // Wine leaves out the terminating zero; the buffer must hold it too.
    if (texte.size() + 1 > kTailleTamponRegistre) return std::nullopt;
    return texte.substr(0, texte.find('\0'));
  }
  return std::nullopt;
}

}  // namespace platform
