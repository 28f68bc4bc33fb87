// The table of the whole file: its tabs, sort, edits, bulk operations, copy and paste, and the
// window over the document.
#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QAbstractAxis>
#include <QChart>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>
#include <cstdio>
#include <memory>
#include <tuple>

#include "Bureau.h"
#include "Contraste.h"
#include "Document.h"
#include "FenetreGraphique.h"
#include "FormTableau.h"
#include "Fusion.h"
#include "ModeleTableau.h"
#include "Textes.h"
#include "Unit2.h"

namespace {

// The stock text plus the lines LignesAjoutees supplies, which add one car row and one bike row,
// as the counts in the first test show (104 to 105 cars, 7 to 8 bikes).
std::string TexteAvecAjouts() { return TexteStock() + LignesAjoutees(); }

// A fixture holding a Document with no window around it; table models are built directly on it.
class TableauModele : public ::testing::Test {
 protected:
  void Ouvrir(const std::string& texte) {
    // Defaults are read before the file, so the models' defaut() and "Défauts" operations have
    // stock values to use.
    document.lireDefauts(DefaultHandlingText());
    document.ouvrir("handling.dat", texte);
  }
  ModeleTableau& Modele(int sorte) {
    // Each model is kept in a unique_ptr so the reference returned stays valid when the vector
    // grows and later models are added.
    modeles.push_back(std::make_unique<ModeleTableau>(document, sorte, nullptr, nullptr));
    return *modeles.back();
  }
  // Finds a column by its name and throws when none matches, so a renamed column fails the test
  // loudly instead of using index -1.
  static int Colonne(const ModeleTableau& m, const char* nom) {
    for (std::size_t j = 0; j < m.colonnes().size(); ++j)
      if (std::string_view(m.colonnes()[j].nom) == nom) return static_cast<int>(j);
    throw std::runtime_error(std::string("no column ") + nom);
  }
  // Finds a row by the vehicle name; throwing is also what lets a test check, with EXPECT_THROW,
  // that a row has gone.
  static int Ligne(const ModeleTableau& m, const std::string& nom) {
    for (int i = 0; i < m.rowCount(); ++i)
      if (m.nom(i) == nom) return i;
    throw std::runtime_error("no row " + nom);
  }
  // Sets a value with the stack bypassed, as a file could hold it.
  void Poser(ModeleTableau& m, int ligne, const char* colonne, const std::string& valeur) {
    // Poser writes straight into the record behind the cell, with no undo step and no checking, so
    // tests can set up values such as "lourd" that an edit would refuse.
    const Cellule c = m.cellule(ligne, Colonne(m, colonne));
    const int j = Colonne(m, colonne);
    // For a column flagged `entier`, the text is parsed with std::stoi and stored in m_nAnimGroup;
    // every other column gets the text as it is.
    if (m.colonnes()[static_cast<std::size_t>(j)].entier)
      static_cast<CAISSE*>(const_cast<MorvaneStruct*>(c.enregistrement))->m_nAnimGroup.valeur =
          std::stoi(valeur);
    else
      SelonEnregistrement(m.colonnes()[static_cast<std::size_t>(j)].enregistrement,
                          [&]<class R>(std::type_identity<R>) {
                            // SelonEnregistrement calls the lambda with the record type of that
                            // column, so the cast matches the record the cell belongs to.
                            auto& r = *static_cast<R*>(const_cast<MorvaneStruct*>(c.enregistrement));
                            // `c.colonne` is the index of the field among the record's text
                            // values, as TextesDe lists them.
                            TextesDe(r)[static_cast<std::size_t>(c.colonne)]->valeur = valeur;
                          });
  }

  Document document;
  std::vector<std::unique_ptr<ModeleTableau>> modeles;
};

}  // namespace

