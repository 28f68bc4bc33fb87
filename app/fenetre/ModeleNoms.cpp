/*
 * A list model of vehicle names that reads rows from a replaceable SourceNoms. It also keeps a
 * per-row cache of the red mark, which starts unknown, is computed by the source on the first
 * request and is then kept. The window can update one cached mark with `marquer` or clear them all
 * with `oublierMarques`; either way, only rows whose colour may have changed are reported to the
 * view.
 */
#include "ModeleNoms.h"

#include <QBrush>
#include <stdexcept>

#include "Couleurs.h"
#include "Sortes.h"
#include "Texte.h"

void ModeleNoms::remplacer(std::unique_ptr<SourceNoms> source) {
  beginResetModel();
  source_ = std::move(source);
  // The row count is fixed at reset time, and every later access is checked against it rather than
  // against the source.
  lignes_ = source_ ? source_->taille() : 0;
  marques_.assign(static_cast<std::size_t>(lignes_), Inconnue);
  endResetModel();
}

const std::string& ModeleNoms::nom(int ligne) const {
  // Out-of-range rows throw here, before the source is asked.
  if (ligne < 0 || ligne >= lignes_) throw std::out_of_range("ModeleNoms::nom");
  return source_->nom(ligne);
}

EntreeVehicule ModeleNoms::entree(int ligne) const {
  if (ligne < 0 || ligne >= lignes_) throw std::out_of_range("ModeleNoms::entree");
  return source_->entree(ligne);
}

int ModeleNoms::rowCount(const QModelIndex& parent) const {
  // A flat list: no row has children.
  return parent.isValid() ? 0 : lignes_;
}

void ModeleNoms::oublierMarques() {
  marques_.assign(marques_.size(), Inconnue);
  // The view asks again for the rows it shows, and only for those.
  if (lignes_ > 0) emit dataChanged(index(0), index(lignes_ - 1), {Qt::ForegroundRole});
}

void ModeleNoms::marquer(int ligne, bool marque) {
  if (ligne < 0 || ligne >= lignes_) return;
  Marque& m = marques_[static_cast<std::size_t>(ligne)];
  const Marque nouvelle = marque ? Oui : Non;
  // An unchanged mark sends no signal, which saves a repaint for each edit that leaves the
  // vehicle's state as it was.
  if (m == nouvelle) return;
  m = nouvelle;
  emit dataChanged(index(ligne), index(ligne), {Qt::ForegroundRole});
}

bool ModeleNoms::marque(int ligne) const {
  if (ligne < 0 || ligne >= lignes_) return false;
  Marque& m = marques_[static_cast<std::size_t>(ligne)];
  // The first request for a row asks the source, and the answer is cached until `oublierMarques`
  // or `marquer` changes it.
  if (m == Inconnue) m = source_->marquee(ligne) ? Oui : Non;
  return m == Oui;
}

QVariant ModeleNoms::data(const QModelIndex& index, int role) const {
  // Rows beyond `lignes_` give an empty value rather than the throw from `nom`.
  if (!index.isValid() || index.row() >= lignes_) return {};
  if (role == Qt::DisplayRole) return platform::VersQString(nom(index.row()));
  // No brush for an unmarked row: the view keeps the desktop's own text colour.
  if (role == Qt::ForegroundRole && marque(index.row())) return QBrush(clRed);
  return {};
}
