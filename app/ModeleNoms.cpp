/*
 * List model over a vector of name bytes with a parallel vector of red marks. A name turns into
 * text only when the view asks for its row, and a change of mark signals only the foreground role.
 */
#include "ModeleNoms.h"

#include <QBrush>

#include "Couleurs.h"
#include "Texte.h"

void ModeleNoms::remplacer(std::vector<std::string> noms) {
  beginResetModel();
  noms_ = std::move(noms);
  // A reset clears every mark and keeps marques_ at one entry per row.
  marques_.assign(noms_.size(), 0);
  endResetModel();
}

int ModeleNoms::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(noms_.size());
}

void ModeleNoms::marquerTout(std::vector<char> marques) {
  // A shorter vector is padded with unmarked rows and a longer one is cut, so an empty vector
  // clears every mark.
  marques.resize(noms_.size(), 0);
  marques_ = std::move(marques);
  if (!noms_.empty()) emit dataChanged(index(0), index(rowCount() - 1), {Qt::ForegroundRole});
}

void ModeleNoms::marquer(int ligne, bool marque) {
  if (ligne < 0 || ligne >= rowCount()) return;
  char& m = marques_[static_cast<std::size_t>(ligne)];
  if ((m != 0) == marque) return;
  m = marque ? 1 : 0;
  emit dataChanged(index(ligne), index(ligne), {Qt::ForegroundRole});
}

bool ModeleNoms::marque(int ligne) const {
  return ligne >= 0 && ligne < rowCount() && marques_[static_cast<std::size_t>(ligne)] != 0;
}

QVariant ModeleNoms::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole)
    return platform::VersQString(noms_[static_cast<std::size_t>(index.row())]);
  // No brush for an unmarked row: the view keeps the desktop's own text colour.
  if (role == Qt::ForegroundRole && marque(index.row())) return QBrush(clRed);
  return {};
}