// Row and column counts are checked on both the stock file and the file with additions.
TEST_F(TableauModele, EachTabHasOneRowPerRecordAndTheCarColumnsBeforeTheKindsOwn) {
  struct Cas {
    std::string texte;
    std::array<int, OngletsTableau> lignes;
  };
  // Every kind except tab 4 starts with the 36 car columns, then its own: 36 + 15 = 51 for the
  // bikes tab; tab 4 has 19 + 1 columns of its own.
  const std::array<int, OngletsTableau> colonnes{36, 36 + 15, 36 + 22, 36 + 19, 19 + 1};
  // Rows per tab: the added lines give one more car and one more bike, leaving tabs 2 to 4
  // unchanged.
  for (const Cas& cas : {Cas{TexteStock(), {104, 7, 6, 8, 30}},
                         Cas{TexteAvecAjouts(), {105, 8, 6, 8, 30}}}) {
    Ouvrir(cas.texte);
    for (int sorte = 0; sorte < OngletsTableau; ++sorte) {
      ModeleTableau& m = Modele(sorte);
      SCOPED_TRACE(LegendeOnglet(sorte));
      EXPECT_EQ(m.rowCount(), cas.lignes[static_cast<std::size_t>(sorte)]);
      EXPECT_EQ(m.columnCount(), colonnes[static_cast<std::size_t>(sorte)]);
      EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(),
                sorte == 4 ? "Enter1" : "fMass");
    }
  }
  // Built after the loop, so it shows the last file opened, the one with additions, where ZIPPA
  // exists.
  ModeleTableau& motos = Modele(1);
  const int zippa = Ligne(motos, "ZIPPA");
  EXPECT_EQ(motos.valeur(zippa, Colonne(motos, "fMass")), "300.0");
  EXPECT_EQ(motos.valeur(zippa, Colonne(motos, "LeanFwdCOM")), "0.42");
  EXPECT_EQ(motos.headerData(zippa, Qt::Vertical).toString(), "ZIPPA");
  ModeleTableau& groupes = Modele(4);
  // Tab 4 has only 20 columns, so column 36 does not exist there and its header is empty.
  EXPECT_EQ(groupes.headerData(36, Qt::Horizontal).toString(), QString());
  EXPECT_EQ(groupes.headerData(19, Qt::Horizontal).toString(), "SpecialFlag");
}

// Sorting by the numeric value puts 1.0 first and 99999.0 just before "lourd", which is not a
// number.
TEST_F(TableauModele, NumericColumnsSortByValueWithValuesThatAreNoNumberLast) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(0);
  Poser(m, 0, "fMass", "1.0");
  Poser(m, 1, "fMass", "99999.0");
  Poser(m, 2, "fMass", "lourd");
  FiltreTableau filtre(&m, nullptr);
  const int masse = Colonne(m, "fMass");
  filtre.sort(masse, Qt::AscendingOrder);
  // Checks that every row but the last is numeric and in ascending order, and that the last row is
  // the value that is no number.
  const auto verifier = [&](const char* quand) {
    double precedente = -1e300;
    for (int i = 0; i + 1 < filtre.rowCount(); ++i) {
      double x = 0;
      ASSERT_TRUE(LireNombreDecimal(filtre.index(i, masse).data().toString().toStdString(), x))
          << quand;
      EXPECT_LE(precedente, x) << quand << ", row " << i;
      precedente = x;
    }
    EXPECT_EQ(filtre.index(filtre.rowCount() - 1, masse).data().toString(), "lourd") << quand;
  };
  verifier("sorted");
  EXPECT_EQ(filtre.index(0, masse).data().toString(), "1.0");
  EXPECT_EQ(filtre.index(filtre.rowCount() - 2, masse).data().toString(), "99999.0");
  // An edit through the document moves its row: the keys of the sort follow the new value.
  ASSERT_TRUE(m.ecrire(0, masse, "50000.0"));
  verifier("after an edit");
  EXPECT_EQ(filtre.index(filtre.rowCount() - 3, masse).data().toString(), "50000.0");
  EXPECT_NE(filtre.index(0, masse).data().toString(), "1.0");
  // Its undo moves it back.
  document.pile()->undo();
  verifier("after its undo");
  EXPECT_EQ(filtre.index(0, masse).data().toString(), "1.0");
  // The filter keeps the names containing the text, any case.
  filtre.filtrer("ALV");
  ASSERT_EQ(filtre.rowCount(), 1);
  EXPECT_EQ(filtre.headerData(0, Qt::Vertical).toString(), "ALVINE");
}

