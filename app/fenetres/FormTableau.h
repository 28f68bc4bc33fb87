#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "Changement.h"
#include "ModeleTableau.h"

class Document;
class FenetreGraphique;
class PlagesStock;
class QMenu;
class QTabWidget;
class QTableView;

// "Tableau": the whole file, one tab per kind, every vehicle by every column, sorted by a click
// on a column's header and filtered by name. Cells edit in place; the selected cells can be
// multiplied, added to, set or put back to their stock values, copied and pasted as
// tab-separated text, each as one step of the document. Non-modal, owned by its parent window.
class FormTableau : public QWidget {
  Q_OBJECT

 public:
  FormTableau(Document& document, const PlagesStock* plages, QWidget* parent);
  ~FormTableau() override;

  // Asks for the factor, term or value; nullopt when cancelled. A QInputDialog unless replaced.
  std::function<std::optional<QString>(const QString& titre, const QString& libelle)> demander;

  ModeleTableau* modele(int sorte) const { return modeles_[static_cast<std::size_t>(sorte)]; }
  FiltreTableau* filtre(int sorte) const { return filtres_[static_cast<std::size_t>(sorte)]; }
  QTableView* table(int sorte) const { return tables_[static_cast<std::size_t>(sorte)]; }
  int sorteCourante() const;

  // The record the main window shows for that tab (vehicle kind or anim groups), or null; its bar
  // is the highlighted one in the charts. Nothing is highlighted unless set.
  std::function<const MorvaneStruct*(int sorte)> montre;

  // The menu of a column's header; its "Graphique de la colonne" is enabled for numeric columns.
  QMenu* menuColonne(int sorte, int colonne);
  // The chart of a numeric column of a tab (the one already open, raised), or null.
  FenetreGraphique* ouvrirGraphique(int sorte, int colonne);
  // The main window shows another vehicle or anim group: the charts move their highlight.
  void suivreChoix();

  // The commands of the selected cells' menu, on the current tab.
  void operer(Operation operation);
  void copier();
  void coller();

 signals:
  // A vehicle's name or an anim group's was double-clicked.
  void montrer(const Cellule& cellule);

 private:
  std::vector<std::pair<int, int>> cellulesChoisies() const;
  void refuser(const QString& raison);
  // Sizes a tab's columns to their contents, once.
  void dimensionner(int sorte);

  struct Graphique {
    int sorte;
    int colonne;
    FenetreGraphique* fenetre;
  };

  QTabWidget* onglets_;
  std::vector<Graphique> graphiques_;
  std::array<ModeleTableau*, OngletsTableau> modeles_{};
  std::array<FiltreTableau*, OngletsTableau> filtres_{};
  std::array<QTableView*, OngletsTableau> tables_{};
  std::array<bool, OngletsTableau> dimensionnes_{};
};
