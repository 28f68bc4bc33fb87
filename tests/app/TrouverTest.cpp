// "Aller au véhicule ..." and "Copier les valeurs de ...": the matching of names, the popup that
// shows what it finds, and the copy of a vehicle's pages as one step.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUndoStack>
#include <fstream>

#include "Champs.h"
#include "CopieValeurs.h"
#include "Document.h"
#include "FenetreCopierValeurs.h"
#include "FenetreTrouver.h"
#include "Recherche.h"
#include "Textes.h"

namespace {

// trouves holds indexes into the names in the order chercher must return them.
struct CasRecherche {
  const char* texte;  // Windows-1252 bytes
  std::vector<std::size_t> trouves;
};

TEST(Recherche, FindsNamesContainingTheTextIgnoringCaseAndAccentsPrefixesFirst) {
  const std::vector<std::string> noms = {"SCARVELLO", "CARGOLIN",  "CAR",
                                         "BARCAROLE", "\xC9" "CLAIR", "eclairage",
                                         "STD BUT UPRIGHT"};
  IndexNoms index;
  for (const std::string& nom : noms) index.ajouter(nom);
  // For "car": CAR (2) is the name itself, CARGOLIN (1) starts with it, then SCARVELLO (0) and
  // BARCAROLE (3) only hold it, in the order they were added. An empty text returns every name in
  // that order.
  const CasRecherche cas[] = {
      {"car", {2, 1, 0, 3}},  // the name itself, then prefixes, then the rest in order
      {"CaR", {2, 1, 0, 3}},
      {"arso", {}},
      {"\xE9" "clair", {4, 5}},  // éclair
      {"ECLAIR", {4, 5}},
      {"\xC8" "CLAIRAGE", {5}},  // ÈCLAIRAGE
      {"but up", {6}},
      {"ar", {0, 1, 2, 3}},  // only inside: the order added
      {"ocar", {}},  // across the end of one name and the start of the next: no name holds it
      {"ello", {0}},
      {"", {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const CasRecherche& c : cas) EXPECT_EQ(index.chercher(c.texte), c.trouves) << c.texte;
  EXPECT_EQ(index.nom(4), "\xC9" "CLAIR");  // as added
  // Replier folds the Windows-1252 letters to lower-case ASCII and leaves digits, '-' and '_' as
  // they are.
  EXPECT_EQ(Replier("\xC0\xC9\xCE\xD5\xDC\xC7\xD1\x9F\x8A\xE0\xFF-9_Z"), "aeioucnysay-9_z");
}

// The popup is found by object name inside the window, then its list inside the popup, so this
// needs the popup open.
QTreeView& ListeTrouves(const TForm1& f) {
  return *Controle<QTreeView>(*Controle<FenetreTrouver>(f, "FenetreTrouver"), "ListeTrouves");
}

// The rows the popup lists: "NAME|kind".
QStringList Lignes(const TForm1& f) {
  // Column 0 holds the name and column 1 the label of its kind.
  const QAbstractItemModel& m = *ListeTrouves(f).model();
  QStringList lignes;
  for (int i = 0; i < m.rowCount(); ++i)
    lignes << m.index(i, 0).data().toString() + "|" + m.index(i, 1).data().toString();
  return lignes;
}

QLineEdit& TexteTrouver(const TForm1& f) {
  return *Controle<QLineEdit>(*Controle<FenetreTrouver>(f, "FenetreTrouver"), "EditTrouver");
}

// ListBox1 is the window's vehicle list; its current row holds the shown vehicle's name.
QString NomCourant(const TForm1& f) {
  const auto* liste = Controle<QListView>(f, "ListBox1");
  return liste->currentIndex().data().toString();
}

// Each test starts with the stock game installed and a running window, which is destroyed before
// the base TearDown runs.
class Trouver : public FenetreTest {
 protected:
  std::unique_ptr<TForm1> f;
  void SetUp() override {
    FenetreTest::SetUp();
    InstallerJeu(TexteStock());
    f = Demarrer();
  }
  void TearDown() override {
    f.reset();
    FenetreTest::TearDown();
  }
  // Ctrl+G, then the text typed into the popup.
  void Chercher(const char* texte) {
    QTest::keyClick(f.get(), Qt::Key_G, Qt::ControlModifier);
    auto* popup = f->findChild<FenetreTrouver*>("FenetreTrouver");
    // The popup must be open and visible before typing; a failed ASSERT here only leaves Chercher,
    // not the test.
    ASSERT_TRUE(popup && popup->isVisible());
    QTest::keyClicks(&TexteTrouver(*f), texte);
  }
  // Tests read its count before and after an action to prove that the action added no step or
  // exactly one.
  QUndoStack& Pile() { return *Controle<QUndoStack>(*f, "PileModifications"); }
};

// The Suspensions page is chosen first, so the check on TabSheetGeneral shows that going to a
// vehicle switches the page.
TEST_F(Trouver, CtrlGFindsAVehicleOfAnotherKindAndEnterShowsItAsAClickWould) {
  ChoisirPage(*f, "TabSheetSuspensions");
  const int pas = Pile().count();
  Chercher("arso");
  EXPECT_EQ(Lignes(*f), QStringList{"MARSOUIN|Bateaux"});
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Return);
  // Lets queued events run before the popup's absence and the new selection are checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->findChild<FenetreTrouver*>());
  // Boats are kind 3, the fourth top-level item of TreeView1.
  EXPECT_EQ(f->typeSelectionne(), 3);
  auto* arbre = Controle<QTreeWidget>(*f, "TreeView1");
  EXPECT_EQ(arbre->currentItem(), arbre->topLevelItem(3));
  EXPECT_EQ(NomCourant(*f), "MARSOUIN");
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditID")->text(), "MARSOUIN");
  EXPECT_EQ(f->vehiculeCourant(), TrouverRecord<BATEAU>(f->catalogue(), "MARSOUIN"));
  EXPECT_EQ(PageCourante(*f)->objectName(), "TabSheetGeneral");
  EXPECT_EQ(QApplication::focusWidget(), Controle(*f, "ListBox1"));
  EXPECT_EQ(Pile().count(), pas);  // showing is no step
}

// "l" matches many names, so only some expected rows are checked with contains, not the whole
// list.
TEST_F(Trouver, RowsNameEveryKindOnceAndArrowsMoveTheChoice) {
  Chercher("l");
  // A bike's car line is the bike: listed once, as a bike; the anim groups come by label.
  const QStringList lignes = Lignes(*f);
  for (const char* attendue : {"SCARVELLO|Voitures", "SAUTILLE|Motos", "LIBELLE|Hélicos",
                               "SILLAGE|Bateaux", "rustler|Groupe d'animations"})
    EXPECT_TRUE(lignes.contains(QString::fromUtf8(attendue))) << attendue;
  // SAUTILLE is a bike whose car line must not give it a second row as a car.
  EXPECT_FALSE(lignes.contains("SAUTILLE|Voitures"));
  // keyClicks adds to the typed text, which becomes "le".
  QTest::keyClicks(&TexteTrouver(*f), "e");
  ASSERT_GE(Lignes(*f).size(), 3);
  // Down, Down, Up moves the choice one row: from row 0 to 2 and back to 1. At least three rows
  // are needed, or a Down could stop at the last row.
  for (Qt::Key touche : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
    QTest::keyClick(&TexteTrouver(*f), touche);
  EXPECT_EQ(ListeTrouves(*f).currentIndex().row(), 1);
  const QString deuxieme = Lignes(*f)[1];
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Enter);
  QCoreApplication::processEvents();
  // The name before '|' is compared with the group list for a group, or with the vehicle list
  // otherwise.
  const QString nom = deuxieme.section('|', 0, 0);
  if (deuxieme.endsWith("|Groupe d'animations"))
    EXPECT_EQ(Controle<QListWidget>(*f, "ListGroups")->currentItem()->text(), nom);
  else
    EXPECT_EQ(NomCourant(*f), nom);
}

TEST_F(Trouver, AnAnimGroupIsShownOnItsPage) {
  // The mixed case shows that the match ignores case for group labels too.
  Chercher("nEvAdA");
  EXPECT_EQ(Lignes(*f), QStringList{"NEVADA|Groupe d'animations"});
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(PageCourante(*f)->objectName(), "TabSheetAnimGroup");
  EXPECT_EQ(Controle<QListWidget>(*f, "ListGroups")->currentItem()->text(), "NEVADA");
  ASSERT_TRUE(f->groupeCourant());
  // NEVADA is the group at index 29 of the stock catalogue's AnimGroups.
  EXPECT_EQ(f->groupeCourant(), f->catalogue().AnimGroups.at(29));
}

TEST_F(Trouver, ThePopupListsTheVehiclesOfTheFileReadLast) {
  Chercher("jumeau");
  // JUMEAU is not in the stock text, so nothing is listed yet.
  EXPECT_EQ(Lignes(*f), QStringList{});
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Escape);
  QCoreApplication::processEvents();
  const auto autre = dossier.chemin() / "autre.dat";
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is opened.
  std::ofstream(autre, std::ios::binary)
      << TexteStock()
      << "JUMEAU 1970.0 1.9 71 0.0 -0.09 -0.09 0.0 5 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 "
         "0.53 0.13 0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 24500 "
         "00440020 00400204 0\r\n";
  // Opening the other file must rebuild the names the popup searches.
  f->OpenHandlingFile(autre.string());
  ASSERT_EQ(f->cheminFichier(), autre.string());
  Chercher("jumeau");
  EXPECT_EQ(Lignes(*f), QStringList{"JUMEAU|Voitures"});
}

TEST_F(Trouver, ThePopupListsTheVehiclesAMergeAddsUntilItIsUndone) {
  // Searching before the merge builds the list first, so the later search shows that the merge
  // updates it.
  Chercher("jumeau");  // the list built before the merge
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Escape);
  QCoreApplication::processEvents();
  const auto leur = dossier.chemin() / "leur.dat";
  std::ofstream(leur, std::ios::binary)
      << TexteStock()
      << "JUMEAU 1970.0 1.9 71 0.0 -0.09 -0.09 0.0 5 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 "
         "0.53 0.13 0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 24500 "
         "00440020 00400204 0\r\n";
  // The merge reads the file named in fichierChoisi once Fusionner1 is triggered.
  fichierChoisi = QString::fromStdString(leur.string());
  Controle<QAction>(*f, "Fusionner1")->trigger();
  ASSERT_NE(TrouverRecord<CAISSE>(f->catalogue(), "JUMEAU"), nullptr);
  Chercher("jumeau");
  EXPECT_EQ(Lignes(*f), QStringList{"JUMEAU|Voitures"});
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Escape);
  QCoreApplication::processEvents();
  // Undoing the merge takes JUMEAU out of the catalogue, and the popup must stop listing it.
  Pile().undo();
  Chercher("jumeau");
  EXPECT_EQ(Lignes(*f), QStringList{});
}

