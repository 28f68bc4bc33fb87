#pragma once
#include <QDialog>

class QUndoStack;
class QUndoView;

// "Historique des modifications": every step of the document's stack, the state of the file as
// opened first; a click on a row goes back or forward to it. Non-modal, owned by its parent
// window; the title counts the steps.
class FenetreHistorique : public QDialog {
  Q_OBJECT

 public:
  FenetreHistorique(QUndoStack* pile, QWidget* parent);

 private:
  void titrer();

  QUndoStack* pile_;
  QUndoView* vue_;
};
