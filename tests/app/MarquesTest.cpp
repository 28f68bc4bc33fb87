// Changed vehicles and anim groups marked in their lists.
#include <QListView>
#include <QListWidget>
#include <QTest>

#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Textes.h"

namespace {

// Names drawn in a colour of their own (the changed-value red), in list order.
QStringList Marques(const TForm1& f) {
  const QAbstractItemModel* m = Controle<QListView>(f, "ListBox1")->model();
  QStringList noms;
  for (int i = 0; i < m->rowCount(); ++i)
    if (m->index(i, 0).data(Qt::ForegroundRole).isValid()) noms << m->index(i, 0).data().toString();
  return noms;
}
QStringList GroupesMarques(const TForm1& f) {
  const auto* liste = Controle<QListWidget>(f, "ListGroups");
  QStringList noms;
  for (int i = 0; i < liste->count(); ++i)
    if (liste->item(i)->data(Qt::ForegroundRole).isValid()) noms << liste->item(i)->text();
  return noms;
}

void Taper(TForm1& f, const char* edit, const char* texte) {
  auto* e = Controle<TMorvaneEdit>(f, edit);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, texte);
}

void CtrlZ(TForm1& f, const char* edit) {
  QTest::keyClick(Controle<TMorvaneEdit>(f, edit), Qt::Key_Z, Qt::ControlModifier);
}

}  // namespace

TEST_F(FenetreTest, ChangedVehiclesAreMarkedAsTheyChange) {
  // BRESKA's mass differs in the file; ELSMERE's short flags text is its stock value.
  std::string texte = TexteStock();
  const auto debut = texte.find("BRESKA\t\t2610.0");
  ASSERT_NE(debut, std::string::npos);
  texte.replace(debut, 14, "BRESKA\t\t2600.0");
  InstallerJeu(texte);
  auto f = Demarrer();
  EXPECT_EQ(Marques(*f), QStringList{"BRESKA"});
  EXPECT_TRUE(GroupesMarques(*f).isEmpty());

  ChoisirVehicule(*f, "ALVINE");
  Taper(*f, "EditfMass", "1500");
  EXPECT_EQ(Marques(*f), (QStringList{"ALVINE", "BRESKA"}));
  CtrlZ(*f, "EditfMass");
  EXPECT_EQ(Marques(*f), QStringList{"BRESKA"});

  // A flag tick marks too; the reset of the shown vehicle clears it.
  Taper(*f, "EditfMass", "1500");
  QCheckBox* boite = nullptr;
  for (const auto& chiffre : f->tableFlags(0))
    for (TMorvaneCheckBox* b : chiffre) boite = boite ? boite : b;
  ASSERT_NE(boite, nullptr);
  boite->click();
  Taper(*f, "EditfMass", "1970.0");
  EXPECT_EQ(Marques(*f), (QStringList{"ALVINE", "BRESKA"}));
  reponses = {platform::Reponse::Oui};
  f->Annuler1Click();
  EXPECT_EQ(Marques(*f), QStringList{"BRESKA"});

  // A save keeps the kind, the vehicle and the marks (they are against the defaults).
  Taper(*f, "EditfMass", "1500");
  f->Sauvegarder1Click();
  EXPECT_EQ(f->typeSelectionne(), 0);
  EXPECT_EQ(LigneCourante(*f), NomsListe(*f).indexOf("ALVINE"));
  EXPECT_EQ(Marques(*f), (QStringList{"ALVINE", "BRESKA"}));

  // A bike's own line and its car line both count, and a change of kind keeps the marks.
  ChoisirType(*f, 1);
  ChoisirVehicule(*f, "TROTTINO");
  Taper(*f, "EditWheelieAng", "12");
  ChoisirVehicule(*f, "FLECHARD");
  Taper(*f, "EditfMass", "99");
  ChoisirType(*f, 0);
  ChoisirType(*f, 1);
  EXPECT_EQ(Marques(*f), (QStringList{"FLECHARD", "TROTTINO"}));

  // Anim groups.
  ChoisirGroupe(*f, "CAMION");
  Taper(*f, "EditGetInTime", "3");
  EXPECT_EQ(GroupesMarques(*f), QStringList{"CAMION"});

  // Opening the file again shows its own changes only; the reset of all clears every mark.
  f->OpenHandlingFile(f->cheminFichier());
  ChoisirType(*f, 0);
  EXPECT_EQ(Marques(*f), (QStringList{"ALVINE", "BRESKA"}));  // ALVINE was saved
  EXPECT_TRUE(GroupesMarques(*f).isEmpty());
  reponses = {platform::Reponse::Oui};
  f->Toutrinitialiser1Click();
  EXPECT_TRUE(Marques(*f).isEmpty());
}
