#pragma once
#include <QAbstractListModel>
#include <string>
#include <vector>

// The names ListBox1 shows: the keys of one map of the catalogue, copied in the map's byte
// order. A name becomes text only when the view asks for its row, so filling the list costs one
// copy of the keys, however many there are.
class ModeleNoms : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Shows these names instead of the present ones (a reset of the model).
  void remplacer(std::vector<std::string> noms);
  // The bytes of the name in that row, as the catalogue's key holds them.
  const std::string& nom(int ligne) const { return noms_.at(static_cast<std::size_t>(ligne)); }
  // Marked rows (vehicles holding changed values) are drawn in the red of a changed value.
  // `marques` has one entry per row, or is empty for none marked.
  void marquerTout(std::vector<char> marques);
  // Marks or unmarks one row; tells the view only when the mark changes.
  void marquer(int ligne, bool marque);
  bool marque(int ligne) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::string> noms_;
  std::vector<char> marques_;  // one per row
};