TEST_F(TableauModele, EachBulkOperationWritesItsResultKeepingTheDecimalsOfTheFile) {
  struct Cas {
    Operation operation;
    const char* saisie;
    const char* colonne;
    std::string avant, apres;
    int ignorees;
  };
  const Cas cas[] = {
      {Operation::Multiplier, "1.1", "fMass", "1970.0", "2167.0", 0},
      {Operation::Multiplier, "1,1", "fMass", "1970.0", "2167.0", 0},
      {Operation::Multiplier, "1.25", "fDragMult", "2.0", "2.50", 0},
      {Operation::Multiplier, "2", "nPercentSubmerged", "71", "142", 0},
      {Operation::Multiplier, "-1", "CentreOfMass.z", "0.0", "0.0", 0},
      {Operation::Multiplier, "2", "mFlags", "00440020", "00440020", 1},
      {Operation::Multiplier, "2", "fMass", "lourd", "lourd", 1},
      {Operation::Ajouter, "0.5", "CentreOfMass.y", "-0.09", "0.41", 0},
      {Operation::Ajouter, "-1", "m_fBrakeBias", "0.5", "-0.5", 0},
      {Operation::Ajouter, "0,004", "CentreOfMass.x", "0.0", "0.004", 0},
      {Operation::Ajouter, "2", "m_nAnimGroup", "0", "2", 0},
      {Operation::Fixer, "2,5", "fMass", "1970.0", "2.5", 0},
      {Operation::Fixer, "abc", "fMass", "1970.0", "1970.0", 1},
      {Operation::Fixer, "8000000A", "mFlags", "00440020", "8000000A", 0},
      {Operation::Fixer, "xyz", "mFlags", "00440020", "00440020", 1},
      {Operation::Defauts, "", "fMass", "3000.0", "1970.0", 0},
      {Operation::Defauts, "", "m_nAnimGroup", "7", "0", 0},
  };
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(0);
  // Every case works on the ALVINE row of the cars tab.
  const int alvine = Ligne(m, "ALVINE");
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.colonne) + " " + c.saisie);
    // Sets the starting value without an undo step, so every case starts from the value given in
    // its table row.
    Poser(m, alvine, c.colonne, c.avant);
    // Preparation computes the writes and the ignored count without touching the document; only
    // appliquer writes them.
    const Preparation p = m.preparer(c.operation, {{alvine, Colonne(m, c.colonne)}}, c.saisie);
    EXPECT_TRUE(p.erreur.isEmpty());
    EXPECT_EQ(p.ignorees, c.ignorees);
    m.appliquer(p);
    EXPECT_EQ(m.valeur(alvine, Colonne(m, c.colonne)), c.apres);
  }
  // A factor that is no number is refused as a whole.
  EXPECT_FALSE(m.preparer(Operation::Multiplier, {{alvine, 0}}, "abc").erreur.isEmpty());
}

// 104 mass cells and one mFlags cell: the flags cell is ignored, and the step's name counts the
// 104 vehicles it changed.
TEST_F(TableauModele, AnOperationOnManyCellsIsOneStepNamedAfterWhatItDid) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(0);
  const std::string avant = Ecrit(document.catalogue());
  const int masse = Colonne(m, "fMass");
  std::vector<std::pair<int, int>> cellules;
  for (int i = 0; i < m.rowCount(); ++i) cellules.emplace_back(i, masse);
  cellules.emplace_back(0, Colonne(m, "mFlags"));
  const Preparation p = m.preparer(Operation::Multiplier, cellules, "1,1");
  EXPECT_EQ(p.ignorees, 1);
  ASSERT_TRUE(m.appliquer(p));
  EXPECT_EQ(document.pile()->count(), 1);
  EXPECT_EQ(document.pile()->undoText(), QString::fromUtf8("×1,1 sur fMass de 104 véhicules"));
  EXPECT_TRUE(m.modifiee(0, masse));
  // A cell that differs from its stock value is drawn in red; after the undo, the role has no
  // value.
  EXPECT_EQ(m.data(m.index(0, masse), Qt::ForegroundRole).value<QBrush>().color(), clRed);
  document.pile()->undo();
  EXPECT_EQ(Ecrit(document.catalogue()), avant);
  EXPECT_FALSE(m.data(m.index(0, masse), Qt::ForegroundRole).isValid());
}

// Copies three rows of five columns, starting at hFlags, and pastes them into rows 5 to 7 from
// column 34; copying those rows back must give the same text.
TEST_F(TableauModele, CopyThenPasteOfABlockGivesBackTheSameBytes) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(3);
  const std::vector<int> colonnes{34, 35, 36, 37, 38};  // hFlags, m_nAnimGroup, then the boat's
  const QString copie = m.copier({0, 1, 2}, colonnes);
  EXPECT_TRUE(copie.startsWith("hFlags\tm_nAnimGroup\t"));
  const Preparation p = m.preparerCollage(copie, {5, 6, 7}, 34);
  ASSERT_TRUE(p.erreur.isEmpty()) << p.erreur.toStdString();
  ASSERT_TRUE(m.appliquer(p));
  EXPECT_EQ(document.pile()->count(), 1);
  EXPECT_EQ(m.copier({5, 6, 7}, colonnes), copie);
  // Without its header, and with a spreadsheet's line ends and decimal comma.
  ASSERT_TRUE(m.appliquer(m.preparerCollage("1,5\t7\r\n", {0}, 36)));
  EXPECT_EQ(m.valeur(0, 36), "1.5");
  EXPECT_EQ(m.valeur(0, 37), "7");
}

