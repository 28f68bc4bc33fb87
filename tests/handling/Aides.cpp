/*
 * Helpers shared by the handling tests: they load fixture files, drive the reader in its stock and
 * file modes, build data lines of exact token counts, and render catalogues and read reports as
 * text that tests compare. Suite numbers its tokens, so every field of a built line holds a value
 * of its own and a misplaced column shows in a comparison. Decrire prints each field's default and
 * current value, block by block, and a special record also prints its car record. Jeton and
 * Separer rewrite built lines, so an expected output can be derived from its input.
 */
#include "Aides.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// The directory comes from the QUINTREL_HANDLING_FIXTURES macro. The file is read in binary mode,
// so CR LF line ends reach the test unchanged. A missing file throws instead of yielding empty
// text.
std::string Fixture(std::string_view nom) {
  const std::string chemin = std::string(QUINTREL_HANDLING_FIXTURES) + "/" + std::string(nom);
  std::ifstream entree(chemin, std::ios::binary);
  if (!entree) throw std::runtime_error("fixture absente : " + chemin);
  std::ostringstream texte;
  texte << entree.rdbuf();
  return texte.str();
}

// The text is passed straight to the reader as a view. Ouvrir below copies it into a stream
// instead.
void LireDefauts(Catalogue& catalogue, std::string_view texte) {
  ReadHandlingText(catalogue, texte, ModeLecture::Defauts);
}

void Ouvrir(Catalogue& catalogue, std::string_view texte) {
  // The read sits between returning the car records and attaching them.
  ReturnCarRecords(catalogue);
  std::istringstream entree{std::string(texte)};
  ReadHandlingText(catalogue, entree, ModeLecture::Valeurs);
  AttachCarRecords(catalogue);
}

// Suite("a", 3) gives "a0 a1 a2", with single blanks and no trailing blank. An n of zero or less
// gives "".
std::string Suite(std::string_view prefixe, int n) {
  std::string suite;
  for (int i = 0; i < n; ++i) {
    if (i > 0) suite += ' ';
    suite += std::string(prefixe) + std::to_string(i);
  }
  return suite;
}

std::string LigneVoiture(std::string_view nom, std::string_view prefixe, int groupe) {
  // The line is the name, CAISSE::NbTextes numbered tokens, then the anim group number. For
  // example, ("A", "a") gives "A a0 ... a34 1".
  return std::string(nom) + " " + Suite(prefixe, CAISSE::NbTextes) + " " + std::to_string(groupe);
}

std::string LigneSpeciale(char genre, std::string_view nom, std::string_view prefixe) {
  // Any genre other than '!' or '$' takes BATEAU's count, so '%' and every other character behave
  // alike.
  const int n = genre == '!' ? MOTO::NbTextes : genre == '$' ? AVION::NbTextes : BATEAU::NbTextes;
  return std::string(1, genre) + " " + std::string(nom) + " " + Suite(prefixe, n);
}

// For example, LigneGroupe(0, "g") gives "^ 0 g0 ... g18 0".
std::string LigneGroupe(int numero, std::string_view prefixe, int drapeau) {
  return "^ " + std::to_string(numero) + " " + Suite(prefixe, ANIMGROUP::NbTextes) + " " +
         std::to_string(drapeau);
}

namespace {

template <class Record>
void DecrireChamps(std::ostream& sortie, const Record& r) {
  for (const bivar<std::string>* champ : r.textes())
    sortie << ' ' << champ->origine << '|' << champ->valeur;
  // This requires-expression prints the anim group number only for record types that declare the
  // member. Other types compile without it.
  if constexpr (requires { r.m_nAnimGroup; })
    sortie << ' ' << r.m_nAnimGroup.origine << '|' << r.m_nAnimGroup.valeur;
  if constexpr (requires { r.SpecialFlag; })
    sortie << ' ' << r.SpecialFlag.origine << '|' << r.SpecialFlag.valeur;
}

template <class Carte>
void DecrireSpeciaux(std::ostream& sortie, char genre, const Carte& carte) {
  for (const auto& [nom, record] : carte) {
    sortie << genre << ' ' << nom << ':';
    DecrireChamps(sortie, *record);
    sortie << "\n  voiture:";
    // A special record without a car record prints "aucune", so a lost link still shows in the
    // comparison.
    if (record->voiture)
      DecrireChamps(sortie, *record->voiture);
    else
      sortie << " aucune";
    sortie << '\n';
  }
}

}  // namespace

std::string Decrire(const Catalogue& catalogue) {
  std::ostringstream sortie;
  // Entries are printed in the containers' iteration order, so two equal catalogues give equal
  // text.
  for (const auto& [nom, voiture] : catalogue.Voitures) {
    sortie << "V " << nom << ':';
    DecrireChamps(sortie, *voiture);
    sortie << '\n';
  }
  DecrireSpeciaux(sortie, '!', catalogue.Motos);
  DecrireSpeciaux(sortie, '$', catalogue.Avions);
  DecrireSpeciaux(sortie, '%', catalogue.Bateaux);
  for (const auto& [numero, groupe] : catalogue.AnimGroups) {
    sortie << "^ " << numero << ':';
    DecrireChamps(sortie, *groupe);
    sortie << '\n';
  }
  return sortie.str();
}

// "3 LigneIncomplete [BRISE 1 2]" a reported line, then "gardées: N".
std::string Decrire(const RapportLecture& rapport) {
  // The table is indexed by the numeric value of raison. Its order must match the order of the
  // enumerators.
  static constexpr const char* kNoms[] = {
      "LigneTropLongue", "SansBlancApresType", "SansNom",
      "GroupeNonEntier", "AjoutIncomplet",     "NomReserve",
      "LigneIncomplete", "ValeursEnTrop",      "SansLigneVoiture",
  };
  std::ostringstream sortie;
  for (const LigneIgnoree& ligne : rapport.lignes)
    sortie << ligne.numero << ' ' << kNoms[static_cast<int>(ligne.raison)] << " [" << ligne.debut
           << "]\n";
  sortie << "gardées: " << rapport.lignesGardees;
  return sortie.str();
}

// `texte` with every whole token `ancien` replaced by `nouveau`.
std::string Jeton(const std::string& texte, std::string_view ancien, std::string_view nouveau) {
  std::string sortie;
  std::size_t i = 0;
  while (i < texte.size()) {
    // Blanks are copied one at a time, so runs of blanks, tabs and CR LF ends stay as they were.
    const bool blanc = texte[i] == ' ' || texte[i] == '\t' || texte[i] == '\r' || texte[i] == '\n';
    if (blanc) {
      sortie += texte[i++];
      continue;
    }
    std::size_t fin = i;
    while (fin < texte.size() && texte.find_first_of(" \t\r\n", fin) != fin) ++fin;
    const std::string_view jeton(texte.data() + i, fin - i);
    // Only whole tokens are compared. For example, Jeton("a1 a10", "a1", "Z") gives "Z a10".
    sortie += jeton == ancien ? nouveau : jeton;
    i = fin;
  }
  return sortie;
}

// `ligne` with every blank turned into `separateur`.
std::string Separer(std::string ligne, std::string_view separateur) {
  std::string sortie;
  // Only spaces are replaced; tabs and line ends pass through unchanged.
  for (const char c : ligne) c == ' ' ? sortie.append(separateur) : sortie.append(1, c);
  return sortie;
}
