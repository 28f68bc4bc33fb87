/*
 * A dialog listing each column where two named vehicles differ, next to the stock value of each
 * taken from a Catalogue read from the default handling text. The constructor builds a summary
 * label, a six-column table and Copy/Close buttons. It ties the document's `modifie` and
 * `fichierLu` signals to actualiser, so the table is rebuilt after every change. actualiser closes
 * the dialog once Differences no longer yields a result. texteTabule reads the table back as
 * tab-separated text for the clipboard.
 */
#include "FormComparer.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Catalogue.h"
#include "Document.h"
#include "Fusion.h"
#include "Texte.h"
#include "Unit2.h"

FormComparer::FormComparer(QWidget* parent, Document& document, VehiculeNomme vehicule,
                           VehiculeNomme autre)
    : QDialog(parent),
      document_(document),
      vehicule_(std::move(vehicule)),
      autre_(std::move(autre)),
      stock_(std::make_unique<Catalogue>()) {
  setObjectName("FormComparer");
  setAttribute(Qt::WA_DeleteOnClose);
  const QString nom = platform::VersQString(vehicule_.nom);
  const QString nomAutre = platform::VersQString(autre_.nom);
  setWindowTitle(QString::fromUtf8("Comparer %1 avec %2").arg(nom, nomAutre));
  // The stock catalogue is parsed once per dialog; every later refresh compares against this same
  // copy.
  LireCatalogue(*stock_, DefaultHandlingText(), {});

  auto* disposition = new QVBoxLayout(this);
  resume_ = new QLabel(this);
  resume_->setObjectName("ResumeComparaison");
  disposition->addWidget(resume_);
  // Six columns, in the same order as the `cellules` array filled by actualiser.
  table_ = new QTableWidget(0, 6, this);
  table_->setObjectName("TableComparaison");
  table_->setHorizontalHeaderLabels({QString::fromUtf8("Champ"), QString::fromUtf8("Colonne"), nom,
                                     nomAutre, QString::fromUtf8("Stock de %1").arg(nom),
                                     QString::fromUtf8("Stock de %1").arg(nomAutre)});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  // Rows one line of text high: a style may make them twice that.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Column order until a header is clicked.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  disposition->addWidget(table_);

  auto* boutons = new QDialogButtonBox(this);
  QPushButton* copier =
      boutons->addButton(QString::fromUtf8("Copier"), QDialogButtonBox::ActionRole);
  copier->setObjectName("BoutonCopier");
  QPushButton* fermer = boutons->addButton(QDialogButtonBox::Close);
  fermer->setText(QString::fromUtf8("Fermer"));
  fermer->setObjectName("BoutonFermer");
  disposition->addWidget(boutons);
  connect(copier, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(texteTabule()); });
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);
  // Either signal can remove a vehicle or change a value, so both rebuild the whole table.
  connect(&document_, &Document::modifie, this, &FormComparer::actualiser);
  connect(&document_, &Document::fichierLu, this, &FormComparer::actualiser);
  // The first fill; if a vehicle is already missing, the dialog closes at once.
  actualiser();
  resize(760, 420);
}

FormComparer::~FormComparer() = default;

void FormComparer::actualiser() {
  const auto differences = Differences(document_.catalogue(), *stock_, vehicule_, autre_);
  if (!differences) {
    close();  // a file read or an undo took one of them away
    return;
  }
  // Sorting while filling would move the rows under the indices being written; turned on again,
  // it sorts by the header's indicator.
  table_->setSortingEnabled(false);
  // Sets the row count to the new number of differences, so rows left over from a longer earlier
  // list are dropped.
  table_->setRowCount(static_cast<int>(differences->size()));
  int ligne = 0;
  for (const Difference& d : *differences) {
    const QString cellules[] = {d.champ,
                                QString::fromUtf8(d.colonne),
                                platform::VersQString(d.valeur),
                                platform::VersQString(d.autre),
                                platform::VersQString(d.stockValeur),
                                platform::VersQString(d.stockAutre)};
    for (int colonne = 0; colonne < 6; ++colonne)
      table_->setItem(ligne, colonne, new QTableWidgetItem(cellules[colonne]));
    ++ligne;
  }
  table_->setSortingEnabled(true);
  table_->resizeColumnsToContents();
  const auto n = differences->size();
  // Picks the wording by count: 0 gives "Aucune différence.", 1 gives "1 colonne diffère.", 3
  // gives "3 colonnes diffèrent.".
  resume_->setText(n == 0   ? QString::fromUtf8("Aucune différence.")
                   : n == 1 ? QString::fromUtf8("1 colonne diffère.")
                            : QString::fromUtf8("%1 colonnes diffèrent.").arg(n));
}

// Reads the cells by the table's current row numbers, so the text follows any sort the user chose.
// Each cell is read without a null check, which relies on actualiser filling all six columns of
// every row. With two rows the result is the header line, then two lines, each ending in a
// newline.
QString FormComparer::texteTabule() const {
  QStringList lignes;
  QStringList entetes;
  for (int j = 0; j < table_->columnCount(); ++j)
    entetes << table_->horizontalHeaderItem(j)->text();
  lignes << entetes.join('\t');
  for (int i = 0; i < table_->rowCount(); ++i) {
    QStringList cellules;
    for (int j = 0; j < table_->columnCount(); ++j) {
      // A tab or line break inside a value would split the cell.
      QString c = table_->item(i, j)->text();
      c.replace('\t', ' ').replace('\n', ' ');
      cellules << c;
    }
    lignes << cellules.join('\t');
  }
  return lignes.join('\n') + '\n';
}
