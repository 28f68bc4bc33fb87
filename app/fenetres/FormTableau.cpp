/*
 * A top-level window with one tab per kind. Each tab has a filter box and a QTableView over a
 * FiltreTableau that wraps that kind's ModeleTableau. One set of context actions, built from
 * kCommandes plus Copy and Paste, is shared by every table. Each action works on the current tab:
 * it maps the selection through the filter to model rows, asks for a value through `demander` when
 * needed, and runs the model's prepare-then-apply pair, with failures shown by refuser. A header
 * menu opens one chart per kind and column, tracked in `graphiques_`. Each chart is refreshed
 * whenever the filter's rows or values change.
 */
#include "FormTableau.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>

#include "Dialogues.h"
#include "FenetreGraphique.h"

namespace {

// Serves as the window title and as the title of every message this window shows.
const QString kTitre = QString::fromUtf8("Tableau");

// One context-menu entry; operer finds its entry again by `operation` to get its text and
// question.
struct Commande {
  const char* nom;
  const char* texte;
  Operation operation;
  const char* question;  // nullptr: nothing to ask
};
const Commande kCommandes[] = {
    {"Multiplier1", "Multiplier par ...", Operation::Multiplier, "Facteur :"},
    {"Ajouter1", "Ajouter ...", Operation::Ajouter, "Valeur à ajouter :"},
    {"Fixer1", "Fixer à ...", Operation::Fixer, "Nouvelle valeur :"},
    {"ValeursDefaut1", "Valeurs par défaut", Operation::Defauts, nullptr},
};

}  // namespace

FormTableau::FormTableau(Document& document, const PlagesStock* plages, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName("FormTableau");
  setWindowTitle(kTitre);
  resize(900, 560);
  // The default prompt; it returns nullopt when the dialog is cancelled, and operer then stops. It
  // is a member assigned here, so it can be replaced.
  demander = [this](const QString& titre, const QString& libelle) -> std::optional<QString> {
    bool ok = false;
    const QString texte = QInputDialog::getText(this, titre, libelle, QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return texte;
  };

  auto* disposition = new QVBoxLayout(this);
  onglets_ = new QTabWidget(this);
  onglets_->setObjectName("OngletsTableau");
  disposition->addWidget(onglets_);

  std::vector<QAction*> actions;
  for (const Commande& c : kCommandes) {
    auto* action = new QAction(QString::fromUtf8(c.texte), this);
    action->setObjectName(c.nom);
    // The operation is captured by value, so each action keeps its own.
    connect(action, &QAction::triggered, this, [this, op = c.operation] { operer(op); });
    actions.push_back(action);
  }
  auto* separation = new QAction(this);
  separation->setSeparator(true);
  actions.push_back(separation);
  auto* copie = new QAction(QString::fromUtf8("Copier"), this);
  copie->setObjectName("Copier1");
  copie->setShortcut(QKeySequence::Copy);
  // A widget shortcut fires only while the table that carries the action has focus, so Ctrl+C acts
  // on that tab alone.
  copie->setShortcutContext(Qt::WidgetShortcut);
  connect(copie, &QAction::triggered, this, &FormTableau::copier);
  auto* collage = new QAction(QString::fromUtf8("Coller"), this);
  collage->setObjectName("Coller1");
  collage->setShortcut(QKeySequence::Paste);
  collage->setShortcutContext(Qt::WidgetShortcut);
  connect(collage, &QAction::triggered, this, &FormTableau::coller);
  actions.push_back(copie);
  actions.push_back(collage);

  for (int sorte = 0; sorte < OngletsTableau; ++sorte) {
    const auto i = static_cast<std::size_t>(sorte);
    auto* page = new QWidget(onglets_);
    auto* colonne = new QVBoxLayout(page);
    auto* saisie = new QLineEdit(page);
    saisie->setObjectName(QString("Filtre%1").arg(sorte));
    saisie->setPlaceholderText(QString::fromUtf8("Filtrer par nom ..."));
    saisie->setClearButtonEnabled(true);
    // Every tab's model works on the same document and stock ranges, each for its own kind.
    modeles_[i] = new ModeleTableau(document, sorte, plages, this);
    filtres_[i] = new FiltreTableau(modeles_[i], this);
    tables_[i] = new QTableView(page);
    QTableView* table = tables_[i];
    table->setObjectName(QString("Table%1").arg(sorte));
    table->setModel(filtres_[i]);
    table->setSortingEnabled(true);
    table->sortByColumn(-1, Qt::AscendingOrder);  // the kind's list order until a header is clicked
    // Right-clicking a cell lists the table's actions: the operations, a separator, Copy and
    // Paste.
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a : actions) table->addAction(a);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    colonne->addWidget(saisie);
    colonne->addWidget(table);
    onglets_->addTab(page, QString::fromUtf8(LegendeOnglet(sorte)));
    connect(saisie, &QLineEdit::textChanged, filtres_[i], &FiltreTableau::filtrer);
    connect(modeles_[i], &ModeleTableau::refus, this, &FormTableau::refuser);
    QHeaderView* entete = table->horizontalHeader();
    entete->setContextMenuPolicy(Qt::CustomContextMenu);
    // logicalIndexAt returns -1 past the last section, so a click there shows no menu. The menu is
    // deleted once exec returns.
    connect(entete, &QHeaderView::customContextMenuRequested, this, [this, sorte, entete](QPoint p) {
      const int colonne = entete->logicalIndexAt(p);
      if (colonne < 0) return;
      const std::unique_ptr<QMenu> menu(menuColonne(sorte, colonne));
      menu->exec(entete->mapToGlobal(p));
    });
    connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this, i](int section) {
              // `section` is a row as shown; it is mapped through the filter to the model's row
              // before its first cell is sent to montrer.
              const int ligne = filtres_[i]->mapToSource(filtres_[i]->index(section, 0)).row();
              if (ligne >= 0) emit montrer(modeles_[i]->cellule(ligne, 0));
            });
  }
  // Sizing columns lays out the text of a thousand rows a column: each tab when first shown.
  dimensionner(sorteCourante());
  // Tabs were added in kind order, so the tab index passed here is the kind.
  connect(onglets_, &QTabWidget::currentChanged, this, &FormTableau::dimensionner);
}

