/*
 * These tests check the layout-keeping save, TexteConserve. Each case reads a small stock, opens
 * one or more files, applies an edit, and compares the saved text byte for byte with what is
 * expected. Each case also rereads the saved text over the stock and requires the same catalogue
 * as rereading the plain writer's TexteHandling output. The saved text may therefore differ from a
 * plain write only in layout, never in what the reader takes from it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "Aides.h"
#include "EcritureConservee.h"
#include "HandlingWriter.h"
#include "Unit2.h"

namespace {

// A small stock: two cars, a bike with its car line, an anim group.
const std::string LA = LigneVoiture("A", "a", 1);
// B is given anim group 2, so a change of its group shows as the token "2" at the end of its line.
const std::string LB = LigneVoiture("B", "b", 2);
// M's car line; LMoto below is M's bike line, and its values are numbered "k".
const std::string LM = LigneVoiture("M", "m", 3);
const std::string LMoto = LigneSpeciale('!', "M", "k");
const std::string LG = LigneGroupe(0, "g", 0);
// The anim group line ends the stock. Several cases expect group 0 to be appended when it is
// changed but absent from the file.
const std::string stock = LA + "\n" + LB + "\n" + LM + "\n" + LMoto + "\n" + LG + "\n";

// The first `n` tokens of a line written with single blanks.
std::string Debut(const std::string& ligne, int n) {
  // Each find starts one past the previous blank. For example, with n = 3 on "A a0 a1 a2" fin goes
  // 1, 4, 7, giving "A a0 a1". If the line has fewer blanks than n, the whole line is returned.
  std::size_t fin = 0;
  for (int i = 0; i < n && fin != std::string::npos; ++i) fin = ligne.find(' ', fin + 1);
  return ligne.substr(0, fin);
}

// What a fresh read (the stock, then `texte`) gives.
std::string Relu(std::string_view defauts, std::string_view texte) {
  Catalogue c;
  LireDefauts(c, defauts);
  Ouvrir(c, texte);
  return Decrire(c);
}

// One row of the table.
struct Cas {
  // Named in SCOPED_TRACE, so a failure tells which row failed.
  const char* nom;
  std::vector<std::string> precedents;  // files opened before the one saved
  std::string fichier;
  // Null means the catalogue is saved as opened.
  std::function<void(Catalogue&)> edition;
  // The exact bytes TexteConserve must produce.
  std::string attendu;
};

// A hand-kept file: comments, a switched-off line, tabs, CR LF and LF, a line the reader drops
// ("^ 0x": no whole number), the bike's line before its car line, no final line end.
const std::string LAtab = Separer(LA, "\t");
// LB is switched off by "#", and LM is rewritten with double blanks between its tokens.
const std::string riche = "; en-tete\r\n" + LAtab + "\r\n#" + LB + "\n\n^ 0x " + Suite("g", 19) +
                          " 7\r\n" + LMoto + "\n" + Separer(LM, "  ") + "\r\n; fin";

TEST(EcritureConservee, TableDeFichiers) {
  // A car line cut after its second value, used by the short-line cases.
  const std::string LAcourte = Debut(LA, 3);  // "A a0 a1"
  const Cas cas[] = {
      {"sans modification, le fichier tel quel", {}, riche, nullptr, riche},
      {"une valeur changee en place, tabulations et fins de ligne gardees",
       {},
       riche,
       [](Catalogue& c) { c.Voitures.at("A")->fDragMult.valeur = "Z"; },
       "; en-tete\r\n" + Jeton(LAtab, "a1", "Z") + "\r\n#" + LB + "\n\n^ 0x " + Suite("g", 19) +
           " 7\r\n" + LMoto + "\n" + Separer(LM, "  ") + "\r\n; fin"},
      {"la voiture et la ligne d'une moto, chacune en place",
       {},
       riche,
       [](Catalogue& c) {
         // "m0" is fMass on M's car line, so this edit rewrites that line in place.
         c.Motos.at("M")->voiture->fMass.valeur = "N";
         // WheelieAng is the bike line's eleventh text, "k10".
         c.Motos.at("M")->WheelieAng.valeur = "W";
       },
       "; en-tete\r\n" + LAtab + "\r\n#" + LB + "\n\n^ 0x " + Suite("g", 19) + " 7\r\n" +
           Jeton(LMoto, "k10", "W") + "\n" + Jeton(Separer(LM, "  "), "m0", "N") + "\r\n; fin"},
      {"repetitions: seule la derniere ligne change",
       {},
       LA + "\n" + Jeton(LA, "a1", "x1") + "\n",
       [](Catalogue& c) { c.Voitures.at("A")->fMass.valeur = "N"; },
       LA + "\n" + Jeton(Jeton(LA, "a1", "x1"), "a0", "N") + "\n"},
      {"ligne courte: une valeur qu'elle a",
       {},
       LAcourte + "\n",
       [](Catalogue& c) { c.Voitures.at("A")->fDragMult.valeur = "Z"; },
       "A a0 Z\n"},
      {"ligne courte: valeurs ajoutees jusqu'a la derniere qui differe",
       {},
       LAcourte + "\t\n",
       [](Catalogue& c) { c.Voitures.at("A")->CentreOfMass.y.valeur = "Y"; },
       "A a0 a1 a2 a3 Y\t\n"},
      {"ligne courte apres une ligne complete: les valeurs de celle-ci",
       {},
       Jeton(LA, "a3", "p3") + "\nA q0\n",
       [](Catalogue& c) { c.Voitures.at("A")->CentreOfMass.y.valeur = "Y"; },
       Jeton(LA, "a3", "p3") + "\nA q0 a1 a2 p3 Y\n"},
      {"CR LF et LF meles: l'ajout prend la fin de la derniere ligne",
       {},
       LA + "\r\n" + LB + "\n; fin\r\n",
       [](Catalogue& c) {
         // B's line ends in LF and is rewritten where it stands.
         c.Voitures.at("B")->fMass.valeur = "N";
         // M's car line is not in the file, so it is appended after "; fin" with the CR LF end of
         // the file's last line.
         c.Motos.at("M")->voiture->fMass.valeur = "P";
       },
       LA + "\r\n" + Jeton(LB, "b0", "N") + "\n; fin\r\n" + Jeton(LM, "m0", "P") + "\r\n"},
      {"sans fin de ligne finale: l'ajout non plus",
       {},
       LA + "\n" + LB,
       [](Catalogue& c) {
         // The group token "2" of B's line becomes "5".
         c.Voitures.at("B")->m_nAnimGroup.valeur = 5;
         // Group 0 is absent from the file, so it is appended in the writer's form with two blanks
         // after the number. No line end follows it, because the file had no final line end.
         c.AnimGroups.at(0)->SpecialFlag.valeur = 9;
       },
       LA + "\n" + Jeton(LB, "2", "5") + "\n^ 0  " + Suite("g", 19) + " 9"},
      {"vehicules absents: ajoutes avant le ';' final, dans l'ordre des blocs",
       {},
       LA + "\r\n;",
       [](Catalogue& c) {
         // M's bike line is absent from the file and is added as a full line, "k11" taking "S".
         c.Motos.at("M")->StoppieAng.valeur = "S";
         c.Voitures.at("B")->fMass.valeur = "N";
         // This sets A's mass to its current value, which is no change, so A's line stays as
         // written.
         c.Voitures.at("A")->fMass.valeur = "a0";
       },
       LA + "\r\n" + Jeton(LB, "b0", "N") + "\r\n" + Jeton(LMoto, "k11", "S") + "\r\n;"},
      {"un vehicule ajoute par un fichier precedent",
       {LigneVoiture("N", "n", 4)},
       LA + "\n",
       nullptr,
       LA + "\n" + LigneVoiture("N", "n", 4) + "\n"},
      {"entiers: signe et chiffres remplaces, un jeton illisible remplace",
       {},
       Jeton(LA, "1", "+1.5") + "\n^ 0 " + Suite("g", 19) + " x\n",
       [](Catalogue& c) {
         // The file's group token "+1.5" keeps its ".5", and its sign and digits become "-3".
         c.Voitures.at("A")->m_nAnimGroup.valeur = -3;
         // The unreadable flag "x" is replaced outright by "2".
         c.AnimGroups.at(0)->SpecialFlag.valeur = 2;
       },
       Jeton(LA, "1", "-3.5") + "\n^ 0 " + Suite("g", 19) + " 2\n"},
      {"une valeur longue changee pour une autre de meme longueur",
       {},
       Jeton(LA, "a1", "0.123456789") + "\n",
       [](Catalogue& c) { c.Voitures.at("A")->fDragMult.valeur = "0.987654321"; },
       Jeton(LA, "a1", "0.987654321") + "\n"},
      {"valeurs changees puis remises: le fichier tel quel",
       {},
       Jeton(LA, "a1", "0.123456789") + "\n",
       [](Catalogue& c) {
         c.Voitures.at("A")->fDragMult.valeur = "0.987654321";
         c.Voitures.at("A")->fDragMult.valeur = "0.123456789";
         // Values that are changed and then set back count as unchanged, so the file comes out
         // byte for byte.
         c.Voitures.at("A")->m_nAnimGroup.valeur = 7;
         c.Voitures.at("A")->m_nAnimGroup.valeur = 1;
       },
       Jeton(LA, "a1", "0.123456789") + "\n"},
      {"un vehicule que le fichier ne nomme pas, change: ajoute",
       {},
       LA + "\n",
       [](Catalogue& c) { c.Voitures.at("B")->fMass.valeur = "N"; },
       LA + "\n" + Jeton(LB, "b0", "N") + "\n"},
      {"un vehicule ajoute apres la lecture (une fusion): ajoute",
       {},
       LA + "\n",
       [](Catalogue& c) {
         // A record created in the catalogue and filled from A's values stands for one brought in
         // by a merge. It is saved as a whole appended line named Z.
         CAISSE* z = c.creer<CAISSE>();
         *z = *c.Voitures.at("A");
         z->fMass.valeur = "Z0";
         c.Voitures["Z"] = z;
       },
       LA + "\n" + Jeton(Jeton(LA, "A", "Z"), "a0", "Z0") + "\n"},
      {"une ligne desactivee ne compte pas: le vehicule est ajoute",
       {},
       "#" + LA + "\n",
       [](Catalogue& c) { c.Voitures.at("A")->fMass.valeur = "N"; },
       "#" + LA + "\n" + Jeton(LA, "a0", "N") + "\n"},
  };
  // Every case starts from a new catalogue: the stock is read, the earlier files are opened in
  // order, then the case's file is opened and edited.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Catalogue catalogue;
    LireDefauts(catalogue, stock);
    for (const std::string& precedent : c.precedents) Ouvrir(catalogue, precedent);
    Ouvrir(catalogue, c.fichier);
    if (c.edition) c.edition(catalogue);
    const std::string ecrit = TexteConserve(catalogue);
    EXPECT_EQ(ecrit, c.attendu);
    // The saved text must read back as the plain writer's output does, whatever its layout.
    EXPECT_EQ(Relu(stock, ecrit), Relu(stock, TexteHandling(catalogue)));
  }
}

// The stock text itself, as a modder's file: two values edited, two lines changed, nothing else.
TEST(EcritureConservee, StockDeuxValeursDeuxLignes) {
  // The stock text serves both as the defaults and as the opened file.
  const std::string_view texte = DefaultHandlingText();
  Catalogue catalogue;
  LireDefauts(catalogue, texte);
  Ouvrir(catalogue, texte);
  // With nothing edited, the stock is saved unchanged.
  EXPECT_EQ(TexteConserve(catalogue), texte);

  catalogue.Voitures.begin()->second->fMass.valeur = "1234.5";
  catalogue.AnimGroups.at(3)->SpecialFlag.valeur = 12;
  const std::string ecrit = TexteConserve(catalogue);
  ASSERT_EQ(ecrit.size(), texte.size() + 1);  // 1970.0 -> 1234.5, 3 -> 12
  std::istringstream avant{std::string(texte)}, apres{ecrit};
  std::string a, b;
  std::vector<std::string> changees;
  // The two texts have the same number of lines. Each changed line is keyed by its text up to the
  // first blank or tab after index 2, so an anim group line keeps its number, as in "^\t3".
  while (std::getline(avant, a) && std::getline(apres, b))
    if (a != b) changees.push_back(b.substr(0, b.find_first_of(" \t", 2)));
  // The edited car and group 3 are the only lines that differ.
  EXPECT_EQ(changees, (std::vector<std::string>{catalogue.Voitures.begin()->first, "^\t3"}));
  // This is the same rereading check as in the table test, here over the stock text.
  EXPECT_EQ(Relu(texte, ecrit), Relu(texte, TexteHandling(catalogue)));
}

}  // namespace