// Each paste has exactly one problem, and the error must name it.
TEST_F(TableauModele, APasteWithOneBadCellChangesNothingAndNamesIt) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(0);
  const std::string avant = Ecrit(document.catalogue());
  const int masse = Colonne(m, "fMass");
  struct Cas {
    const char* texte;
    int colonne;  // where the paste starts; -1: fMass
    std::string nomme;
  };
  const Cas cas[] = {
      {"fMass\tfDragMult\n1500.0\t2.0\n1600.0\tdeux\n", -1, "fDragMult de " + m.nom(1)},
      {"1500.0\t2.0\t70\t0.0\n", m.columnCount() - 3, "4 valeurs"},
      {"1.0\n2.0\n3.0\n", -1, "3 lignes"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const Preparation p =
        m.preparerCollage(QString::fromUtf8(c.texte), {0, 1}, c.colonne < 0 ? masse : c.colonne);
    EXPECT_TRUE(p.ecritures.empty());
    EXPECT_TRUE(p.erreur.contains(QString::fromStdString(c.nomme))) << p.erreur.toStdString();
    // A preparation with an error holds no writes, so appliquer refuses it and pushes nothing onto
    // the stack.
    EXPECT_FALSE(m.appliquer(p));
  }
  EXPECT_EQ(document.pile()->count(), 0);
  EXPECT_EQ(Ecrit(document.catalogue()), avant);
}

// On tab 4, "0,75" is accepted and stored as "0.75"; "vite" in column 6, "deux mots" in column 0
// and "1.5" in column 19 are refused.
TEST_F(TableauModele, AnEditIsOneStepAndAValueTheColumnCannotHoldIsRefusedWithItsReason) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(4);
  QSignalSpy refus(&m, &ModeleTableau::refus);
  EXPECT_TRUE(m.setData(m.index(0, 6), "0,75"));
  EXPECT_EQ(m.valeur(0, 6), "0.75");
  EXPECT_EQ(document.pile()->count(), 1);
  for (const auto& [colonne, saisie] : {std::pair{6, "vite"}, {0, "deux mots"}, {19, "1.5"}}) {
    EXPECT_FALSE(m.setData(m.index(0, colonne), QString::fromUtf8(saisie)));
  }
  // Each refusal emits `refus` once, and the first one's text quotes the rejected input.
  EXPECT_EQ(refus.count(), 3);
  EXPECT_TRUE(refus.front().front().toString().contains("vite"));
  EXPECT_EQ(document.pile()->count(), 1);
}

// Each edit signals a change on its own cell; resetting everything signals once more; opening
// another file resets the whole model, to the 8 bikes of the file with additions.
TEST_F(TableauModele, FollowsTheDocumentsStepsAndRebuildsWhenAnotherFileIsRead) {
  Ouvrir(TexteStock());
  ModeleTableau& m = Modele(1);
  QSignalSpy change(&m, &ModeleTableau::dataChanged);
  const int lean = Colonne(m, "LeanFwdCOM"), masse = Colonne(m, "fMass");
  ASSERT_TRUE(m.ecrire(2, lean, "0.5"));
  ASSERT_TRUE(m.ecrire(3, masse, "99.0"));
  ASSERT_EQ(change.count(), 2);
  EXPECT_EQ(change[0][0].toModelIndex(), m.index(2, lean));
  EXPECT_EQ(change[1][0].toModelIndex(), m.index(3, masse));
  document.reinitialiserTout();
  EXPECT_EQ(change.count(), 3);
  EXPECT_EQ(m.valeur(3, masse), m.defaut(3, masse));
  QSignalSpy remis(&m, &ModeleTableau::modelReset);
  document.ouvrir("autre.dat", TexteAvecAjouts());
  EXPECT_EQ(remis.count(), 1);
  EXPECT_EQ(m.rowCount(), 8);
}

// The merge base is read from the defaults, and the other side from the file with additions, so
// the merge adds NOUVELLE and ZIPPA.
TEST_F(TableauModele, RowsFollowAMergeThatAddsVehiclesAndItsUndo) {
  Ouvrir(TexteStock());
  ModeleTableau& voitures = Modele(0);
  ModeleTableau& motos = Modele(1);
  const int avantVoitures = voitures.rowCount(), avantMotos = motos.rowCount();
  Catalogue base, leur;
  LireCatalogue(base, DefaultHandlingText(), "");
  LireCatalogue(leur, DefaultHandlingText(), TexteAvecAjouts());
  document.fusionner("Fusion de leur.dat",
                     ChangementsChoisis(Fusionner(base, document.catalogue(), leur), {}));
  EXPECT_EQ(voitures.rowCount(), avantVoitures + 1);  // NOUVELLE
  ASSERT_EQ(motos.rowCount(), avantMotos + 1);        // ZIPPA
  EXPECT_EQ(motos.valeur(Ligne(motos, "ZIPPA"), Colonne(motos, "fMass")), "300.0");
  document.pile()->undo();
  EXPECT_EQ(voitures.rowCount(), avantVoitures);
  EXPECT_EQ(motos.rowCount(), avantMotos);
  EXPECT_THROW(Ligne(motos, "ZIPPA"), std::runtime_error);
  document.pile()->redo();
  EXPECT_EQ(motos.rowCount(), avantMotos + 1);
}