// The tab index is -1 when there is no tab, so nothing is sized then. `dimensionnes_` makes each
// tab pay the sizing cost only once.
void FormTableau::dimensionner(int sorte) {
  const auto i = static_cast<std::size_t>(sorte);
  if (sorte < 0 || dimensionnes_[i]) return;
  tables_[i]->resizeColumnsToContents();
  dimensionnes_[i] = true;
}

int FormTableau::sorteCourante() const { return onglets_->currentIndex(); }

// Returns every selected cell as a model row and column of the current tab, already mapped back
// through the filter.
std::vector<std::pair<int, int>> FormTableau::cellulesChoisies() const {
  const auto i = static_cast<std::size_t>(sorteCourante());
  std::vector<std::pair<int, int>> cellules;
  for (const QModelIndex& index : tables_[i]->selectionModel()->selectedIndexes()) {
    const QModelIndex source = filtres_[i]->mapToSource(index);
    cellules.emplace_back(source.row(), source.column());
  }
  return cellules;
}

void FormTableau::refuser(const QString& raison) {
  platform::AfficherMessage(this, platform::Style::Erreur, kTitre, raison);
}

// Every action's operation appears in kCommandes, so the search finds an entry. The prompt's title
// drops the ellipsis: "Multiplier par ..." becomes "Multiplier par". An error from preparer
// changes nothing; otherwise the change is applied, and any skipped cells are counted in a notice.
void FormTableau::operer(Operation operation) {
  const Commande& c = *std::find_if(std::begin(kCommandes), std::end(kCommandes),
                                    [operation](const Commande& k) { return k.operation == operation; });
  const auto cellules = cellulesChoisies();
  if (cellules.empty()) return;
  QString saisie;
  if (c.question) {
    const auto reponse = demander(QString::fromUtf8(c.texte).remove(" ..."),
                                  QString::fromUtf8(c.question));
    if (!reponse) return;
    saisie = *reponse;
  }
  ModeleTableau* modele = modeles_[static_cast<std::size_t>(sorteCourante())];
  const Preparation p = modele->preparer(operation, cellules, saisie);
  if (!p.erreur.isEmpty()) {
    refuser(p.erreur);
    return;
  }
  modele->appliquer(p);
  if (p.ignorees > 0)
    platform::AfficherMessage(
        this, platform::Style::Information, kTitre,
        QString::fromUtf8("%1 cellule(s) laissée(s) telles quelles : valeur non numérique ou "
                          "refusée par la colonne.")
            .arg(p.ignorees));
}

// std::set both sorts and removes duplicates: selected cells at view rows 5 and 3 in column 2, and
// row 3 in column 4, give rows {3, 5} and columns {2, 4}, a two-by-two block. Rows go to the model
// in shown order, mapped to model rows; columns keep their view numbers.
void FormTableau::copier() {
  const auto i = static_cast<std::size_t>(sorteCourante());
  // The rows as shown, the columns in order: the selection's rows by its columns.
  std::set<int> vues, colonnes;
  for (const QModelIndex& index : tables_[i]->selectionModel()->selectedIndexes()) {
    vues.insert(index.row());
    colonnes.insert(index.column());
  }
  if (vues.empty()) return;
  std::vector<int> lignes;
  for (int v : vues) lignes.push_back(filtres_[i]->mapToSource(filtres_[i]->index(v, 0)).row());
  QApplication::clipboard()->setText(
      modeles_[i]->copier(lignes, std::vector<int>(colonnes.begin(), colonnes.end())));
}

