#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "Recuperation.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// "Modifications récupérables": every recovery file kept in the state folder, set-aside ones
// included, with its file, date and count of values. One of them is opened (its file opened in
// the main window, which then offers it back), or the selected ones deleted after a question.
// Those a running program holds (this one included) are shown in use and cannot be chosen.
// Non-modal, owned by its parent window; the folder is read again each time it is shown.
class FenetreRecuperables : public QDialog {
  Q_OBJECT

 public:
  // `ouvrir` opens a file (file system bytes) in the main window, as "Ouvrir ..." would.
  FenetreRecuperables(std::function<void(const std::string&)> ouvrir, QWidget* parent);

  // Reads the folder again.
  void actualiser();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ouvrirChoisie();
  void supprimerChoisies();
  void choixChange();
  std::vector<const RecuperationGardee*> choisies() const;

  std::function<void(const std::string&)> ouvrir_;
  std::vector<RecuperationGardee> gardees_;  // in the list's order
  QTreeWidget* liste_;
  QLabel* aucune_;
  QPushButton* boutonOuvrir_;
  QPushButton* boutonSupprimer_;
};