TEST_F(TableauModele, AColumnsChartHoldsTheFilteredRowsByValueWithTheirStockValuesAndFollowsEdits) {
  Ouvrir(TexteStock());
  FormTableau tableau(document, nullptr, nullptr);
  ModeleTableau& m = *tableau.modele(0);
  const int masse = Colonne(m, "fMass");
  Poser(m, Ligne(m, "ALVINE"), "fMass", "lourd");  // not a number: no bar
  const MorvaneStruct* montre = nullptr;
  // `montre` gives the record shown in the main window; while it is null, no bar is highlighted.
  tableau.montre = [&montre](int) { return montre; };
  // Only numeric columns can be charted.
  for (const auto& [colonne, possible] : {std::pair{"fMass", true}, {"m_nAnimGroup", true},
                                          {"mFlags", false}, {"hFlags", false}}) {
    // The menu is owned here, so it is deleted at the end of each pass through the loop.
    const std::unique_ptr<QMenu> menu(tableau.menuColonne(0, Colonne(m, colonne)));
    EXPECT_EQ(menu->findChild<QAction*>("GraphiqueColonne1")->isEnabled(), possible) << colonne;
  }
  // A column that is not numeric gives no chart at all.
  EXPECT_EQ(tableau.ouvrirGraphique(0, Colonne(m, "mFlags")), nullptr);
  tableau.filtre(0)->filtrer("a");
  FenetreGraphique* graphique = tableau.ouvrirGraphique(0, masse);
  ASSERT_NE(graphique, nullptr);
  // Asking again for the same tab and column gives back the window already open.
  EXPECT_EQ(tableau.ouvrirGraphique(0, masse), graphique);

  // What the chart should hold, worked out from the model alone.
  const auto attendu = [&] {
    std::vector<std::tuple<double, std::string, double>> barres;  // value, name, stock value
    for (int i = 0; i < m.rowCount(); ++i) {
      double x = 0, d = 0;
      // A row has a bar only when its name passes the "a" filter and both its value and its stock
      // value read as numbers.
      if (QString::fromStdString(m.nom(i)).contains('a', Qt::CaseInsensitive) &&
          LireNombreDecimal(m.valeur(i, masse), x) && LireNombreDecimal(m.defaut(i, masse), d))
        barres.emplace_back(x, m.nom(i), d);
    }
    // A stable sort keeps tied values in model row order, which is the order the chart is expected
    // to use.
    std::stable_sort(barres.begin(), barres.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    return barres;
  };
  const auto verifier = [&](const char* quand) {
    const auto barres = attendu();
    // More than three bars, so the comparison below cannot pass on an empty chart.
    ASSERT_GT(barres.size(), 3u) << quand;
    ASSERT_EQ(graphique->valeurs()->count(), static_cast<int>(barres.size())) << quand;
    ASSERT_EQ(graphique->defauts()->count(), static_cast<int>(barres.size())) << quand;
    for (std::size_t i = 0; i < barres.size(); ++i) {
      const auto k = static_cast<int>(i);
      EXPECT_EQ(graphique->valeurs()->at(k), std::get<0>(barres[i])) << quand << " bar " << i;
      EXPECT_EQ(graphique->defauts()->at(k), std::get<2>(barres[i])) << quand << " bar " << i;
      EXPECT_EQ(graphique->serie().barres[i].nom.toStdString(), std::get<1>(barres[i])) << quand;
    }
  };
  verifier("opened");
  EXPECT_EQ(graphique->serie().choisie, -1);
  EXPECT_TRUE(graphique->valeurs()->selectedBars().isEmpty());

  // The lightest vehicle made the heaviest: its bar moves to the end, its stock value with it.
  const std::string leger = graphique->serie().barres.front().nom.toStdString();
  ASSERT_TRUE(m.ecrire(Ligne(m, leger), masse, "99999.0"));
  // The chart is checked only after pending events run, so its update may be queued rather than
  // immediate.
  QCoreApplication::processEvents();
  verifier("after an edit");
  EXPECT_EQ(graphique->serie().barres.back().nom.toStdString(), leger);
  document.pile()->undo();
  QCoreApplication::processEvents();
  verifier("after its undo");

  // The vehicle the main window shows is the highlighted bar.
  montre = m.cellule(Ligne(m, leger), 0).enregistrement;
  // suivreChoix asks `montre` again; the bar of the record returned is then highlighted.
  tableau.suivreChoix();
  QCoreApplication::processEvents();
  // After the undo, this vehicle is the lightest again, so its bar is the first.
  EXPECT_EQ(graphique->serie().barres.at(0).nom.toStdString(), leger);
  EXPECT_EQ(graphique->valeurs()->selectedBars(), QList<int>{0});

  // A narrower filter, fewer bars.
  tableau.filtre(0)->filtrer("ALVINE");
  QCoreApplication::processEvents();
  // ALVINE's mass was set to "lourd", so the only row left by the filter has no bar.
  EXPECT_EQ(graphique->valeurs()->count(), 0);
}

TEST_F(FenetreTest, TheTableMultipliesTheSortedSelectionAsOneStepTheEditionMenuUndoes) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Controle<QAction>(*f, "Tableau1")->trigger();
  auto* tableau = Controle<FormTableau>(*f, "FormTableau");
  ASSERT_TRUE(tableau->isVisible());
  const std::string avant = Ecrit(f->catalogue());
  QTableView* table = tableau->table(0);
  // fMass is the first column of the cars tab, as the first test checks.
  const int masse = 0;
  table->sortByColumn(masse, Qt::AscendingOrder);
  QAbstractItemModel* vue = table->model();
  double x = 0, y = 0;
  ASSERT_TRUE(LireNombreDecimal(vue->index(0, masse).data().toString().toStdString(), x));
  ASSERT_TRUE(LireNombreDecimal(vue->index(1, masse).data().toString().toStdString(), y));
  EXPECT_LE(x, y);
  // The first ten rows as sorted.
  table->selectionModel()->select(
      QItemSelection(vue->index(0, masse), vue->index(9, masse)),
      QItemSelectionModel::ClearAndSelect);
  QStringList noms, valeurs;
  for (int i = 0; i < 10; ++i) {
    noms << vue->headerData(i, Qt::Vertical).toString();
    valeurs << vue->index(i, masse).data().toString();
  }
  // Replaces the dialog that asks for the factor, so "Multiplier" gets "1.1" without user input.
  tableau->demander = [](const QString&, const QString&) { return QString("1.1"); };
  Controle<QAction>(*tableau, "Multiplier1")->trigger();
  ModeleTableau* m = tableau->modele(0);
  // Rows are looked up by name in the unsorted model, because the multiplication may reorder the
  // sorted view.
  for (int i = 0; i < 10; ++i) {
    int ligne = 0;
    while (m->nom(ligne) != noms[i].toStdString()) ++ligne;
    double avantX = 0, apresX = 0;
    LireNombreDecimal(valeurs[i].toStdString(), avantX);
    LireNombreDecimal(m->valeur(ligne, masse), apresX);
    // The tolerance leaves room for the result being rounded to the decimals the value is written
    // with.
    EXPECT_NEAR(apresX, avantX * 1.1, 0.051) << noms[i].toStdString();
  }
  EXPECT_NE(Ecrit(f->catalogue()), avant);
  // One "Défaire" takes back all ten cells, because the multiplication is a single step.
  Controle<QAction>(*f, "Defaire1")->trigger();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  Controle<QAction>(*f, "Refaire1")->trigger();
  EXPECT_NE(Ecrit(f->catalogue()), avant);
  EXPECT_TRUE(messages.empty());
}