TEST_F(Trouver, EscapeLeavesEverythingAsItWas) {
  ChoisirType(*f, 1);
  ChoisirVehicule(*f, "ROUTARD");
  ChoisirPage(*f, "TabSheetMoto");
  QWidget* focus = QApplication::focusWidget();
  const std::string avant = Ecrit(f->catalogue());
  const int pas = Pile().count();
  Chercher("arso");
  // A row is chosen with Down before Escape, so even a chosen row must leave nothing changed.
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Down);
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->findChild<FenetreTrouver*>());
  EXPECT_EQ(f->typeSelectionne(), 1);
  EXPECT_EQ(NomCourant(*f), "ROUTARD");
  EXPECT_EQ(PageCourante(*f)->objectName(), "TabSheetMoto");
  EXPECT_EQ(QApplication::focusWidget(), focus);
  // The written text proves that the catalogue's values are unchanged, and the stack count that no
  // step was added.
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  EXPECT_EQ(Pile().count(), pas);
}

// The values of one record as text, its integer last.
template <class R>
std::vector<std::string> Valeurs(const R& r) {
  std::vector<std::string> valeurs;
  // Text fields come in TextesDe order and the integer, when EntierDe finds one, comes last, so
  // indexes line up across two records of the same type.
  for (const auto* champ : TextesDe(r)) valeurs.push_back(champ->valeur);
  if (const auto* entier = EntierDe(r)) valeurs.push_back(std::to_string(entier->valeur));
  return valeurs;
}

