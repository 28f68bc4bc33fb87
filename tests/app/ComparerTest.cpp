// "Comparer avec ...": the columns where two vehicles differ, as the merge compares values, and
// the window that lists them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>
#include <algorithm>

#include "Bureau.h"
#include "Comparaison.h"
#include "Contraste.h"
#include "Document.h"
#include "FenetreTrouver.h"
#include "FormComparer.h"
#include "Fusion.h"
#include "Textes.h"
#include "Unit2.h"

namespace {

// ALVINE's values written otherwise (1970 for 1970.0, -9e-2 for -0.09, flags without their
// leading zeros), its value 30000 instead of 24500.
const char* const kJumeau =
    "JUMEAU 1970 1.90 71.0 0 -0.090 -9e-2 0.0 5.0 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 "
    "0.53 0.13 0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 30000 440020 "
    "400204 0";
// A second ROUTARD: the same car line, its bike line with MaxLean 50.0 instead of 44.0 and
// LeanFwdCOM written 0.340.
const char* const kRoutard2 =
    "ROUTARD2 330.0 3.1 100 0.0 0.08 -0.03 0.0 5 0.24 5.2 142.0 8.2 0.56 36.0 0.74 0.81 23.6 "
    "0.43 0.18 0.51 0.8 0.15 0.06 0.27 -0.16 0.0 0.45 0.65 0.88 0.89 1.04 0.27 9000 01000000 "
    "00000010 8";
const char* const kMotoRoutard2 =
    "! ROUTARD2 0.340 1.35 0.51 1.06 50.0 46.0 0.76 0.25 0.49 0.22 56.0 69.0 0.27 1.2 0.81";

// The stock text, BRESKA 2700.0 kg instead of 2610.0, and the two vehicles above.
std::string Fichier() {
  std::string texte = RemplacerLigne(
      TexteStock(), "BRESKA",
      "BRESKA 2700.0 2.7 70 0.0 -0.06 -0.1 0.0 5 0.22 8.1 173.0 7.9 0.57 33.0 0.75 0.81 23.3 "
      "0.47 0.18 0.5 2.2 0.13 0.13 0.29 -0.21 0.0 0.48 0.71 0.77 1.12 1.09 0.29 29500 80000000 "
      "00000204 0");
  return texte + kJumeau + "\r\n" + kRoutard2 + "\r\n" + kMotoRoutard2 + "\r\n";
}

std::vector<std::string> Colonnes(const std::vector<Difference>& differences) {
  std::vector<std::string> colonnes;
  for (const Difference& d : differences) colonnes.push_back(d.colonne);
  return colonnes;
}

std::optional<Difference> Ligne(const std::vector<Difference>& differences, const char* colonne) {
  for (const Difference& d : differences)
    if (std::string_view(d.colonne) == colonne) return d;
  return std::nullopt;
}

TEST(Comparaison, ListsTheColumnsThatReadDifferentlyWithTheStockValueOfEach) {
  Catalogue catalogue, stock;
  LireCatalogue(catalogue, DefaultHandlingText(), Fichier());
  LireCatalogue(stock, DefaultHandlingText(), {});
  const auto comparer = [&](VehiculeNomme a, VehiculeNomme b) {
    auto d = Differences(catalogue, stock, a, b);
    EXPECT_TRUE(d) << a.nom << " " << b.nom;
    return d.value_or(std::vector<Difference>{});
  };

  // Numbers equal in other spellings and flags without leading zeros are the same values; the
  // vehicle the file adds has no stock values.
  const auto jumeau = comparer({0, "ALVINE"}, {0, "JUMEAU"});
  ASSERT_EQ(Colonnes(jumeau), std::vector<std::string>{"m_nMonetaryValue"});
  EXPECT_EQ(jumeau[0].champ, QString::fromUtf8("Valeur monétaire :"));
  EXPECT_EQ(jumeau[0].valeur, "24500");
  EXPECT_EQ(jumeau[0].autre, "30000");
  EXPECT_EQ(jumeau[0].stockValeur, "24500");
  EXPECT_EQ(jumeau[0].stockAutre, "");

  // Two stock vehicles: the current values, and the stock values beside them.
  const auto breska = comparer({0, "ALVINE"}, {0, "BRESKA"});
  const auto masse = Ligne(breska, "fMass");
  ASSERT_TRUE(masse);
  EXPECT_EQ(masse->champ, QString::fromUtf8("Masse du véhicule :"));
  EXPECT_EQ((std::vector<std::string>{masse->valeur, masse->autre, masse->stockValeur,
                                      masse->stockAutre}),
            (std::vector<std::string>{"1970.0", "2700.0", "1970.0", "2610.0"}));
  for (const char* pareille : {"CentreOfMass.x", "m_nDriveGears", "m_nAnimGroup"})
    EXPECT_FALSE(Ligne(breska, pareille)) << pareille;
  for (const char* autre : {"mFlags", "hFlags", "fDragMult"})
    EXPECT_TRUE(Ligne(breska, autre)) << autre;

  // Two bikes: their bike lines too.
  const auto routard = comparer({1, "ROUTARD"}, {1, "ROUTARD2"});
  ASSERT_EQ(Colonnes(routard), std::vector<std::string>{"MaxLean"});
  EXPECT_EQ(routard[0].valeur, "44.0");
  EXPECT_EQ(routard[0].autre, "50.0");
  EXPECT_EQ(routard[0].stockValeur, "44.0");
  EXPECT_EQ(routard[0].stockAutre, "");

  // Two boats: the car columns, then the boat columns.
  const auto bateaux = comparer({3, "SILLAGE"}, {3, "BARCAROLE"});
  ASSERT_TRUE(Ligne(bateaux, "fMass"));
  const auto coque = Ligne(bateaux, "BBoxFwd");
  ASSERT_TRUE(coque);
  EXPECT_EQ(coque->valeur, "1.1");
  EXPECT_EQ(coque->autre, "0.7");
  const auto colonnes = Colonnes(bateaux);
  const auto place = [&colonnes](const char* c) {
    return std::find(colonnes.begin(), colonnes.end(), c) - colonnes.begin();
  };
  EXPECT_LT(place("m_nMonetaryValue"), place("BBoxFwd"));

  // A bike and a car share the car columns only; a bike line is not compared with nothing.
  const auto melange = comparer({1, "ROUTARD"}, {0, "JUMEAU"});
  const auto voiture = NomsDe<CAISSE>();
  for (const Difference& d : melange)
    EXPECT_TRUE(std::string_view(d.colonne) == "m_nAnimGroup" ||
                std::find_if(voiture.begin(), voiture.end(), [&d](const char* n) {
                  return std::string_view(n) == d.colonne;
                }) != voiture.end())
        << d.colonne;
  EXPECT_EQ(Ligne(melange, "m_nAnimGroup")->autre, "0");

  EXPECT_FALSE(Differences(catalogue, stock, {0, "ALVINE"}, {0, "ROUTARD"}));  // not a car
}

class Comparer : public FenetreTest {
 protected:
  std::unique_ptr<TForm1> f;
  void SetUp() override {
    FenetreTest::SetUp();
    InstallerJeu(Fichier());
    f = Demarrer();
  }
  void TearDown() override {
    f.reset();
    FenetreTest::TearDown();
  }
  // Edition > Comparer avec ..., `texte` typed into the popup, Enter: the window opened.
  FormComparer& Ouvrir(const char* texte) {
    Controle<QAction>(*f, "Comparer1")->trigger();
    auto* popup = Controle<FenetreTrouver>(*f, "FenetreTrouver");
    auto* edit = Controle<QLineEdit>(*popup, "EditTrouver");
    QTest::keyClicks(edit, texte);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    return *Controle<FormComparer>(*f, "FormComparer");
  }
};

QStringList Rangee(const QTableWidget& table, int ligne) {
  QStringList cellules;
  for (int j = 0; j < table.columnCount(); ++j) cellules << table.item(ligne, j)->text();
  return cellules;
}

TEST_F(Comparer, PicksAnyOtherVehicleAndListsTheDifferencesCopiedAsTabSeparatedText) {
  ChoisirType(*f, 0);
  ChoisirVehicule(*f, "ALVINE");
  Controle<QAction>(*f, "Comparer1")->trigger();
  // Every vehicle of every kind but the shown one; no anim group.
  const auto& liste = *Controle<QTreeView>(*Controle<FenetreTrouver>(*f, "FenetreTrouver"),
                                           "ListeTrouves")
                           ->model();
  QStringList lignes;
  for (int i = 0; i < liste.rowCount(); ++i)
    lignes << liste.index(i, 0).data().toString() + "|" + liste.index(i, 1).data().toString();
  for (const char* attendue : {"BRESKA|Voitures", "ROUTARD|Motos", "SILLAGE|Bateaux",
                               "LIBELLE|Hélicos", "JUMEAU|Voitures"})
    EXPECT_TRUE(lignes.contains(QString::fromUtf8(attendue))) << attendue;
  EXPECT_FALSE(lignes.contains("ALVINE|Voitures"));
  for (const QString& l : lignes) EXPECT_FALSE(l.endsWith("|Groupe d'animations")) << l.toStdString();
  QTest::keyClick(Controle<QLineEdit>(*f, "EditTrouver"), Qt::Key_Escape);
  QCoreApplication::processEvents();

  FormComparer& fenetre = Ouvrir("jumeau");
  EXPECT_TRUE(fenetre.isVisible());
  EXPECT_EQ(fenetre.windowTitle(), "Comparer ALVINE avec JUMEAU");
  auto& table = *Controle<QTableWidget>(fenetre, "TableComparaison");
  ASSERT_EQ(table.rowCount(), 1);
  EXPECT_EQ(Rangee(table, 0), (QStringList{QString::fromUtf8("Valeur monétaire :"),
                                           "m_nMonetaryValue", "24500", "30000", "24500", ""}));
  EXPECT_EQ(Controle<QLabel>(fenetre, "ResumeComparaison")->text(),
            QString::fromUtf8("1 colonne diffère."));
  QTest::mouseClick(Controle<QPushButton>(fenetre, "BoutonCopier"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QString::fromUtf8("Champ\tColonne\tALVINE\tJUMEAU\tStock de ALVINE\tStock de JUMEAU\n"
                              "Valeur monétaire :\tm_nMonetaryValue\t24500\t30000\t24500\t\n"));

  // It follows the document: a change adds its row, its undo takes it away.
  Document& document = *f->findChild<Document*>();
  CAISSE& alvine = *TrouverRecord<CAISSE>(document.catalogue(), "ALVINE");
  document.ecrire(alvine.fMass.valeur, "1500.0", {&alvine, IndiceColonne<CAISSE>("fMass")}, false,
                  "masse");
  ASSERT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.item(0, 1)->text(), "fMass");
  document.pile()->undo();
  EXPECT_EQ(table.rowCount(), 1);
}

TEST_F(Comparer, RowsSortByAnyColumnAndTheCopyFollowsTheOrderShown) {
  ChoisirType(*f, 3);
  ChoisirVehicule(*f, "SILLAGE");
  FormComparer& fenetre = Ouvrir("barcarole");
  auto& table = *Controle<QTableWidget>(fenetre, "TableComparaison");
  ASSERT_GT(table.rowCount(), 20);
  // Column order first: the car columns, the boat columns after them.
  EXPECT_EQ(table.item(0, 1)->text(), "fMass");
  EXPECT_EQ(table.item(table.rowCount() - 1, 1)->text(), "Look_L_R_BehindCamHeight");
  const auto colonne = [&table](int j) {
    QStringList cellules;
    for (int i = 0; i < table.rowCount(); ++i) cellules << table.item(i, j)->text();
    return cellules;
  };
  QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(table.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
  const QStringList triees = colonne(1);
  EXPECT_TRUE(std::is_sorted(triees.begin(), triees.end()));
  const QStringList copiees = fenetre.texteTabule().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(copiees.size(), table.rowCount() + 1);
  EXPECT_EQ(copiees[1].section('\t', 1, 1), triees[0]);
  EXPECT_EQ(copiees.last().section('\t', 1, 1), triees.last());
}

class ApparenceComparer : public FenetreTest, public ::testing::WithParamInterface<bool> {};

// A view draws its rows in the desktop's colours (none of its own), and they read.
void Lisible(const QAbstractItemView& vue) {
  const QPalette p = vue.palette(), bureau = QApplication::palette();
  const std::string nom = vue.objectName().toStdString();
  for (auto role : {QPalette::Text, QPalette::Base, QPalette::Highlight, QPalette::HighlightedText})
    EXPECT_EQ(p.color(role), bureau.color(role)) << nom << " " << role;
  EXPECT_GE(Contraste(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5) << nom;
}

// The popup and the window take the desktop's colours; scripts/e2e --screenshots keeps a
// picture of each, on a light desktop and on a dark one.
TEST_P(ApparenceComparer, ThePopupAndTheWindowDrawInTheDesktopsColours) {
  const Bureau bureau(GetParam());
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const QByteArray dossier = qgetenv("QUINTREL_CAPTURES");
  const QString suffixe = GetParam() ? "-dark.png" : ".png";
  ChoisirType(*f, 3);
  ChoisirVehicule(*f, "SILLAGE");

  QTest::keyClick(f.get(), Qt::Key_G, Qt::ControlModifier);
  auto* popup = Controle<FenetreTrouver>(*f, "FenetreTrouver");
  QTest::keyClicks(Controle<QLineEdit>(*popup, "EditTrouver"), "ar");
  Lisible(*Controle<QTreeView>(*popup, "ListeTrouves"));
  if (!dossier.isEmpty()) {
    // The popup is a window of its own: drawn over the main window where it stands.
    QCoreApplication::processEvents();
    QPixmap image = f->grab();
    QPainter peintre(&image);
    peintre.drawPixmap(popup->mapToGlobal(QPoint()) - f->mapToGlobal(QPoint()), popup->grab());
    peintre.end();
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(dossier) + "/trouver" + suffixe));
  }
  QTest::keyClick(Controle<QLineEdit>(*popup, "EditTrouver"), Qt::Key_Escape);
  QCoreApplication::processEvents();

  Controle<QAction>(*f, "Comparer1")->trigger();
  auto* edit = Controle<QLineEdit>(*f, "EditTrouver");
  QTest::keyClicks(edit, "barcarole");
  QTest::keyClick(edit, Qt::Key_Return);
  QCoreApplication::processEvents();
  auto& fenetre = *Controle<FormComparer>(*f, "FormComparer");
  Lisible(*Controle<QTableWidget>(fenetre, "TableComparaison"));
  const QLabel& resume = *Controle<QLabel>(fenetre, "ResumeComparaison");
  EXPECT_GE(Contraste(resume.palette().color(QPalette::WindowText),
                      resume.palette().color(QPalette::Window)),
            4.5);
  if (!dossier.isEmpty()) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenetre.grab().save(QString::fromLocal8Bit(dossier) + "/comparer" + suffixe));
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ApparenceComparer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
