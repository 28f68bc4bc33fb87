// Marks of changed vehicles and anim groups in ListBox1 and ListGroups.
#include <QBrush>
#include <QComboBox>
#include <QListView>
#include <QListWidget>

#include "Marques.h"
#include "ModeleNoms.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Texte.h"
#include "Unit1.h"

namespace {

void MarquerItem(QListWidgetItem& item, bool marque) {
  // An item without a brush of its own keeps the desktop's text colour.
  const bool dejaMarque = item.data(Qt::ForegroundRole).isValid();
  if (marque == dejaMarque) return;
  item.setData(Qt::ForegroundRole, marque ? QVariant(QBrush(clRed)) : QVariant());
}

}  // namespace

void TForm1::BrancherMarques() {
  // Connected after the controls' own handlers, so the record already holds the new value. The
  // receiver is the window: a benchmark disconnects these to measure a keystroke without marks.
  for (TMorvaneEdit* e : findChildren<TMorvaneEdit*>())
    connect(e, &QLineEdit::textChanged, this, [this] { MarquerCourant(); });
  for (TMorvaneCheckBox* c : findChildren<TMorvaneCheckBox*>())
    connect(c, &QCheckBox::toggled, this, [this] { MarquerCourant(); });
  for (TMorvaneComboBox* c : findChildren<TMorvaneComboBox*>()) {
    // A pick writes on `activated`; Ctrl+Z writes before it moves the index.
    connect(c, &QComboBox::activated, this, [this] { MarquerCourant(); });
    connect(c, &QComboBox::currentIndexChanged, this, [this] { MarquerCourant(); });
  }
}

void TForm1::MarquerTout() {
  NomsVehicules->marquerTout(MarquesSorte(catalogue_, TypeSelectionne));
  for (int i = 0; i < ListGroups->count(); ++i) {
    QListWidgetItem* item = ListGroups->item(i);
    const auto libelle = LabelsInverses.find(platform::DepuisQString(item->text()));
    if (libelle == LabelsInverses.end()) continue;
    const auto groupe = catalogue_.AnimGroups.find(libelle->second);
    MarquerItem(*item, groupe != catalogue_.AnimGroups.end() && Modifie(*groupe->second));
  }
}

void TForm1::MarquerCourant() {
  if (LectureDefauts) return;
  const QModelIndex ligne = ListBox1->currentIndex();
  if (ligne.isValid())
    NomsVehicules->marquer(ligne.row(),
                           VehiculeModifie(TypeSelectionne, EntreesCourantes.at(TypeSelectionne)));
  if (GroupeCourant != catalogue_.AnimGroups.end())
    if (QListWidgetItem* item = ListGroups->currentItem())
      MarquerItem(*item, Modifie(*GroupeCourant->second));
}
