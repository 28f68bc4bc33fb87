#include "ModeleNoms.h"

#include "Texte.h"

void ModeleNoms::remplacer(std::vector<std::string> noms) {
  beginResetModel();
  noms_ = std::move(noms);
  endResetModel();
}

int ModeleNoms::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(noms_.size());
}

QVariant ModeleNoms::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  return platform::VersQString(noms_[static_cast<std::size_t>(index.row())]);
}
