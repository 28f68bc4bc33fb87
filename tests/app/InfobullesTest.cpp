// Hints on the fields, and the number test behind them and behind the warning before a save.
#include <QLabel>

#include "Infobulles.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Textes.h"

TEST(EstNombreDecimal, AcceptsTheStockFormsOnly) {
  for (const char* oui : {"0", "-0.09", "+3", "1970.0", ".5", "5.", "1e5", "2.5E-3", "-1.2e+2"})
    EXPECT_TRUE(EstNombreDecimal(oui)) << oui;
  for (const char* non : {"", "-", ".", "1,5", "1.2.3", "e5", "1e", "1e+", "0x10", "12a", " 1",
                          "1 ", "nan", "inf", "--1"})
    EXPECT_FALSE(EstNombreDecimal(non)) << non;
}

TEST(PlageDe, ComparesNumbersAsNumbersAndTextsAsBytes) {
  EXPECT_EQ(PlageDe({"10.0", "9.5", "-2", "100"}).min, "-2");
  EXPECT_EQ(PlageDe({"10.0", "9.5", "-2", "100"}).max, "100");
  const Plage textes = PlageDe({"std", "truck", "bike", "9"});
  EXPECT_EQ(textes.min, "9");
  EXPECT_EQ(textes.max, "truck");
  EXPECT_TRUE(PlageDe({}).min.empty());
  // A plus sign, and values out of range ordered as infinities and zero.
  EXPECT_EQ(PlageDe({"5", "+7", "1e999"}).max, "1e999");
  EXPECT_EQ(PlageDe({"5", "+7", "-1e999"}).min, "-1e999");
  EXPECT_EQ(PlageDe({"+0.5", "1e-999", "-1"}).max, "+0.5");
  EXPECT_EQ(PlageDe({"0.5", "1e-999"}).min, "1e-999");
}

TEST_F(FenetreTest, FieldsAndTheirLabelsGiveColumnDefaultAndStockRange) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  struct Cas {
    int type;
    const char* vehicule;  // or anim group label
    const char* edit;
    const char* attendu;
  };
  const Cas cas[] = {
      {0, "ALVINE", "EditfMass",
       "Colonne : fMass\nPar défaut : 1970.0\nValeurs d'origine (Voitures) : 340.0 – 19480.0"},
      // A bike's car line ranges over the bikes' car lines only.
      {1, "FLECHARD", "EditfMass",
       "Colonne : fMass\nPar défaut : 250.0\nValeurs d'origine (Motos) : 100.0 – 370.0"},
      // The two fields of the bike page that share a label.
      {1, "FLECHARD", "EditLeanFwdForce",
       "Colonne : LeanFwdForce\nPar défaut : 1.2\nValeurs d'origine (Motos) : 0.74 – 1.35"},
      {1, "FLECHARD", "EditLeanBackForce",
       "Colonne : LeanBackForce\nPar défaut : 0.7\nValeurs d'origine (Motos) : 0.7 – 1.07"},
      {-1, "CAMION", "EditGetInTime",
       "Colonne : GetInTime\nPar défaut : 0.9\nValeurs d'origine (groupes d'animations) : 0.3 – "
       "1.2"},
  };
  for (const Cas& c : cas) {
    if (c.type < 0) {
      ChoisirGroupe(*f, c.vehicule);
    } else {
      ChoisirType(*f, c.type);
      ChoisirVehicule(*f, c.vehicule);
    }
    auto* edit = Controle<TMorvaneEdit>(*f, c.edit);
    EXPECT_EQ(edit->toolTip(), QString::fromUtf8(c.attendu)) << c.edit;
    QLabel* libelle = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>())
      if (l->buddy() == edit) libelle = l;
    ASSERT_NE(libelle, nullptr) << c.edit;
    EXPECT_EQ(libelle->toolTip(), edit->toolTip()) << c.edit;
  }
  // The default is this vehicle's, not the one shown before; an edit changes no hint.
  ChoisirType(*f, 0);
  ChoisirVehicule(*f, "BRESKA");
  Controle<TMorvaneEdit>(*f, "EditfMass")->setText("1");
  EXPECT_TRUE(Controle<TMorvaneEdit>(*f, "EditfMass")->toolTip().contains("Par défaut : 2610.0"));

  // Flag boxes.
  EXPECT_EQ(Controle<TMorvaneCheckBox>(*f, "ModelFlag11")->toolTip(),
            "IS_VAN\nmFlags, chiffre 1, valeur 1");
  EXPECT_EQ(Controle<TMorvaneCheckBox>(*f, "HandlingFlag34")->toolTip(),
            "WHEEL_F_WIDE\nhFlags, chiffre 3, valeur 4");
  for (const TMorvaneCheckBox* b : f->findChildren<TMorvaneCheckBox*>())
    EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
}
