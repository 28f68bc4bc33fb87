/*
 * Checks the report that opening a handling text returns for the lines it does not keep. Each case
 * builds a catalogue from the small fixture's defaults and opens a text over it. The report is
 * compared through Decrire, which gives one line per skipped input line (its 1-based number, its
 * reason and the start of the line) and then the count kept. The counter nombreIgnorees takes in
 * every skipped line, while the list lignes is capped at MaxLignesIgnorees. Every reason must also
 * have its own text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Aides.h"
#include "HandlingReader.h"
#include "Unit2.h"

namespace {

// A file opened over the small catalogue (BRISE, ZEPHYR, COMET, bike MOUCHE, plane HERON, boat
// ALIZE, anim groups 0, 1, 3).
RapportLecture Ouvrir(std::string_view texte) {
  // The defaults must be in the catalogue before the text is opened, since they decide which names
  // are known; this is what makes "BRISE 1 2" a LigneIncomplete while "NOUVEAU 1 2 3" is an
  // AjoutIncomplet.
  Catalogue catalogue;
  LireDefauts(catalogue, Fixture("petit.dat"));
  return OuvrirTexteHandling(catalogue, texte);
}

struct CasRapport {
  const char* nom;
  std::string texte;
  std::string attendu;
};
// Without this, gtest would print the whole case, including the 12000-character line, in each test
// name and failure.
void PrintTo(const CasRapport& c, std::ostream* os) {
  *os << c.nom;
}

class Rapport : public ::testing::TestWithParam<CasRapport> {};

TEST_P(Rapport, ChaqueLigneNonGardeeEstDite) {
  const RapportLecture rapport = Ouvrir(GetParam().texte);
  EXPECT_EQ(Decrire(rapport), GetParam().attendu);
  // These cases skip at most three lines, far below the cap, so the list must hold every skipped
  // line that the counter counts.
  EXPECT_EQ(rapport.nombreIgnorees, rapport.lignes.size());
}

const std::string kBrise = LigneVoiture("BRISE", "b");
// What a report keeps of a line.
std::string Debut(const std::string& ligne) {
  return ligne.substr(0, LongueurDebutLigne);
}

// Comment, '#', empty and whitespace-only lines count neither as kept nor as skipped, yet they
// still take a line number; "\r\n" ends a line just like "\n". A bare type character or a type
// with only a blank after it is SansNom. A group number that is not a plain integer or does not
// fit is GroupeNonEntier.
INSTANTIATE_TEST_SUITE_P(
    Cas, Rapport,
    ::testing::Values(
        CasRapport{"commentaires_et_blancs", "; a\n# b\n\n \t \r\n;\n", "gardées: 0"},
        CasRapport{"lignes_completes",
                   kBrise + "\r\n" + LigneSpeciale('!', "MOUCHE", "m") + "\n" +
                       LigneGroupe(3, "g") + "\n;",
                   "gardées: 3"},
        CasRapport{"trop_longue", "; x\n" + kBrise + " " + std::string(12000, 'x'),
                   "2 LigneTropLongue [" + kBrise.substr(0, 40) + "]\ngardées: 0"},
        CasRapport{"ajout_incomplet", "NOUVEAU 1 2 3\r\n" + kBrise,
                   "1 AjoutIncomplet [NOUVEAU 1 2 3]\ngardées: 1"},
        CasRapport{"connu_incomplet", "BRISE 1 2", "1 LigneIncomplete [BRISE 1 2]\ngardées: 1"},
        CasRapport{"entier_illisible", "BRISE " + Suite("v", CAISSE::NbTextes) + " x",
                   "1 LigneIncomplete [" + Debut("BRISE " + Suite("v", CAISSE::NbTextes)) +
                       "]\ngardées: 1"},
        CasRapport{"valeurs_en_trop", LigneGroupe(1, "g") + " 8 9",
                   "1 ValeursEnTrop [" + Debut(LigneGroupe(1, "g")) + "]\ngardées: 1"},
        CasRapport{"type_colle", "!MOUCHE " + LigneSpeciale('!', "MOUCHE", "m").substr(2),
                   "1 SansBlancApresType [" +
                       Debut("!MOUCHE " + LigneSpeciale('!', "MOUCHE", "m").substr(2)) +
                       "]\ngardées: 1"},
        CasRapport{"type_seul", "!\n$ \n^\t",
                   "1 SansNom [!]\n2 SansNom [$ ]\n3 SansNom [^\t]\n"
                   "gardées: 0"},
        CasRapport{"groupe_non_entier", "^ 7x 1\n^ 99999999999 1",
                   "1 GroupeNonEntier [^ 7x 1]\n2 GroupeNonEntier [^ 99999999999 1]\ngardées: 0"},
        CasRapport{"nom_reserve", " " + LigneVoiture(";X", "v"),
                   "1 NomReserve [" + Debut(" " + LigneVoiture(";X", "v")) + "]\ngardées: 0"},
        // Known only once the car records are attached; listed in line order with the others,
        // every line that named the dropped vehicle.
        CasRapport{
            "speciale_sans_voiture",
            LigneSpeciale('%', "SOLO", "s") + "\nBRISE 1\n" + LigneSpeciale('%', "SOLO", "t"),
            "1 SansLigneVoiture [" + Debut(LigneSpeciale('%', "SOLO", "s")) +
                "]\n"
                "2 LigneIncomplete [BRISE 1]\n"
                "3 SansLigneVoiture [" +
                Debut(LigneSpeciale('%', "SOLO", "t")) + "]\ngardées: 1"},
        CasRapport{"speciale_avec_sa_voiture",
                   LigneSpeciale('$', "DUO", "a") + "\n" + LigneVoiture("DUO", "d"), "gardées: 2"},
        // Another of the game's data files: nothing in it is a handling line.
        CasRapport{
            "autre_fichier_du_jeu", "# couleurs\n0,0,0\t# noir\n255,255,255\n",
            "2 AjoutIncomplet [0,0,0\t# noir]\n3 AjoutIncomplet [255,255,255]\ngardées: 0"}));

// The full stock text, read as defaults and then opened over itself, must skip nothing and keep
// more than a hundred lines.
TEST(Rapport, LeFichierDuJeuSOuvreSansRien) {
  Catalogue catalogue;
  LireDefauts(catalogue, DefaultHandlingText());
  const RapportLecture rapport = OuvrirTexteHandling(catalogue, DefaultHandlingText());
  EXPECT_EQ(rapport.nombreIgnorees, 0u) << Decrire(rapport);
  EXPECT_GT(rapport.lignesGardees, 100u);
}

// A file of another kind cannot fill the memory with its report; the count goes on.
TEST(Rapport, ListeBorneeCompteComplet) {
  // Each "X 1" line is skipped, and the SOLO bike line with no car line adds one more, for
  // MaxLignesIgnorees + 6 in all. Only the first MaxLignesIgnorees stay listed, numbered from 1,
  // so the last one listed carries the number MaxLignesIgnorees.
  std::string texte;
  for (std::size_t i = 0; i < MaxLignesIgnorees + 5; ++i) texte += "X 1\n";
  const RapportLecture rapport = Ouvrir(texte + LigneSpeciale('!', "SOLO", "m"));
  ASSERT_EQ(rapport.lignes.size(), MaxLignesIgnorees);
  EXPECT_EQ(rapport.nombreIgnorees, MaxLignesIgnorees + 6);
  EXPECT_EQ(rapport.lignes.back().numero, MaxLignesIgnorees);
}

// The loop takes the reasons as contiguous from 0 up to SansLigneVoiture. None of them may fall
// back to the generic text.
TEST(Rapport, ChaqueRaisonASonTexte) {
  for (int r = 0; r <= static_cast<int>(RaisonIgnoree::SansLigneVoiture); ++r)
    EXPECT_STRNE(TexteRaison(static_cast<RaisonIgnoree>(r)), "ligne ignorée") << r;
}

}  // namespace
