#pragma once
#include <QObject>

class TForm1;

// Opens a handling file dropped anywhere on the window, line edits included, as "&Ouvrir ..."
// opens the file it is given. Only a drop of exactly one local file is taken.
class DepotFichier : public QObject {
 public:
  // Lets the window take drops and watches the application's drag events; `fenetre` must
  // outlive this object.
  explicit DepotFichier(TForm1& fenetre);

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  TForm1& fenetre_;
};
