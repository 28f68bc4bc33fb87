/*
 * Checks and reads number and flags texts without regard to locale, and compares values the way
 * the game reads them. Line kinds and their writer prefixes come from one table, and the two
 * languages of each drop reason from another. EstNombreDecimal gates Lire, so from_chars only sees
 * a text already checked. MemesValeurs falls back on a byte comparison whenever either side fails
 * its form's check.
 */
#include "Regles.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "Jetons.h"

namespace {

constexpr bool EstChiffre(char c) {
  return c >= '0' && c <= '9';
}

constexpr char Minuscule(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A '+' is stripped because from_chars takes no leading plus; a '-' stays in the text and is also
// noted, to sign an out-of-range result.
template <class Nombre>
bool Lire(std::string_view t, Nombre& x) {
  if (!EstNombreDecimal(t)) return false;
  const bool negatif = t.front() == '-';
  if (t.front() == '+') t.remove_prefix(1);
  Nombre lu = 0;
  if (std::from_chars(t.data(), t.data() + t.size(), lu).ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone there; strtod gives an infinity or zero.
    const auto e = t.find_first_of("eE");
    // EstNombreDecimal has checked that digits follow the exponent letter, so e + 1 is in range. A
    // negative exponent means underflow: as a float, "1e-50" gives 0 and "-1e50" gives minus
    // infinity.
    const bool petit = e != std::string_view::npos && t[e + 1] == '-';
    lu = petit ? Nombre(0) : std::numeric_limits<Nombre>::infinity();
    if (negatif) lu = -lu;
  }
  x = lu;
  return true;
}

// An all-zero text gives the empty view, so "0", "000" and "" are the same flags.
std::string_view SansZerosDevant(std::string_view t) {
  const std::size_t premier = t.find_first_not_of('0');
  return premier == std::string_view::npos ? std::string_view() : t.substr(premier);
}

struct TextesRaison {
  RaisonIgnoree raison;
  const char* francais;
  const char* anglais;
};

// One row per reason: both languages side by side, so neither can miss one.
constexpr TextesRaison kRaisons[] = {
    {RaisonIgnoree::LigneTropLongue, "ligne de plus de 11 999 caractères",
     "line longer than 11,999 characters"},
    {RaisonIgnoree::SansBlancApresType, "caractère de type non suivi d'un blanc",
     "kind character not followed by a blank"},
    {RaisonIgnoree::SansNom, "nom ou numéro manquant", "name or number missing"},
    {RaisonIgnoree::GroupeNonEntier, "numéro de groupe d'animation non entier",
     "anim group number not a whole number"},
    {RaisonIgnoree::AjoutIncomplet, "nouveau véhicule ou groupe sur une ligne incomplète",
     "new vehicle or group on a short line"},
    {RaisonIgnoree::NomReserve, "nom commençant par ; # ! $ % ou ^",
     "name starting with ; # ! $ % or ^"},
    {RaisonIgnoree::LigneIncomplete, "ligne incomplète, lue en partie", "short line, read in part"},
    {RaisonIgnoree::ValeursEnTrop, "valeurs en trop après la dernière colonne",
     "values after the last column"},
    {RaisonIgnoree::SansLigneVoiture, "ligne spéciale sans ligne de voiture",
     "special line without a car line"},
};

// Null for a reason absent from kRaisons; both callers then give a generic text.
const TextesRaison* Textes(RaisonIgnoree raison) {
  for (const TextesRaison& t : kRaisons)
    if (t.raison == raison) return &t;
  return nullptr;
}

struct Prefixe {
  char caractere;
  SorteLigne sorte;
  std::string_view prefixe;
};

// The kind characters and what the writer puts before a key.
constexpr Prefixe kPrefixes[] = {
    {';', SorteLigne::Commentaire, ""}, {'#', SorteLigne::Commentaire, ""},
    {'!', SorteLigne::Moto, "! "},      {'$', SorteLigne::Avion, "$ "},
    {'%', SorteLigne::Bateau, "% "},    {'^', SorteLigne::AnimGroup, "^ "},
};

}  // namespace

// Digits before and after the point are counted together, so "5.", ".5" and "5" pass while "." and
// "+" fail; "1e" and "1e+" fail for want of exponent digits.
bool EstNombreDecimal(std::string_view t) {
  std::size_t i = 0;
  const auto chiffres = [&] {
    const std::size_t debut = i;
    while (i < t.size() && EstChiffre(t[i])) ++i;
    return i - debut;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t n = chiffres();
  if (i < t.size() && t[i] == '.') {
    ++i;
    n += chiffres();
  }
  if (n == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (chiffres() == 0) return false;
  }
  return i == t.size();
}

bool LireNombreDecimal(std::string_view texte, double& x) {
  return Lire(texte, x);
}

bool LireNombreDecimal(std::string_view texte, float& x) {
  return Lire(texte, x);
}

// The empty text is refused before LireEntier; otherwise its returned count must reach the end of
// the text, so "12x" fails.
bool EstNombreEntier(std::string_view texte, std::int32_t& n) {
  return !texte.empty() && LireEntier(texte, n) == texte.size();
}

bool EstChiffresHexa(std::string_view texte) {
  return std::all_of(texte.begin(), texte.end(), [](char c) {
    return EstChiffre(c) || (Minuscule(c) >= 'a' && Minuscule(c) <= 'f');
  });
}

bool MemesFlags(std::string_view a, std::string_view b) {
  a = SansZerosDevant(a);
  b = SansZerosDevant(b);
  // Lengths are compared after stripping: "440080" against "00440080" compares six characters with
  // six.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Minuscule(x) == Minuscule(y);
         });
}

