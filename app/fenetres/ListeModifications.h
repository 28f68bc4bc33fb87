#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Tables.h"

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

// One field whose current value differs from its default.
struct Modification {
  int sorte;            // 0 cars, 1 bikes, 2 flying vehicles, 3 boats, 4 anim groups
  std::string nom;      // vehicle name (map key) or anim group label
  QString champ;        // the field's label as its page shows it
  const char* colonne;  // column name
  std::string defaut, courant;
  const char* page;      // object name of the page that shows the field
  const char* controle;  // object name of the field's control
};
constexpr int SorteGroupes = 4;

// Every changed field of the catalogue: vehicles by kind and name, then anim groups; fields in
// column order. Flags texts compare as numbers (MemesTextes, Regles.h).
std::vector<Modification> Modifications(const Catalogue& catalogue);

// The label of column `colonne` of record class `e` as its page shows it (the list of changes and
// the comparison name fields so); the column name when no page shows it.
QString LibelleChamp(Enregistrement e, const char* colonne);

// Where a cell of the catalogue is shown (kind, name, field, page, control), its values left
// empty; nothing when no vehicle or anim group of the catalogue holds that record.
std::optional<Modification> Localiser(const Catalogue& catalogue, const Cellule& cellule);

// The rows of Modifications as a table: kind, vehicle, field, column, default, current.
class ModeleModifications : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  void remplacer(std::vector<Modification> lignes);
  const Modification& ligne(int i) const { return lignes_.at(static_cast<std::size_t>(i)); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

 private:
  std::vector<Modification> lignes_;
};

// "Liste des modifications": sortable, filtered by typing, count in the title, a row shown in
// the main window on double-click or Enter, the visible rows copied as tab-separated text.
// Owned by its parent window; reads the catalogue on each actualiser().
class FenetreModifications : public QDialog {
  Q_OBJECT

 public:
  FenetreModifications(const Catalogue& catalogue, QWidget* parent);
  // Reads the catalogue again (the main window calls it after every change while open).
  void actualiser();
  // The visible rows, sorted and filtered as shown, with a header line; tab-separated.
  QString texteTabule() const;

 signals:
  void montrer(const Modification& m);

 private:
  void titrer();

  const Catalogue& catalogue_;
  ModeleModifications* modele_;
  QSortFilterProxyModel* filtre_;
  QTableView* table_;
  QLineEdit* saisie_;
};