// Hands the model every shown row from the current one down, in shown order, so a paste follows
// the sort and filter. The model decides how many of them the clipboard fills.
void FormTableau::coller() {
  const auto i = static_cast<std::size_t>(sorteCourante());
  const QModelIndex courant = tables_[i]->currentIndex();
  if (!courant.isValid()) return;
  std::vector<int> lignes;
  for (int v = courant.row(); v < filtres_[i]->rowCount(); ++v)
    lignes.push_back(filtres_[i]->mapToSource(filtres_[i]->index(v, 0)).row());
  const Preparation p =
      modeles_[i]->preparerCollage(QApplication::clipboard()->text(), lignes, courant.column());
  if (!p.erreur.isEmpty()) {
    refuser(p.erreur);
    return;
  }
  modeles_[i]->appliquer(p);
}

// The chart entry is hidden when charts are unavailable and greyed for a non-numeric column. The
// caller owns the returned menu.
QMenu* FormTableau::menuColonne(int sorte, int colonne) {
  auto* menu = new QMenu(this);
  menu->setObjectName("MenuColonne");
  QAction* graphique = menu->addAction(QString::fromUtf8("Graphique de la colonne"));
  graphique->setObjectName("GraphiqueColonne1");
  graphique->setVisible(GraphiqueDisponible);
  graphique->setEnabled(
      ColonneNumerique(modele(sorte)->colonnes()[static_cast<std::size_t>(colonne)]));
  connect(graphique, &QAction::triggered, this,
          [this, sorte, colonne] { ouvrirGraphique(sorte, colonne); });
  return menu;
}

FormTableau::~FormTableau() {
  // The charts go first: QWidget deletes its children after this object's members are gone,
  // and a chart's end would then reach into graphiques_.
  const std::vector<Graphique> graphiques = std::move(graphiques_);
  for (const Graphique& g : graphiques) delete g.fenetre;
}

// Returns nullptr when charts are unavailable or the column is not numeric. A chart already open
// for the same kind and column is brought forward instead of opening a second one.
FenetreGraphique* FormTableau::ouvrirGraphique(int sorte, int colonne) {
  const auto i = static_cast<std::size_t>(sorte);
  if (!GraphiqueDisponible ||
      !ColonneNumerique(modeles_[i]->colonnes()[static_cast<std::size_t>(colonne)]))
    return nullptr;
  for (const Graphique& g : graphiques_)
    if (g.sorte == sorte && g.colonne == colonne) {
      g.fenetre->show();
      g.fenetre->raise();
      g.fenetre->activateWindow();
      return g.fenetre;
    }
  FiltreTableau* filtre = filtres_[i];
  // The series is built through the filter, so the chart covers the rows the filter keeps; it also
  // receives `montre(sorte)` when `montre` is set.
  auto* fenetre = new FenetreGraphique(
      [this, filtre, sorte, colonne] {
        return SerieColonne(*filtre, colonne, montre ? montre(sorte) : nullptr);
      },
      this);
  fenetre->setObjectName(QString("Graphique%1_%2").arg(sorte).arg(colonne));
  graphiques_.push_back({sorte, colonne, fenetre});
  // Drops the entry once the chart window is destroyed, so a later request opens a new one.
  connect(fenetre, &QObject::destroyed, this, [this, fenetre] {
    std::erase_if(graphiques_, [fenetre](const Graphique& g) { return g.fenetre == fenetre; });
  });
  // Values, the rows the filter keeps, another file: the chart follows all of them.
  const auto suivre = [fenetre] { fenetre->demanderMiseAJour(); };
  connect(filtre, &QAbstractItemModel::dataChanged, fenetre, suivre);
  connect(filtre, &QAbstractItemModel::layoutChanged, fenetre, suivre);
  connect(filtre, &QAbstractItemModel::rowsInserted, fenetre, suivre);
  connect(filtre, &QAbstractItemModel::rowsRemoved, fenetre, suivre);
  connect(filtre, &QAbstractItemModel::modelReset, fenetre, suivre);
  // The clicked bar's row is used directly as a model row to find the cell sent to montrer.
  connect(fenetre, &FenetreGraphique::barreCliquee, this,
          [this, i](int ligne) { emit montrer(modeles_[i]->cellule(ligne, 0)); });
  fenetre->show();
  return fenetre;
}

// Refreshes every open chart, whatever its kind, since each series also reads `montre`.
void FormTableau::suivreChoix() {
  for (const Graphique& g : graphiques_) g.fenetre->demanderMiseAJour();
}
