// Changed vehicles and anim groups marked in their lists.
#include <QImage>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <cstdio>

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

// The stock text with `nombre` copies of ALVINE listed before it (AA_000, AA_001...) and
// BRESKA's mass changed: BRESKA is then far down the list of cars.
std::string TexteLong(int nombre) {
  std::string texte = TexteStock();
  const auto breska = texte.find("BRESKA\t\t2610.0");
  const auto alvine = texte.find("ALVINE\t\t");
  if (breska == std::string::npos || alvine == std::string::npos) return {};
  texte.replace(breska, 14, "BRESKA\t\t2600.0");
  const std::string valeurs = texte.substr(alvine + 6, texte.find('\n', alvine) + 1 - alvine - 6);
  std::string copies;
  for (int i = 0; i < nombre; ++i) {
    char nom[16];
    std::snprintf(nom, sizeof nom, "AA_%03d", i);
    copies += nom + valeurs;
  }
  return texte.insert(alvine, copies);
}

// Whether the row is drawn with red text: some pixel where red stands well above green and blue
// (the list's background and its plain text are greys).
bool DessineeEnRouge(QListView& liste, int ligne) {
  const QRect rect = liste.visualRect(liste.model()->index(ligne, 0));
  const QImage image = liste.viewport()->grab(rect).toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() - c.green() > 100 && c.red() - c.blue() > 100) return true;
    }
  return false;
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

TEST_F(FenetreTest, AChangedVehicleFarDownALongListIsRedOnceScrolledTo) {
  const std::string texte = TexteLong(400);
  ASSERT_FALSE(texte.empty());
  InstallerJeu(texte);
  auto f = Demarrer();
  auto* liste = Controle<QListView>(*f, "ListBox1");
  const int breska = NomsListe(*f).indexOf("BRESKA");
  const int alvine = NomsListe(*f).indexOf("ALVINE");
  ASSERT_GT(breska, 400);
  ASSERT_GT(alvine, 400);
  ASSERT_FALSE(liste->viewport()->rect().intersects(
      liste->visualRect(liste->model()->index(breska, 0))));

  liste->scrollTo(liste->model()->index(breska, 0));
  EXPECT_TRUE(DessineeEnRouge(*liste, breska));
  EXPECT_FALSE(DessineeEnRouge(*liste, alvine));
  // The rows at the top were drawn first and are not red; a copy changed since is, once another
  // row is current (the current row is drawn in the selection's colours).
  const int copie = NomsListe(*f).indexOf("AA_001");
  ASSERT_GE(copie, 0);
  ChoisirVehicule(*f, "AA_000");
  EXPECT_FALSE(DessineeEnRouge(*liste, copie));
  ChoisirVehicule(*f, "AA_001");
  Taper(*f, "EditfMass", "1500");
  ChoisirVehicule(*f, "AA_000");
  EXPECT_TRUE(DessineeEnRouge(*liste, copie));

  // The reset of all: the rows drawn red come out black.
  reponses = {platform::Reponse::Oui};
  f->Toutrinitialiser1Click();
  EXPECT_FALSE(DessineeEnRouge(*liste, copie));
  liste->scrollTo(liste->model()->index(breska, 0));
  EXPECT_FALSE(DessineeEnRouge(*liste, breska));
  EXPECT_TRUE(Marques(*f).isEmpty());
}

TEST_F(FenetreTest, ListRowsAreTheCatalogueNamesInWhateverOrderTheyAreAsked) {
  InstallerJeu(TexteLong(300));
  auto f = Demarrer();
  const auto& catalogue = f->catalogue();
  const std::vector<std::vector<std::string>> attendus = [&] {
    std::vector<std::vector<std::string>> noms(4);
    for (const auto& e : catalogue.Voitures) noms[0].push_back(e.first);
    for (const auto& e : catalogue.Motos) noms[1].push_back(e.first);
    for (const auto& e : catalogue.Avions) noms[2].push_back(e.first);
    for (const auto& e : catalogue.Bateaux) noms[3].push_back(e.first);
    return noms;
  }();
  for (int sorte = 0; sorte < 4; ++sorte) {
    ChoisirType(*f, sorte);
    const QAbstractItemModel* m = Controle<QListView>(*f, "ListBox1")->model();
    const int n = m->rowCount();
    ASSERT_EQ(n, static_cast<int>(attendus[sorte].size())) << sorte;
    ASSERT_GT(n, 3) << sorte;
    // Jumps both ways, from either end and from the row read last, then steps back and forth.
    for (int ligne : {n - 1, 0, n / 2, n / 2 - 1, n / 2 + 1, 1, n - 2, n / 3, 2 * n / 3, n / 3 + 1,
                      2, n - 1, n - 3, 0})
      EXPECT_EQ(m->index(ligne, 0).data().toString().toStdString(), attendus[sorte][ligne])
          << sorte << " " << ligne;
  }
}
