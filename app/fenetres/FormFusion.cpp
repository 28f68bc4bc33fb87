/*
 * A window-modal dialog that resolves merge conflicts, one table row per Conflit, in order. Each
 * row has read-only cells for the place, the column and the base value, and two checkable cells
 * for mine and theirs. cocher keeps exactly one side ticked per row, choisirTout sets every row at
 * once, and filtrer only hides rows. "Appliquer" reads choix, which looks at the "Le leur" tick
 * alone; the table never sorts, so row order stays the order of `conflits_`. The result goes to
 * `appliquer_` once the dialog is accepted, and the catalogue is read only while building the
 * rows.
 */
#include "FormFusion.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

#include "EcrituresFusion.h"
#include "ListeModifications.h"
#include "Sortes.h"
#include "Tables.h"
#include "Texte.h"

namespace {

// The table's column indices; because they count from 0, kNombre equals the seven columns and
// serves as the column count.
enum ColonneTable { kType, kVehicule, kChamp, kColonne, kBase, kMien, kLeur, kNombre };

// The kind, vehicle and field of a conflict as the list of changes shows them.
struct Lieu {
  QString type, vehicule, champ;
};

// SorteGroupes gets its own caption; any other kind is looked up in SortesVehicule() with at(),
// which throws for an unknown kind.
QString TypeDe(int sorte) {
  return sorte == SorteGroupes ? QString::fromUtf8("Groupe d'animations")
                               : QString::fromUtf8(SortesVehicule().at(sorte).legende);
}

// Finds the conflict's cell in my catalogue and how the list of changes names it. If either lookup
// fails, it falls back to an empty kind, the record key as vehicle and the raw column name as
// field.
Lieu LieuDe(const Catalogue& catalogue, const Conflit& c) {
  const QString colonne = QString::fromUtf8(c.colonne);
  if (const auto cellule = CelluleDeFusion(catalogue, c.record, c.colonne))
    if (const auto m = Localiser(catalogue, *cellule))
      return {TypeDe(m->sorte), platform::VersQString(m->nom), m->champ};
  return {QString(), platform::VersQString(c.record.cle), colonne};
}

// Without ItemIsEditable the text cannot be changed, but the row can still be selected.
QTableWidgetItem* CelluleFixe(const QString& texte) {
  auto* item = new QTableWidgetItem(texte);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Checkable but not editable: the user picks a side, never rewrites a value.
QTableWidgetItem* Choix(const std::string& valeur, bool coche) {
  auto* item = new QTableWidgetItem(platform::VersQString(valeur));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  return item;
}

}  // namespace

FormFusion::FormFusion(const Catalogue& catalogue, std::vector<Conflit> conflits,
                       const QString& nomFichier, const QString& enteteBase,
                       std::function<void(const std::vector<Cote>&)> appliquer, QWidget* parent)
    : QDialog(parent),
      conflits_(std::move(conflits)),
      appliquer_(std::move(appliquer)),
      table_(new QTableWidget(this)),
      filtre_(new QLineEdit(this)) {
  setObjectName("FormFusion");
  setWindowTitle(QString::fromUtf8("Fusion de %1 : %2 conflits")
                     .arg(nomFichier)
                     .arg(conflits_.size()));
  setAttribute(Qt::WA_DeleteOnClose);
  // Blocks only the parent window, not the whole application.
  setWindowModality(Qt::WindowModal);

  table_->setObjectName("TableConflits");
  table_->setColumnCount(kNombre);
  table_->setHorizontalHeaderLabels({"Type", QString::fromUtf8("Véhicule"), "Champ", "Colonne",
                                     enteteBase, "Le mien", "Le leur"});
  table_->setRowCount(static_cast<int>(conflits_.size()));
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (std::size_t i = 0; i < conflits_.size(); ++i) {
    const Conflit& c = conflits_[i];
    const Lieu lieu = LieuDe(catalogue, c);
    const int ligne = static_cast<int>(i);
    table_->setItem(ligne, kType, CelluleFixe(lieu.type));
    table_->setItem(ligne, kVehicule, CelluleFixe(lieu.vehicule));
    table_->setItem(ligne, kChamp, CelluleFixe(lieu.champ));
    table_->setItem(ligne, kColonne, CelluleFixe(QString::fromUtf8(c.colonne)));
    table_->setItem(ligne, kBase, CelluleFixe(platform::VersQString(c.base)));
    // Mine starts ticked and theirs unticked, so choix returns Mien everywhere until the user
    // changes something.
    table_->setItem(ligne, kMien, Choix(c.mien, true));
    table_->setItem(ligne, kLeur, Choix(c.leur, false));
  }
  table_->resizeColumnsToContents();
  // Connected after filling, so the initial setCheckState calls never reach cocher.
  connect(table_, &QTableWidget::itemChanged, this, &FormFusion::cocher);

  filtre_->setObjectName("FiltreConflits");
  filtre_->setPlaceholderText("Filtrer");
  filtre_->setClearButtonEnabled(true);
  connect(filtre_, &QLineEdit::textChanged, this, &FormFusion::filtrer);

  const auto bouton = [this](const char* nom, const char* texte) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    b->setObjectName(nom);
    // With no auto-default button, Enter typed in the filter presses nothing.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* toutMien = bouton("BoutonToutLeMien", "Tout le mien");
  QPushButton* toutLeur = bouton("BoutonToutLeLeur", "Tout le leur");
  QPushButton* appliquerBouton = bouton("BoutonAppliquer", "Appliquer");
  QPushButton* annuler = bouton("BoutonAnnuler", "Annuler");
  connect(toutMien, &QPushButton::clicked, this, [this] { choisirTout(Cote::Mien); });
  connect(toutLeur, &QPushButton::clicked, this, [this] { choisirTout(Cote::Leur); });
  connect(appliquerBouton, &QPushButton::clicked, this, [this] {
    // Closed first: the step shows in the main window, which this window no longer blocks.
    const std::vector<Cote> choisis = choix();
    const auto appliquer = appliquer_;
    accept();
    if (appliquer) appliquer(choisis);
  });
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(toutMien);
  boutons->addWidget(toutLeur);
  boutons->addStretch();
  boutons->addWidget(appliquerBouton);
  boutons->addWidget(annuler);
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(filtre_);
  disposition->addWidget(table_);
  disposition->addLayout(boutons);
  resize(860, 420);
}

// Only the "Le leur" column is read; cocher keeps the other column its opposite. Row i answers
// conflict i.
std::vector<Cote> FormFusion::choix() const {
  std::vector<Cote> choisis;
  for (int ligne = 0; ligne < table_->rowCount(); ++ligne)
    choisis.push_back(table_->item(ligne, kLeur)->checkState() == Qt::Checked ? Cote::Leur
                                                                              : Cote::Mien);
  return choisis;
}

void FormFusion::choisirTout(Cote cote) {
  // Signals are blocked so cocher does not react to each tick; both cells are set directly
  // instead.
  const QSignalBlocker bloque(table_);
  for (int ligne = 0; ligne < table_->rowCount(); ++ligne) {
    table_->item(ligne, kMien)->setCheckState(cote == Cote::Mien ? Qt::Checked : Qt::Unchecked);
    table_->item(ligne, kLeur)->setCheckState(cote == Cote::Leur ? Qt::Checked : Qt::Unchecked);
  }
}

// itemChanged fires for every cell change, so the other columns are ignored first. Unticking "Le
// leur" ticks "Le mien"; ticking "Le mien" unticks "Le leur". The blocker keeps that second change
// from calling back into cocher.
void FormFusion::cocher(QTableWidgetItem* item) {
  const int colonne = item->column();
  if (colonne != kMien && colonne != kLeur) return;
  // One side per row: ticking one unticks the other, and a row always keeps one.
  const int autre = colonne == kMien ? kLeur : kMien;
  const QSignalBlocker bloque(table_);
  const bool coche = item->checkState() == Qt::Checked;
  table_->item(item->row(), autre)->setCheckState(coche ? Qt::Unchecked : Qt::Checked);
}

// An empty text shows every row. Otherwise a row stays visible if any of its seven cells contains
// the text, ignoring case, so "abs" matches a value "ABS" in the mine or theirs column too. Hidden
// rows keep their choices.
void FormFusion::filtrer(const QString& texte) {
  for (int ligne = 0; ligne < table_->rowCount(); ++ligne) {
    bool tient = texte.isEmpty();
    for (int colonne = 0; colonne < kNombre && !tient; ++colonne)
      tient = table_->item(ligne, colonne)->text().contains(texte, Qt::CaseInsensitive);
    table_->setRowHidden(ligne, !tient);
  }
}
