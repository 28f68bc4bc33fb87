/*
 * Shows the document's undo stack as a clickable list in a non-modal dialog and keeps the step
 * count in the title up to date.
 */
#include "Historique.h"

#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

FenetreHistorique::FenetreHistorique(QUndoStack* pile, QWidget* parent)
    : QDialog(parent), pile_(pile), vue_(new QUndoView(pile, this)) {
  setObjectName("FormHistorique");
  setModal(false);
  vue_->setObjectName("VueHistorique");
  vue_->setEmptyLabel(QString::fromUtf8("<état du fichier ouvert>"));
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(vue_);
  resize(360, 420);
  // count() keeps undone steps until the next push, so undo and redo leave the count as it was.
  connect(pile_, &QUndoStack::indexChanged, this, [this] { titrer(); });
  titrer();
}

void FenetreHistorique::titrer() {
  const int n = pile_->count();
  setWindowTitle(QString::fromUtf8("Historique des modifications (%1 étape%2)")
                     .arg(n)
                     .arg(n > 1 ? "s" : ""));
}