TEST_F(FenetreTest, ClickingABarOfAChartShowsThatVehicleInTheMainWindowAndHighlightsIt) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Controle<QAction>(*f, "Tableau1")->trigger();
  auto* tableau = Controle<FormTableau>(*f, "FormTableau");
  FenetreGraphique* graphique = tableau->ouvrirGraphique(0, 0);
  ASSERT_NE(graphique, nullptr);
  const int montre = graphique->serie().choisie;
  ASSERT_GE(montre, 0);  // the first car, shown at start
  // Any bar other than the one already highlighted, so the click has to change the selection.
  const int autre = montre == 0 ? 1 : 0;
  // Emits the bar series' click signal directly, as a click on bar `autre` would.
  emit graphique->barres()->clicked(autre, graphique->valeurs());
  QCoreApplication::processEvents();
  const BarreGraphique& barre = graphique->serie().barres.at(static_cast<std::size_t>(autre));
  EXPECT_EQ(f->vehiculeCourant(), tableau->modele(0)->cellule(barre.ligne, 0).enregistrement);
  EXPECT_EQ(graphique->serie().choisie, autre);
  EXPECT_EQ(graphique->valeurs()->selectedBars(), QList<int>{autre});
}

// The bool parameter selects the desktop: true is the dark one, as the instantiation's names show.
class GraphiqueCouleurs : public TableauModele, public ::testing::WithParamInterface<bool> {};

