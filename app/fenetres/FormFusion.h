#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "Catalogue.h"
#include "Fusion.h"

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

// The conflicts of a merge, one row each (kind, vehicle, field as its page labels it, column,
// the base's value, mine, theirs), with a choice per row between "Le mien" (preselected) and
// "Le leur". "Appliquer" hands the choices to `appliquer` and closes; "Annuler" closes and
// nothing is merged. Typing in the filter hides the rows that do not hold the text.
class FormFusion : public QDialog {
  Q_OBJECT

 public:
  // `catalogue` is mine, where the rows find their fields' labels; `enteteBase` names the base
  // column ("Stock", or "Base" when the base is a file).
  FormFusion(const Catalogue& catalogue, std::vector<Conflit> conflits, const QString& nomFichier,
             const QString& enteteBase, std::function<void(const std::vector<Cote>&)> appliquer,
             QWidget* parent);

  // The side chosen for each conflict, in their order.
  std::vector<Cote> choix() const;
  // Chooses one side on every row, the hidden ones included.
  void choisirTout(Cote cote);

 private:
  void cocher(QTableWidgetItem* item);
  void filtrer(const QString& texte);

  std::vector<Conflit> conflits_;
  std::function<void(const std::vector<Cote>&)> appliquer_;
  QTableWidget* table_;
  QLineEdit* filtre_;
};
