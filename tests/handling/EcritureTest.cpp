#include <gtest/gtest.h>

#include <sstream>

#include "Aides.h"
#include "HandlingWriter.h"

namespace {

// Every block once: two plain cars, a bike, a flying vehicle and a boat with their car lines,
// two anim groups, all given out of order.
const std::string defauts = LigneGroupe(7, "g", 5) + "\n" + LigneSpeciale('%', "BAT", "s") + "\n" +
                            LigneVoiture("B", "b", 2) + "\n" + LigneVoiture("BAT", "t", 4) + "\n" +
                            LigneSpeciale('!', "MOTO1", "k") + "\n" + LigneVoiture("A", "a", 1) +
                            "\n" + LigneVoiture("MOTO1", "m", 3) + "\n" +
                            LigneSpeciale('$', "AV", "w") + "\n" + LigneVoiture("AV", "v", 12) +
                            "\n" + LigneGroupe(0, "h", 0);

TEST(Ecriture, BlocsDansLOrdreOctetPourOctet) {
  Catalogue catalogue;
  LireDefauts(catalogue, defauts);
  Ouvrir(catalogue, "");
  std::ostringstream sortie;
  WriteHandlingText(catalogue, sortie);
  EXPECT_EQ(sortie.str(), "A " + Suite("a", 35) + " 1\r\n" +          // 1: plain cars
                              "B " + Suite("b", 35) + " 2\r\n" +      //
                              "MOTO1 " + Suite("m", 35) + " 3\r\n" +  // 2: car lines of bikes
                              "AV " + Suite("v", 35) + " 12\r\n" +    // 3: of flying vehicles
                              "BAT " + Suite("t", 35) + " 4\r\n" +    // 4: of boats
                              "! MOTO1 " + Suite("k", 15) + "\r\n" +  // 5
                              "$ AV " + Suite("w", 22) + "\r\n" +     // 6
                              "% BAT " + Suite("s", 19) + "\r\n" +    // 7
                              "^ 0  " + Suite("h", 19) +
                              " 0\r\n" +  // 8: two blanks after the number
                              "^ 7  " + Suite("g", 19) + " 5\r\n" +  //
                              ";");                                  // 9: no line end
}

TEST(Ecriture, CatalogueVide) {
  Catalogue catalogue;
  std::ostringstream sortie;
  WriteHandlingText(catalogue, sortie);
  EXPECT_EQ(sortie.str(), ";");
}

// Names go in unsigned byte order: digits, upper case, '_', lower case, then 8-bit letters;
// a prefix before the longer name. Group numbers go in signed order.
TEST(Ecriture, OrdreDesOctets) {
  Catalogue catalogue;
  std::string texte;
  for (const char* nom : {"a", "\xC9TE", "Z", "_X", "POLICE2", "1X", "POLICE"})
    texte += LigneVoiture(nom, "v") + "\n";
  for (const int numero : {10, -1, 2}) texte += LigneGroupe(numero, "g") + "\n";
  LireDefauts(catalogue, texte);
  Ouvrir(catalogue, "");
  std::istringstream lignes(TexteHandling(catalogue));
  std::string ordre, ligne;
  while (std::getline(lignes, ligne))
    ordre += ligne.substr(0, ligne.find(' ', ligne.starts_with("^ ") ? 2 : 0)) + "|";
  EXPECT_EQ(ordre, "1X|POLICE|POLICE2|Z|_X|a|\xC9TE|^ -1|^ 2|^ 10|;|");
}

// Values go out as they came in: trailing zeros, short flags, any byte that is not whitespace.
TEST(Ecriture, LectureEcritureLectureIdentiques) {
  Catalogue premier;
  LireDefauts(premier, Fixture("petit.dat"));
  Ouvrir(premier, Fixture("petit.dat") + "\n" + LigneVoiture("AJOUT", "n") + "\n" +
                      LigneSpeciale('$', "HERON", "h"));
  premier.Voitures.at("BRISE")->fDragMult.valeur = std::string("2\0\x1A\xB0", 4);
  premier.AnimGroups.at(1)->SpecialFlag.valeur = -7;
  const std::string ecrit = TexteHandling(premier);
  EXPECT_NE(ecrit.find("COMET 1200.00 1.9 "), std::string::npos);
  EXPECT_NE(ecrit.find(" 18000 440080 10400000 0\r\n"), std::string::npos);

  Catalogue second;
  LireDefauts(second, Fixture("petit.dat"));
  Ouvrir(second, ecrit);
  EXPECT_EQ(TexteHandling(second), ecrit);
  EXPECT_EQ(Decrire(second), Decrire(premier));
}

TEST(Verification, VoiturePartageeSignaleeUneFois) {
  Catalogue catalogue;
  LireDefauts(catalogue, LigneVoiture("AMPHI", "v") + "\n" + LigneSpeciale('!', "AMPHI", "m") +
                             "\n" + LigneSpeciale('%', "AMPHI", "b"));
  Ouvrir(catalogue, "");
  ASSERT_EQ(catalogue.Bateaux.at("AMPHI")->voiture, catalogue.Motos.at("AMPHI")->voiture);
  catalogue.Motos.at("AMPHI")->voiture->fMass.valeur = "";
  const auto fautifs = VerifierValeurs(catalogue);
  ASSERT_EQ(fautifs.size(), 1u);
  EXPECT_EQ(fautifs[0].enregistrement, "AMPHI");
  EXPECT_EQ(fautifs[0].champ, "fMass");
}

}  // namespace
