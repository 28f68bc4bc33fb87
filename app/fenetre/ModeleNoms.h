#pragma once
#include <QAbstractListModel>
#include <memory>
#include <string>
#include <vector>

struct EntreeVehicule;  // Sortes.h

// Where ListBox1's rows are read from: a name and whether it is marked, by row, read where the
// vehicles live rather than copied, so a list of any length is filled at once.
class SourceNoms {
 public:
  virtual ~SourceNoms() = default;
  virtual int taille() const = 0;
  virtual const std::string& nom(int ligne) = 0;
  // The row's vehicle, read where the name is: no look-up by name.
  virtual EntreeVehicule entree(int ligne) = 0;
  // Whether the row's vehicle holds changed values, worked out afresh.
  virtual bool marquee(int ligne) = 0;
};

// The names ListBox1 shows. A name becomes text only when the view asks for its row, and the
// mark of a row (a vehicle holding changed values, drawn in the red of a changed value) is
// worked out the first time it is asked for, then kept until the window tells otherwise.
class ModeleNoms : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Shows these rows instead of the present ones (a reset of the model); none for nullptr.
  void remplacer(std::unique_ptr<SourceNoms> source);
  // The bytes of the name in that row, as the catalogue's key holds them.
  const std::string& nom(int ligne) const;
  EntreeVehicule entree(int ligne) const;
  // Every mark is worked out again when next asked for (after many records changed at once).
  void oublierMarques();
  // Marks or unmarks one row; tells the view only when the mark changes.
  void marquer(int ligne, bool marque);
  bool marque(int ligne) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  enum Marque : char { Inconnue, Non, Oui };

  std::unique_ptr<SourceNoms> source_;
  int lignes_ = 0;  // the source's size when it was given
  // One per row; a cache filled by the const readers, hence mutable.
  mutable std::vector<Marque> marques_;
};