void NormaliserFlags(std::string& texte) {
  if (texte.size() < ChiffresFlags) texte.insert(0, ChiffresFlags - texte.size(), '0');
}

// A text already eight characters or longer skips the round trip through a std::string.
void NormaliserFlags(TexteCompact& texte) {
  if (texte.size() >= ChiffresFlags) return;
  std::string flags(texte);
  NormaliserFlags(flags);
  texte = flags;
}

bool MemesValeurs(FormeValeur forme, std::string_view a, std::string_view b) {
  switch (forme) {
    case FormeValeur::Decimal: {
      float x = 0, y = 0;
      // Both sides must parse: "1500.0" and "1500.00" give the same float, while "abc" against
      // "1500" drops to the byte comparison below.
      if (LireNombreDecimal(a, x) && LireNombreDecimal(b, y)) return x == y;
      break;
    }
    case FormeValeur::Entier: {
      std::int32_t x = 0, y = 0;
      if (EstNombreEntier(a, x) && EstNombreEntier(b, y)) return x == y;
      break;
    }
    case FormeValeur::Flags:
      return MemesFlags(a, b);
    case FormeValeur::Mot:
      break;
  }
  return a == b;
}

bool MemesTextes(FormeValeur forme, std::string_view a, std::string_view b) {
  return forme == FormeValeur::Flags ? MemesFlags(a, b) : a == b;
}

std::string TexteMontrable(std::string_view valeur) {
  static constexpr char chiffres[] = "0123456789ABCDEF";
  std::string texte;
  for (const char c : valeur) {
    const auto octet = static_cast<unsigned char>(c);
    // The byte 0xE9 becomes "\xE9" and a backslash becomes "\x5C", so a shown escape never reads
    // as a literal backslash.
    if (octet >= 0x20 && octet < 0x7F && c != '\\') {
      texte.push_back(c);
    } else {
      texte += "\\x";
      texte.push_back(chiffres[octet >> 4]);
      texte.push_back(chiffres[octet & 0xF]);
    }
  }
  return texte;
}

SorteLigne SorteDeLigne(std::string_view ligne) {
  // The first matching row wins; any first character not in kPrefixes, a blank included, makes a
  // car line.
  if (ligne.empty()) return SorteLigne::Commentaire;
  for (const Prefixe& p : kPrefixes)
    if (p.caractere == ligne.front()) return p.sorte;
  return SorteLigne::Voiture;
}

// Commentaire matches the ';' row and gives the empty prefix; Voiture has no row and falls to the
// empty view.
std::string_view PrefixeLigne(SorteLigne sorte) {
  for (const Prefixe& p : kPrefixes)
    if (p.sorte == sorte) return p.prefixe;
  return {};
}

const char* TexteRaison(RaisonIgnoree raison) {
  const TextesRaison* t = Textes(raison);
  return t ? t->francais : "ligne ignorée";
}

const char* TexteRaisonAnglais(RaisonIgnoree raison) {
  const TextesRaison* t = Textes(raison);
  return t ? t->anglais : "line skipped";
}