// The chart's text reads on its background on a light and a dark desktop; the bars stand out,
// the stock values' lighter than the values, the highlighted one in a colour of its own.
TEST_P(GraphiqueCouleurs, TheChartReadsOnALightAndADarkDesktop) {
  const Bureau bureau(GetParam());
  Ouvrir(TexteStock());
  FormTableau tableau(document, nullptr, nullptr);
  ModeleTableau& m = *tableau.modele(0);
  tableau.filtre(0)->filtrer("ar");
  const MorvaneStruct* montre = m.cellule(Ligne(m, "BOSCARO"), 0).enregistrement;
  tableau.montre = [montre](int) { return montre; };
  FenetreGraphique* graphique = tableau.ouvrirGraphique(0, Colonne(m, "fMass"));
  ASSERT_NE(graphique, nullptr);
  QChart* chart = graphique->barres()->chart();
  const QColor fond = chart->backgroundBrush().color();
  // The chart background follows the window colour of the application palette, so it changes with
  // the desktop.
  EXPECT_EQ(fond, QApplication::palette().color(QPalette::Window));
  // Text needs a contrast of at least 4.5 against the background; bars need at least 3.0.
  EXPECT_GE(Contraste(chart->titleBrush().color(), fond), 4.5);
  for (QAbstractAxis* axe : chart->axes())
    EXPECT_GE(Contraste(axe->labelsBrush().color(), fond), 4.5);
  EXPECT_GE(Contraste(graphique->valeurs()->color(), fond), 3.0);
  EXPECT_GE(Contraste(graphique->valeurs()->selectedColor(), fond), 3.0);
  // Hue distance around the colour circle: hues 350 and 20 give 330, then min(330, 30) = 30.
  const int ecart = std::abs(graphique->valeurs()->selectedColor().hue() -
                             graphique->valeurs()->color().hue());
  EXPECT_GE(std::min(ecart, 360 - ecart), 90);  // another hue, whatever the lightness
  // The stock values' bars are drawn more transparent than the values' bars.
  EXPECT_LT(graphique->defauts()->color().alpha(), graphique->valeurs()->color().alpha());
  EXPECT_EQ(graphique->valeurs()->selectedBars().size(), 1);
  // scripts/e2e --screenshots keeps both pictures.
  if (const QByteArray dossier = qgetenv("QUINTREL_CAPTURES"); !dossier.isEmpty()) {
    QCoreApplication::processEvents();
    // One file name per desktop, so both pictures are kept side by side.
    const QString nom = GetParam() ? "graphique-dark.png" : "graphique.png";
    EXPECT_TRUE(graphique->grab().save(QString::fromLocal8Bit(dossier) + "/" + nom));
  }
}

// Names the two instances "Light" and "Dark" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Desktops, GraphiqueCouleurs, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

namespace {

// Bars valued 0..n-1 in order, each named after its value.
SerieGraphique Barres(std::size_t n, int choisie) {
  // Bar i has value i and row i, so value order and row order are the same, and a kept bar's value
  // tells which row it came from.
  SerieGraphique serie{"fMass — Voitures", {}, choisie};
  for (std::size_t i = 0; i < n; ++i)
    serie.barres.push_back({QString::number(i), static_cast<double>(i), 0, {}, {},
                            static_cast<int>(i)});
  return serie;
}

}  // namespace

