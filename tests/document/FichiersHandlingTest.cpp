/*
 * Tests writing and reading handling files. Before a save, VerifierValeurs lists each field whose
 * value is empty or holds whitespace, by record and field in writing order, and WriteHandlingFile
 * then writes nothing and keeps the old file. EcrireFichierConserve rewrites an opened file
 * keeping its own text, changing only the edited tokens, and refuses the same values plus any
 * changed line too long for the reader. ReadHandlingFile either reports what it read or gives a
 * reason and leaves the catalogue as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Aides.h"
#include "EcritureConservee.h"
#include "EcritureFichier.h"
#include "LectureFichier.h"

namespace {

struct CasFautif {
  const char* nom;
  // A plain function pointer, so rows use captureless lambdas.
  void (*modifier)(Catalogue&);
  // Record and field name pairs, in the order the check reports them.
  std::vector<std::pair<std::string, std::string>> attendus;
};
// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const CasFautif& c, std::ostream* os) {
  *os << c.nom;
}

class Verification : public ::testing::TestWithParam<CasFautif> {};

// An empty value or one holding whitespace would shift the columns after it; it is reported
// with its vehicle or anim group and column, in writing order, and nothing is written.
TEST_P(Verification, ValeursRefusees) {
  Catalogue catalogue;
  LireDefauts(catalogue, Fixture("petit.dat"));
  Ouvrir(catalogue, "");
  // The row's edit comes after opening, so only it can make a value faulty.
  GetParam().modifier(catalogue);
  std::vector<std::pair<std::string, std::string>> fautifs;
  for (const ChampFautif& f : VerifierValeurs(catalogue))
    fautifs.emplace_back(f.enregistrement, f.champ);
  EXPECT_EQ(fautifs, GetParam().attendus);

  DossierTemporaire dossier;
  const auto fichier = dossier.chemin() / "handling.dat";
  // The old content shows whether anything was written.
  EcrireTout(fichier, "ancien");
  const ResultatEcriture resultat = WriteHandlingFile(catalogue, fichier);
  EXPECT_EQ(resultat.ok, fautifs.empty());
  EXPECT_EQ(resultat.fautifs.size(), fautifs.size());
  // A good catalogue is written exactly as TexteHandling renders it.
  EXPECT_EQ(LireTout(fichier), fautifs.empty() ? TexteHandling(catalogue) : "ancien");
  if (!fautifs.empty()) {
    EXPECT_FALSE(resultat.raison.empty());
  }
  // Only handling.dat is left in the folder, so neither a refused nor a good write leaves another
  // file beside it.
  EXPECT_EQ(dossier.contenu(), "handling.dat");
}

// A NUL byte and the control byte of nul_et_ctrl_z_admis are accepted; only empty values and
// whitespace such as a tab, a newline, a leading blank, "\r" or "\v" are refused. Anim groups are
// named "^ " with their index. The last row edits group 0 first, yet expects BRISE, ZEPHYR,
// MOUCHE, then group 0: writing order, not editing order.
INSTANTIATE_TEST_SUITE_P(
    Champs, Verification,
    ::testing::Values(
        CasFautif{"aucun", [](Catalogue&) {}, {}},
        CasFautif{
            "nul_et_ctrl_z_admis",
            [](Catalogue& c) { c.Voitures.at("BRISE")->fMass.valeur = std::string("1\0\x1A", 3); },
            {}},
        CasFautif{"voiture_vide",
                  [](Catalogue& c) { c.Voitures.at("BRISE")->fMass.valeur = ""; },
                  {{"BRISE", "fMass"}}},
        CasFautif{"voiture_de_moto_blanc",
                  [](Catalogue& c) { c.Motos.at("MOUCHE")->voiture->hFlags.valeur = "1 2"; },
                  {{"MOUCHE", "hFlags"}}},
        CasFautif{"moto_tab",
                  [](Catalogue& c) { c.Motos.at("MOUCHE")->StoppieStabMult.valeur = "a\tb"; },
                  {{"MOUCHE", "StoppieStabMult"}}},
        CasFautif{"avion_fin_de_ligne",
                  [](Catalogue& c) { c.Avions.at("HERON")->SpeedRes.z.valeur = "1\n"; },
                  {{"HERON", "SpeedRes.z"}}},
        CasFautif{"bateau_blanc_en_tete",
                  [](Catalogue& c) { c.Bateaux.at("ALIZE")->RudderF.valeur = " 0.2"; },
                  {{"ALIZE", "RudderF"}}},
        CasFautif{"groupe_vide",
                  [](Catalogue& c) { c.AnimGroups.at(3)->Enter1.valeur = ""; },
                  {{"^ 3", "Enter1"}}},
        CasFautif{"plusieurs_dans_l_ordre",
                  [](Catalogue& c) {
                    c.AnimGroups.at(0)->CloseOutStop.valeur = "x y";
                    c.Motos.at("MOUCHE")->LeanFwdCOM.valeur = "";
                    c.Voitures.at("ZEPHYR")->CentreOfMass.x.valeur = "\r";
                    c.Voitures.at("BRISE")->hFlags.valeur = "\v";
                  },
                  {{"BRISE", "hFlags"},
                   {"ZEPHYR", "CentreOfMass.x"},
                   {"MOUCHE", "LeanFwdCOM"},
                   {"^ 0", "CloseOutStop"}}}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing parent folder gives no faulty field, a reason naming the folder, and creates nothing.
TEST(EcritureFichier, EchecDonneUneRaison) {
  Catalogue catalogue;
  LireDefauts(catalogue, Fixture("petit.dat"));
  Ouvrir(catalogue, "");
  DossierTemporaire dossier;
  const ResultatEcriture resultat =
      WriteHandlingFile(catalogue, dossier.chemin() / "absent" / "handling.dat");
  EXPECT_FALSE(resultat.ok);
  EXPECT_TRUE(resultat.fautifs.empty());
  EXPECT_NE(resultat.raison.find("dossier introuvable"), std::string::npos) << resultat.raison;
  EXPECT_EQ(dossier.contenu(), "");
}

// A small stock: two cars, a bike with its car line, an anim group.
const std::string LA = LigneVoiture("A", "a", 1);
const std::string LB = LigneVoiture("B", "b", 2);
const std::string LM = LigneVoiture("M", "m", 3);
const std::string LMoto = LigneSpeciale('!', "M", "k");
const std::string LG = LigneGroupe(0, "g", 0);
const std::string stock = LA + "\n" + LB + "\n" + LM + "\n" + LMoto + "\n" + LG + "\n";

class FichierConserve : public ::testing::Test {
 protected:
  // Defaults come from the stock first, then the file is written and opened over them.
  void SetUp() override {
    LireDefauts(catalogue, stock);
    EcrireTout(chemin, fichier);
    Ouvrir(catalogue, fichier);
  }
  std::string Contenu() const { return LireTout(chemin); }

  DossierTemporaire dossier;
  // Declared after dossier, since members are built in declaration order and the path needs the
  // folder.
  std::filesystem::path chemin = dossier.chemin() / "handling.dat";
  // A line padded close to the reader's limit: a longer value would push it over.
  std::string fichier = "; garde\n" + Separer(LA, std::string(300, ' ')) + "\n";
  Catalogue catalogue;
};

TEST_F(FichierConserve, EcritLeTexteDansLeFichier) {
  catalogue.Voitures.at("A")->fMass.valeur = "N";
  const ResultatEcriture r = EcrireFichierConserve(catalogue, chemin);
  ASSERT_TRUE(r.ok) << r.raison;
  // The expected text is the kept file with one token replaced, so the comment line and padding
  // stay.
  EXPECT_EQ(Contenu(), Jeton(fichier, "a0", "N"));
}

// Refused as the canonical save refuses, plus a changed line longer than the reader takes even
// though its canonical line would be short: nothing written, the field named.
TEST_F(FichierConserve, ValeursRefuseesRienNEstEcrit) {
  // Each case starts from a fresh catalogue so one case's edit cannot reach the other. The 1200
  // characters push the padded line past the reader's limit.
  const struct {
    const char* nom;
    std::function<void(Catalogue&)> edition;
    const char* enregistrement;
    const char* champ;
  } cas[] = {
      {"valeur vide", [](Catalogue& c) { c.Voitures.at("B")->fMass.valeur.clear(); }, "B", "fMass"},
      {"ligne trop longue",
       [](Catalogue& c) { c.Voitures.at("A")->m_fV.valeur = std::string(1200, '9'); }, "A", "m_fV"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Catalogue edite;
    LireDefauts(edite, stock);
    Ouvrir(edite, fichier);
    c.edition(edite);
    const ResultatEcriture r = EcrireFichierConserve(edite, chemin);
    EXPECT_FALSE(r.ok);
    // Both refusals share one reason, and the field is named in fautifs.
    EXPECT_EQ(r.raison, RaisonValeursRefusees);
    ASSERT_EQ(r.fautifs.size(), 1u);
    EXPECT_EQ(r.fautifs[0].enregistrement, c.enregistrement);
    EXPECT_EQ(r.fautifs[0].champ, std::string(c.champ));
    EXPECT_EQ(Contenu(), fichier);
  }
}

// The file version: the same report, or a reason and an untouched catalogue.
TEST(LectureFichier, RapportOuRaison) {
  DossierTemporaire dossier;
  // Read over the fixture defaults: the short BRISE line is reported as incomplete, and NEUVE is
  // added.
  EcrireTout(dossier.chemin() / "h.dat", "BRISE 1 2\n" + LigneVoiture("NEUVE", "n"));
  Catalogue catalogue;
  LireDefauts(catalogue, Fixture("petit.dat"));
  const ResultatLecture lu = ReadHandlingFile(catalogue, dossier.chemin() / "h.dat");
  ASSERT_TRUE(lu.ok) << lu.raison;
  // Decrire lists the one problem with its line, then the count of lines kept.
  EXPECT_EQ(Decrire(lu.rapport), "1 LigneIncomplete [BRISE 1 2]\ngardées: 2");
  EXPECT_EQ(catalogue.Voitures.count("NEUVE"), 1u);

  // The description taken before the failed read is compared after it, showing the failure changed
  // nothing.
  const std::string avant = ::Decrire(catalogue);
  const ResultatLecture absent = ReadHandlingFile(catalogue, dossier.chemin() / "absent.dat");
  EXPECT_FALSE(absent.ok);
  EXPECT_NE(absent.raison.find("fichier introuvable"), std::string::npos) << absent.raison;
  EXPECT_EQ(::Decrire(catalogue), avant);
}

}  // namespace
