// The table of the whole file, offscreen, over a grown file: opening it, sorting a column,
// scrolling a page and multiplying 10,000 cells, each beside the same rows in plain Qt models
// (or the same values set with the undo stack bypassed), and the chart of a column.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QBarSet>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Dialogues.h"
#include "Document.h"
#include "Entrees.h"
#include "FenetreGraphique.h"
#include "FormTableau.h"
#include "ModeleTableau.h"
#include "Registre.h"
#include "Resume.h"
#include "Unit1.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCellules = 10000;  // cells of the bulk operation
constexpr Qt::ItemDataRole kRoleTri = Qt::UserRole;

int messages = 0;
void RemplacerMachine() {
  platform::registreDeTest() = [](std::string_view, std::string_view) {
    return std::optional<std::string>();
  };
  platform::seams().message = [](const platform::Message&) {
    ++messages;
    return platform::Reponse::Non;
  };
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void Vider() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

bool SansMessage(benchmark::State& s) {
  if (messages == 0) return true;
  s.SkipWithError("a message box was shown");
  return false;
}

// The main window with the grown file open, and the same rows as plain Qt items per tab.
struct Donnees {
  std::unique_ptr<TForm1> fenetre;
  Document* document = nullptr;
  int masse = -1;  // fMass in the cars tab
  std::array<std::unique_ptr<QStandardItemModel>, OngletsTableau> plats;
};
Donnees donnees;

// Every cell as the table shows it, numbers also as a value to sort by.
std::unique_ptr<QStandardItemModel> Aplatir(const ModeleTableau& m) {
  auto plat = std::make_unique<QStandardItemModel>(0, m.columnCount());
  for (int j = 0; j < m.columnCount(); ++j)
    plat->setHorizontalHeaderItem(j, new QStandardItem(m.headerData(j, Qt::Horizontal).toString()));
  for (int i = 0; i < m.rowCount(); ++i) {
    QList<QStandardItem*> rangee;
    for (int j = 0; j < m.columnCount(); ++j) {
      const QString texte = m.data(m.index(i, j)).toString();
      auto* item = new QStandardItem(texte);
      bool nombre = false;
      const double x = texte.toDouble(&nombre);
      item->setData(nombre ? QVariant(x) : QVariant(texte), kRoleTri);
      rangee << item;
    }
    plat->appendRow(rangee);
    plat->setVerticalHeaderItem(i, new QStandardItem(m.headerData(i, Qt::Vertical).toString()));
  }
  return plat;
}

void Preparer(const fs::path& fichier) {
  donnees.fenetre = std::make_unique<TForm1>();
  donnees.fenetre->OpenHandlingFile(fichier.string());
  donnees.fenetre->show();
  donnees.document = donnees.fenetre->findChild<Document*>();
  FormTableau modeles(*donnees.document, nullptr, nullptr);
  const ModeleTableau& voitures = *modeles.modele(0);
  for (int j = 0; j < voitures.columnCount(); ++j)
    if (std::string_view(voitures.colonnes()[static_cast<std::size_t>(j)].nom) == "fMass")
      donnees.masse = j;
  for (int sorte = 0; sorte < OngletsTableau; ++sorte)
    donnees.plats[static_cast<std::size_t>(sorte)] = Aplatir(*modeles.modele(sorte));
  Vider();
}

// The floor window: the same tabs, filter boxes and views, over proxies of the plain models.
class PlancherTableau : public QWidget {
 public:
  PlancherTableau() : QWidget(nullptr, Qt::Window) {
    resize(900, 560);
    auto* disposition = new QVBoxLayout(this);
    auto* onglets = new QTabWidget(this);
    disposition->addWidget(onglets);
    for (int sorte = 0; sorte < OngletsTableau; ++sorte) {
      const auto i = static_cast<std::size_t>(sorte);
      auto* page = new QWidget(onglets);
      auto* colonne = new QVBoxLayout(page);
      colonne->addWidget(new QLineEdit(page));
      auto* proxy = new QSortFilterProxyModel(this);
      proxy->setSortRole(kRoleTri);
      proxy->setSourceModel(donnees.plats[i].get());
      tables[i] = new QTableView(page);
      tables[i]->setModel(proxy);
      tables[i]->setSortingEnabled(true);
      tables[i]->sortByColumn(-1, Qt::AscendingOrder);
      tables[i]->verticalHeader()->setDefaultSectionSize(tables[i]->fontMetrics().height() + 6);
      colonne->addWidget(tables[i]);
      onglets->addTab(page, QString::fromUtf8(LegendeOnglet(sorte)));
    }
    // As the table does: the columns of the tab shown sized to their contents.
    tables[0]->resizeColumnsToContents();
  }
  std::array<QTableView*, OngletsTableau> tables{};
};

// A window of the figure (the real table) or of the floor, open and shown.
struct Vue {
  std::unique_ptr<QWidget> fenetre;
  QTableView* table = nullptr;
};
Vue Ouvrir(bool reel) {
  Vue v;
  if (reel) {
    auto* t = new FormTableau(*donnees.document, nullptr, donnees.fenetre.get());
    t->setAttribute(Qt::WA_DeleteOnClose, false);
    v.table = t->table(0);
    v.fenetre.reset(t);
  } else {
    auto* p = new PlancherTableau;
    v.table = p->tables[0];
    v.fenetre.reset(p);
  }
  v.fenetre->show();
  Vider();
  return v;
}

// Opening: models and views built, columns sized, the window shown and painted.
void BancOuverture(benchmark::State& s, bool reel) {
  for (auto _ : s) {
    Vue v = Ouvrir(reel);
    s.PauseTiming();
    v.fenetre.reset();
    Vider();
    s.ResumeTiming();
  }
  SansMessage(s);
}

// A click on fMass's header from the list order, the first page painted again.
void BancTri(benchmark::State& s, bool reel) {
  Vue v = Ouvrir(reel);
  for (auto _ : s) {
    v.table->sortByColumn(donnees.masse, Qt::AscendingOrder);
    Vider();
    s.PauseTiming();
    v.table->sortByColumn(-1, Qt::AscendingOrder);
    Vider();
    s.ResumeTiming();
  }
  SansMessage(s);
}

// One page down (sorted by fMass, as a person looking through the masses would), painted.
void BancDefilement(benchmark::State& s, bool reel) {
  Vue v = Ouvrir(reel);
  v.table->sortByColumn(donnees.masse, Qt::AscendingOrder);
  Vider();
  QScrollBar* barre = v.table->verticalScrollBar();
  for (auto _ : s) {
    const int suivante = barre->value() + barre->pageStep();
    barre->setValue(suivante > barre->maximum() ? 0 : suivante);
    Vider();
  }
  SansMessage(s);
}

// The first 10,000 rows' fMass, as the cells a selection would give.
std::vector<std::pair<int, int>> Cellules(const ModeleTableau& m) {
  std::vector<std::pair<int, int>> cellules;
  for (int i = 0; i < std::min(kCellules, m.rowCount()); ++i)
    cellules.emplace_back(i, donnees.masse);
  return cellules;
}

// "Multiplier par ..." 1.1 on 10,000 selected cells: one step of the document, the table and
// the main window following it, painted. Undone outside the timing.
void BancOperation(benchmark::State& s) {
  Vue v = Ouvrir(true);
  auto* tableau = static_cast<FormTableau*>(v.fenetre.get());
  tableau->demander = [](const QString&, const QString&) { return QString("1.1"); };
  const QAbstractItemModel* modele = v.table->model();
  const int lignes = std::min(kCellules, modele->rowCount());
  v.table->selectionModel()->select(
      QItemSelection(modele->index(0, donnees.masse), modele->index(lignes - 1, donnees.masse)),
      QItemSelectionModel::ClearAndSelect);
  QUndoStack* pile = donnees.document->pile();
  for (auto _ : s) {
    tableau->operer(Operation::Multiplier);
    Vider();
    s.PauseTiming();
    pile->undo();
    Vider();
    s.ResumeTiming();
  }
  if (pile->count() == 0) s.SkipWithError("no step was made");
  s.counters["cells"] = lignes;
  SansMessage(s);
}

// The floor: the same values worked out and set in place, no step, no signal, nothing shown.
void BancPlancherOperation(benchmark::State& s) {
  const ModeleTableau m(*donnees.document, 0, nullptr, nullptr);
  const auto cellules = Cellules(m);
  for (auto _ : s) {
    const Preparation p = m.preparer(Operation::Multiplier, cellules, "1.1");
    for (const Ecriture& e : p.ecritures) *e.texte = e.texteApres;
    s.PauseTiming();
    for (const Ecriture& e : p.ecritures) *e.texte = e.texteAvant;
    s.ResumeTiming();
  }
  s.counters["cells"] = static_cast<double>(cellules.size());
}

// "Graphique de la colonne" on fMass of every car: the chart window shown and painted.
void BancGraphique(benchmark::State& s) {
  Vue v = Ouvrir(true);
  auto* tableau = static_cast<FormTableau*>(v.fenetre.get());
  for (auto _ : s) {
    FenetreGraphique* graphique = tableau->ouvrirGraphique(0, donnees.masse);
    Vider();
    s.PauseTiming();
    if (graphique) {
      s.counters["bars"] = graphique->valeurs()->count();
      delete graphique;
    }
    Vider();
    s.ResumeTiming();
  }
  SansMessage(s);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  const OptionsBanc options = LireOptions(argc, argv, arguments);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  RemplacerMachine();

  const fs::path dossier =
      fs::temp_directory_path() / Texte({"quintrel-bench-tableau-", std::to_string(getpid())});
  fs::create_directories(dossier);
  DossiersPrives(dossier);
  const fs::path ancien = fs::current_path();
  fs::current_path(dossier);
  // The quick run keeps a small file: the floor's plain items cost memory and time to build.
  const int f = options.rapide ? 10 : 1000;
  const fs::path fichier = dossier / Texte({"handling-x", std::to_string(f), ".dat"});
  std::ofstream(fichier, std::ios::binary) << FichierAgrandi(f);
  Preparer(fichier);

  using benchmark::RegisterBenchmark;
  const auto ms = benchmark::kMillisecond;
  const std::string x = Texte({", x", std::to_string(f)});
  RegisterBenchmark(Nom("tableau_ouverture", f).c_str(), BancOuverture, true)->Unit(ms);
  RegisterBenchmark(Nom("plancher_tableau_ouverture", f).c_str(), BancOuverture, false)->Unit(ms);
  RegisterBenchmark(Nom("tableau_tri", f).c_str(), BancTri, true)->Unit(ms);
  RegisterBenchmark(Nom("plancher_tableau_tri", f).c_str(), BancTri, false)->Unit(ms);
  RegisterBenchmark(Nom("tableau_defilement", f).c_str(), BancDefilement, true)->Unit(ms);
  RegisterBenchmark(Nom("plancher_tableau_defilement", f).c_str(), BancDefilement, false)->Unit(ms);
  RegisterBenchmark(Nom("tableau_operation", f).c_str(), BancOperation)->Unit(ms);
  RegisterBenchmark(Nom("plancher_tableau_operation", f).c_str(), BancPlancherOperation)->Unit(ms);
  RegisterBenchmark(Nom("tableau_graphique", f).c_str(), BancGraphique)->Unit(ms);

  const std::string plat = "same rows, QStandardItemModel";
  std::vector<Comparaison> comparaisons = {
      {Texte({"table opened", x}), Nom("tableau_ouverture", f), Nom("plancher_tableau_ouverture", f),
       plat, 2},
      {Texte({"table opened", x}), Nom("tableau_ouverture", f), "", "one second", 1, {}, 1.0},
      {Texte({"table sorted by fMass", x}), Nom("tableau_tri", f), Nom("plancher_tableau_tri", f),
       plat, 2},
      {Texte({"table sorted by fMass", x}), Nom("tableau_tri", f), "", "one second", 1, {}, 1.0},
      {Texte({"table scrolled a page", x}), Nom("tableau_defilement", f),
       Nom("plancher_tableau_defilement", f), plat, 2},
      {Texte({"table scrolled a page", x}), Nom("tableau_defilement", f), "", "one 60 Hz frame",
       1, {}, 1.0 / 60},
      {Texte({"x1.1 on ", std::to_string(std::min(kCellules, donnees.plats[0]->rowCount())),
              " cells", x}), Nom("tableau_operation", f),
       Nom("plancher_tableau_operation", f), "same values set, stack bypassed"},
      {Texte({"chart of fMass over every car", x}), Nom("tableau_graphique", f), "",
       "half a second", 1, {}, 0.5},
  };
  const int statut = LancerEtResumer(argc, argv, options, comparaisons);
  donnees = {};
  fs::current_path(ancien);
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return statut;
}