// Under the limit, nothing is cut. Over it, exactly `limite` bars remain, the first and last rows
// are always kept, values stay strictly increasing and the highlighted row stays highlighted.
TEST(GraphiqueEchantillon, TooManyBarsAreCutToAnEvenSampleKeepingBothEndsAndTheHighlightedOne) {
  struct Cas {
    std::size_t barres, limite;
    int choisie;
  };
  // {10, 10, 4} sits exactly at the limit and is not cut; the other cases are over it, with the
  // highlighted bar absent, in the middle or near either end.
  for (const Cas c : {Cas{10, 10, 4}, {11, 10, -1}, {11, 10, 5}, {1000, 3, 1}, {1000, 3, 998},
                      {125000, 1000, 62500}, {125000, 1000, 7}, {125000, 1000, 124998}}) {
    const std::string cas = std::to_string(c.barres) + " bars, limit " +
                            std::to_string(c.limite) + ", highlighted " + std::to_string(c.choisie);
    const SerieGraphique s = Echantillonner(Barres(c.barres, c.choisie), c.limite);
    ASSERT_EQ(s.barres.size(), std::min(c.barres, c.limite)) << cas;
    EXPECT_EQ(s.barres.front().ligne, 0) << cas;
    EXPECT_EQ(s.barres.back().ligne, static_cast<int>(c.barres) - 1) << cas;
    for (std::size_t i = 1; i < s.barres.size(); ++i)
      ASSERT_LT(s.barres[i - 1].valeur, s.barres[i].valeur) << cas << " bar " << i;
    if (c.choisie >= 0) {
      ASSERT_GE(s.choisie, 0) << cas;
      EXPECT_EQ(s.barres[static_cast<std::size_t>(s.choisie)].ligne, c.choisie) << cas;
    } else {
      EXPECT_EQ(s.choisie, -1) << cas;
    }
    // Spread evenly: no gap between kept bars much wider than the others.
    const double pas = static_cast<double>(c.barres - 1) / static_cast<double>(s.barres.size() - 1);
    for (std::size_t i = 1; i < s.barres.size(); ++i)
      EXPECT_LE(s.barres[i].valeur - s.barres[i - 1].valeur, 2 * pas + 1) << cas << " bar " << i;
    // Only a cut series gets the note in its title, with both counts formatted in French style.
    if (c.barres <= c.limite)
      EXPECT_EQ(s.titre, "fMass — Voitures") << cas;
    else
      EXPECT_EQ(s.titre, QString::fromUtf8("fMass — Voitures (%1 barres sur %2, réparties sur "
                                           "toutes les valeurs ; filtrez le tableau pour toutes "
                                           "les voir)")
                             .arg(QLocale(QLocale::French).toString(static_cast<qulonglong>(c.limite)),
                                  QLocale(QLocale::French).toString(static_cast<qulonglong>(c.barres))))
          << cas;
  }
}

TEST_F(TableauModele, AChartOfMoreBarsThanCanBeDrawnDrawsASampleAndSaysSoUntilTheFilterNarrowsIt) {
  // The stock file and enough cars of its own to pass the limit, named V0000, V0001...
  std::string texte = TexteStock();
  // Adds BarresAuPlus extra cars to the 104 stock ones, so the tab holds more rows than can be
  // drawn.
  for (std::size_t i = 0; i < BarresAuPlus; ++i) {
    char nom[16];
    // Zero-padded names, V0000 to V0099 and on, each with its own mass of 1000 + i.
    std::snprintf(nom, sizeof nom, "V%04zu", i);
    texte += std::string(nom) + " " + std::to_string(1000 + i) +
             ".0 2.0 70 0.0 0.0 0.0 0.0 5 0.25 9.4 148.0 8.2 0.5 38.0 0.77 0.77 23.2 0.53 0.13 "
             "0.49 2.0 0.14 0.01 0.23 -0.12 0.0 0.54 0.54 0.89 0.86 1.0 0.24 24500 00440020 "
             "00400204 0\r\n";
  }
  Ouvrir(texte);
  FormTableau tableau(document, nullptr, nullptr);
  ModeleTableau& m = *tableau.modele(0);
  ASSERT_GT(static_cast<std::size_t>(m.rowCount()), BarresAuPlus);
  const MorvaneStruct* montre = m.cellule(Ligne(m, "V0500"), 0).enregistrement;
  tableau.montre = [montre](int) { return montre; };
  FenetreGraphique* graphique = tableau.ouvrirGraphique(0, Colonne(m, "fMass"));
  ASSERT_NE(graphique, nullptr);
  EXPECT_EQ(graphique->valeurs()->count(), static_cast<int>(BarresAuPlus));
  EXPECT_EQ(graphique->defauts()->count(), static_cast<int>(BarresAuPlus));
  const QString titre = graphique->barres()->chart()->title();
  // The title states the full row count; the window title carries no note.
  EXPECT_TRUE(titre.contains(QString::fromUtf8("barres sur %1")
                                 .arg(QLocale(QLocale::French).toString(m.rowCount()))))
      << titre.toStdString();
  EXPECT_FALSE(graphique->windowTitle().contains("barres"));
  ASSERT_GE(graphique->serie().choisie, 0);
  // The vehicle shown in the main window, V0500, stays in the sample and is highlighted.
  EXPECT_EQ(graphique->serie().barres[static_cast<std::size_t>(graphique->serie().choisie)].nom,
            "V0500");
  EXPECT_EQ(graphique->valeurs()->selectedBars(), QList<int>{graphique->serie().choisie});

  // Filtered down to what can be drawn: every bar, no note.
  tableau.filtre(0)->filtrer("V00");
  QCoreApplication::processEvents();
  // The filter "V00" leaves V0000 to V0099: 100 rows, under the limit, so every bar is drawn and
  // the note goes away.
  EXPECT_EQ(graphique->valeurs()->count(), 100);
  EXPECT_FALSE(graphique->barres()->chart()->title().contains("barres"));
}