struct CasCopie {
  const char* nom;
  int sorte;
  const char *source, *cible;
  std::vector<std::string> pages;
  // colonnes names the car columns the ticked pages must copy; sorte indexes SortesVehicule().
  std::vector<std::string> colonnes;  // car columns expected to come along; "*" all of them
  bool ligneSpeciale;                 // the kind's own line comes along whole
  friend void PrintTo(const CasCopie& c, std::ostream* os) { *os << c.nom; }
};

// Each case starts its own window in the test body, so there is no fixture window.
class Copie : public FenetreTest, public ::testing::WithParamInterface<CasCopie> {};

// The values of the special record of a bike, flying vehicle or boat; none for a car.
std::vector<std::string> ValeursPropres(const SorteVehicule& sorte, const EntreeVehicule& e) {
  // SelonEnregistrement calls the lambda with a tag whose ::type is the kind's record type;
  // e.propre is cast to that type only for kinds other than cars and anim groups.
  return SelonEnregistrement(sorte.enregistrement, [&e](auto type) {
    using R = typename decltype(type)::type;
    if constexpr (std::is_same_v<R, CAISSE> || std::is_same_v<R, ANIMGROUP>)
      return std::vector<std::string>{};
    else
      return Valeurs(static_cast<const R&>(*e.propre));
  });
}

