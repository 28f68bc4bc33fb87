#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "Sortes.h"

class QCheckBox;
class QLabel;
class QPushButton;
class Document;

// "Copier les valeurs de ...": which pages of `source` go into `cible` (every page ticked at
// first), with the number of values the ticked pages would change; "Copier" applies them as one
// step of the document. The entries point into the document's catalogue: the window closes when
// another file is read.
class FenetreCopierValeurs : public QDialog {
  Q_OBJECT

 public:
  FenetreCopierValeurs(QWidget* parent, Document& document, int sorte, EntreeVehicule source,
                       std::string nomSource, EntreeVehicule cible, std::string nomCible);

  // The object names of the pages ticked now.
  std::vector<std::string> pagesCochees() const;

 private:
  void compter();
  void copier();

  Document& document_;
  int sorte_;
  EntreeVehicule source_, cible_;
  std::string nomSource_, nomCible_;
  std::vector<std::pair<QCheckBox*, std::string>> cases_;
  QLabel* nombre_ = nullptr;
  QPushButton* copier_ = nullptr;
};
