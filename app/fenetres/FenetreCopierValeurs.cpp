/*
 * A dialog that lists each copiable page as a checkbox, ticked at first. Whenever a box toggles,
 * it recounts the writes EcrituresCopie would make and enables "Copier" only when that count is
 * above zero. "Copier" rebuilds the writes from the boxes as they are then and applies them as one
 * document step, named after both vehicles. The dialog deletes itself when closed, and it rejects
 * when the document reads another file.
 */
#include "FenetreCopierValeurs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CopieValeurs.h"
#include "Document.h"
#include "Texte.h"

FenetreCopierValeurs::FenetreCopierValeurs(QWidget* parent, Document& document, int sorte,
                                           EntreeVehicule source, std::string nomSource,
                                           EntreeVehicule cible, std::string nomCible)
    : QDialog(parent),
      document_(document),
      sorte_(sorte),
      source_(source),
      cible_(cible),
      nomSource_(std::move(nomSource)),
      nomCible_(std::move(nomCible)) {
  setObjectName("FenetreCopierValeurs");
  // Callers create it with new and keep no pointer, so closing is what frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  // Window-modal: it blocks its parent window while open, not the whole application.
  setWindowModality(Qt::WindowModal);
  setWindowTitle(QString::fromUtf8("Copier les valeurs de %1").arg(platform::VersQString(nomSource_)));

  auto* disposition = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(
      QString::fromUtf8("Pages à copier dans %1 :").arg(platform::VersQString(nomCible_)), this);
  auto* colonne = new QVBoxLayout(groupe);
  for (const PageCopiable& page : PagesCopiables(sorte_)) {
    auto* boite = new QCheckBox(QString::fromUtf8(page.titre), groupe);
    // For example, the page TabSheetGeneral gives the box CopierTabSheetGeneral.
    boite->setObjectName(QString("Copier") + page.nomPage);
    boite->setChecked(true);
    colonne->addWidget(boite);
    // cases_ keeps each box with its page name in PagesCopiables order; pagesCochees reads it back
    // in that order.
    cases_.emplace_back(boite, page.nomPage);
    connect(boite, &QCheckBox::toggled, this, &FenetreCopierValeurs::compter);
  }
  disposition->addWidget(groupe);
  nombre_ = new QLabel(this);
  nombre_->setObjectName("NombreValeurs");
  disposition->addWidget(nombre_);

  auto* boutons = new QDialogButtonBox(this);
  copier_ = boutons->addButton(QString::fromUtf8("Copier"), QDialogButtonBox::AcceptRole);
  copier_->setObjectName("BoutonCopier");
  QPushButton* annuler =
      boutons->addButton(QString::fromUtf8("Annuler"), QDialogButtonBox::RejectRole);
  annuler->setObjectName("BoutonAnnuler");
  disposition->addWidget(boutons);
  connect(copier_, &QPushButton::clicked, this, &FenetreCopierValeurs::copier);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  // The entries may point at released records once another file is read.
  connect(&document_, &Document::fichierLu, this, &QDialog::reject);
  // Counts once here, so the label and the button are right before the dialog first shows.
  compter();
}

std::vector<std::string> FenetreCopierValeurs::pagesCochees() const {
  std::vector<std::string> pages;
  for (const auto& [boite, page] : cases_)
    if (boite->isChecked()) pages.push_back(page);
  return pages;
}

void FenetreCopierValeurs::compter() {
  // Every toggle runs EcrituresCopie in full; only the count is kept.
  const auto n = EcrituresCopie(sorte_, source_, cible_, pagesCochees()).size();
  // For example, n = 3 reads "3 valeurs changeront."; n = 0 also disables the button just below.
  nombre_->setText(n == 0   ? QString::fromUtf8("Aucune valeur ne changera.")
                   : n == 1 ? QString::fromUtf8("1 valeur changera.")
                            : QString::fromUtf8("%1 valeurs changeront.").arg(n));
  copier_->setEnabled(n > 0);
}

void FenetreCopierValeurs::copier() {
  // The writes are built again rather than kept from the last count, so they match the boxes at
  // the moment of the click.
  document_.appliquer(QString::fromUtf8("Valeurs de %1 copiées dans %2")
                          .arg(platform::VersQString(nomSource_), platform::VersQString(nomCible_)),
                      EcrituresCopie(sorte_, source_, cible_, pagesCochees()));
  accept();
}