TEST_P(Copie, TickedPagesComeAlongAsOneStepThatOneUndoTakesBack) {
  const CasCopie& c = GetParam();
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Document& document = *f->findChild<Document*>();
  QUndoStack& pile = *document.pile();
  const SorteVehicule& sorte = SortesVehicule()[static_cast<std::size_t>(c.sorte)];
  const EntreeVehicule source = sorte.trouver(document.catalogue(), c.source);
  const EntreeVehicule cible = sorte.trouver(document.catalogue(), c.cible);
  // Both vehicles must exist in the stock text before anything is copied.
  ASSERT_TRUE(source.caisse && cible.caisse);
  const auto caisseAvant = Valeurs(*cible.caisse);
  const auto caisseSource = Valeurs(*source.caisse);
  const auto ligneAvant = ValeursPropres(sorte, cible);
  const auto ligneSource = ValeursPropres(sorte, source);
  const std::string avant = Ecrit(document.catalogue());
  const int pas = pile.count();

  // EcrituresCopie builds the writes, and appliquer pushes them together as one undo step.
  const auto ecritures = EcrituresCopie(c.sorte, source, cible, c.pages);
  document.appliquer("copie", ecritures);
  ASSERT_EQ(pile.count(), pas + 1);

  // Column by column: those of the ticked pages hold the source's value, the others theirs.
  const auto caisseApres = Valeurs(*cible.caisse);
  const auto& colonnes = ListeChamps<CAISSE>::colonnes;
  int copiees = 0;
  for (std::size_t i = 0; i < caisseApres.size(); ++i) {
    // Past the named columns the only value left is the integer Valeurs puts last, taken here as
    // m_nAnimGroup: with N names, index N is that integer.
    const std::string nom = i < colonnes.size() ? colonnes[i].nom : "m_nAnimGroup";
    const bool vient = std::find(c.colonnes.begin(), c.colonnes.end(), nom) != c.colonnes.end() ||
                       c.colonnes == std::vector<std::string>{"*"};
    EXPECT_EQ(caisseApres[i], vient ? caisseSource[i] : caisseAvant[i]) << nom;
    // Only values that differ are counted, since a copy of an equal value must make no write.
    copiees += vient && caisseSource[i] != caisseAvant[i];
  }
  EXPECT_EQ(ValeursPropres(sorte, cible), c.ligneSpeciale ? ligneSource : ligneAvant);
  if (c.ligneSpeciale) {
    // Without a difference, copying the special line could not be told from leaving it alone.
    EXPECT_NE(ligneSource, ligneAvant);  // else the row shows nothing
  }
  for (std::size_t i = 0; c.ligneSpeciale && i < ligneSource.size(); ++i)
    copiees += ligneSource[i] != ligneAvant[i];
  // Each write is one value that changes, counted once whether it comes from the car line or the
  // special line.
  EXPECT_EQ(static_cast<int>(ecritures.size()), copiees);  // only what changes, counted once
  EXPECT_GT(copiees, 0);
  // The keys stay: both vehicles are still there under their names.
  EXPECT_EQ(sorte.trouver(document.catalogue(), c.cible).caisse, cible.caisse);
  EXPECT_EQ(sorte.trouver(document.catalogue(), c.source).caisse, source.caisse);

  pile.undo();
  EXPECT_EQ(Ecrit(document.catalogue()), avant);
  // After one undo the text is back as it was and the window reports no unsaved changes.
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

// The columns of the General page, which the bike case extends with mFlags.
const std::vector<std::string> kGeneral = {
    "fMass", "fDragMult", "nPercentSubmerged", "CentreOfMass.x", "CentreOfMass.y",
    "CentreOfMass.z", "m_fCollisionDamageMult", "m_fWeaponDamageMult",
    "m_fDeformationDamageMult", "m_fEngineDamageMult", "m_fSeatOffsetDist", "m_nMonetaryValue",
    "m_nAnimGroup"};

INSTANTIATE_TEST_SUITE_P(
    Pages, Copie,
    ::testing::Values(
        CasCopie{"boat_every_page", 3, "SILLAGE", "BARCAROLE",
                 {"TabSheetGeneral", "TabSheetSuspensions", "TabSheetBateau", "TabSheet3",
                  "TabSheet4"},
                 {"*"}, true},
        CasCopie{"boat_own_page_only", 3, "SILLAGE", "BARCAROLE", {"TabSheetBateau"}, {}, true},
        CasCopie{"bike_general_and_vehicle_flags", 1, "ROUTARD", "SAUTILLE",
                 {"TabSheetGeneral", "TabSheet3"}, [] {
                   // TabSheet3 is the vehicle flags page, so ticking it with General adds mFlags
                   // to the copied columns.
                   auto c = kGeneral;
                   c.push_back("mFlags");
                   return c;
                 }(), false},
        CasCopie{"flying_own_page_and_handling_flags", 2, "ROTORIX", "LIBELLE",
                 {"TabSheetAvion", "TabSheet4"}, {"hFlags"}, true},
        CasCopie{"car_every_page", 0, "ALVINE", "BRESKA",
                 {"TabSheetGeneral", "TabSheetSuspensions", "TabSheet3", "TabSheet4"}, {"*"},
                 false},
        CasCopie{"car_suspensions_only_keeps_the_rest", 0, "ALVINE", "BRESKA",
                 {"TabSheetSuspensions", "TabSheetMoto"}, {
                   "m_nDriveBias", "m_nDriveGears", "m_fDriveForce", "m_fDriveInertia", "m_fV",
                   "m_fBrakeForce", "m_fBrakeBias", "m_fSteeringLock", "m_fSuspensionForce",
                   "m_fSuspensionCompDamp", "m_fSuspensionReboundDamp",
                   "m_fSuspensionUpperLimit", "m_fSuspensionLowerLimit", "m_fSuspensionRaise",
                   "m_fSuspensionBias", "m_fTractionCurveMax", "m_fTractionCurveMin",
                   "m_fTractionCurveLateral", "m_fTractionCurveLongitudinal",
                   "m_fTractionSpringDeltaMax", "m_fTractionBias"}, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// The copy picks its source through the same popup, which then opens FenetreCopierValeurs with one
// box for each page of the kind.
TEST_F(Trouver, CopyPicksAVehicleOfTheSameKindThenPagesAndMakesOneNamedStep) {
  ChoisirType(*f, 3);
  ChoisirVehicule(*f, "BARCAROLE");
  const std::string avant = Ecrit(f->catalogue());
  Controle<QAction>(*f, "CopierValeurs1")->trigger();
  // Only the other boats.
  const QStringList lignes = Lignes(*f);
  // The target itself is left out of the list, and every listed row must be a boat.
  EXPECT_FALSE(lignes.contains("BARCAROLE|Bateaux"));
  for (const QString& l : lignes) EXPECT_TRUE(l.endsWith("|Bateaux")) << l.toStdString();
  QTest::keyClicks(&TexteTrouver(*f), "sillage");
  QTest::keyClick(&TexteTrouver(*f), Qt::Key_Return);
  QCoreApplication::processEvents();
  auto* fenetre = f->findChild<FenetreCopierValeurs*>("FenetreCopierValeurs");
  ASSERT_TRUE(fenetre && fenetre->isVisible());
  QStringList titres;
  for (auto* boite : fenetre->findChildren<QCheckBox*>()) {
    EXPECT_TRUE(boite->isChecked());
    titres << boite->text();
  }
  EXPECT_EQ(titres, (QStringList{"General", "Transmission et Suspensions", "Bateau",
                                 QString::fromUtf8("Flags véhicule"), "Flags conduite"}));
  auto* nombre = Controle<QLabel>(*fenetre, "NombreValeurs");
  const QString tout = nombre->text();
  // Cocher toggles the box: here it unticks Bateau, and in the loop below it unticks each ticked
  // box.
  Cocher(Controle<QCheckBox>(*fenetre, "CopierTabSheetBateau"));
  EXPECT_NE(nombre->text(), tout);
  for (auto* boite : fenetre->findChildren<QCheckBox*>())
    if (boite->isChecked()) Cocher(boite);
  EXPECT_EQ(nombre->text(), QString::fromUtf8("Aucune valeur ne changera."));
  // With no page ticked no value would change, so copying is not offered.
  EXPECT_FALSE(Controle<QPushButton>(*fenetre, "BoutonCopier")->isEnabled());
  Cocher(Controle<QCheckBox>(*fenetre, "CopierTabSheetGeneral"));
  QTest::mouseClick(Controle<QPushButton>(*fenetre, "BoutonCopier"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(f->findChild<FenetreCopierValeurs*>());
  // The step is named after the source and the target rather than the "copie" name used in the
  // test above.
  EXPECT_EQ(Pile().undoText(), QString::fromUtf8("Valeurs de SILLAGE copiées dans BARCAROLE"));
  // The shown boat shows the copied mass.
  EXPECT_EQ(Controle<QLineEdit>(*f, "EditfMass")->text().toStdString(),
            TrouverRecord<CAISSE>(f->catalogue(), "SILLAGE")->fMass.valeur);
  EXPECT_EQ(NomCourant(*f), "BARCAROLE");
  // The Defaire1 action undoes the whole copy at once.
  Controle<QAction>(*f, "Defaire1")->trigger();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
}

}  // namespace
