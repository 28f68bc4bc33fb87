// Marks of changed vehicles and anim groups in ListBox1 and ListGroups.
#include <QBrush>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

#include "Document.h"
#include "Historique.h"
#include "ListeModifications.h"
#include "Marques.h"
#include "ModeleNoms.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Texte.h"
#include "Unit1.h"

namespace {

// Any foreground data counts as a mark, so an item whose state already matches is left untouched.
void MarquerItem(QListWidgetItem& item, bool marque) {
  // An item without a brush of its own keeps the desktop's text colour.
  const bool dejaMarque = item.data(Qt::ForegroundRole).isValid();
  if (marque == dejaMarque) return;
  item.setData(Qt::ForegroundRole, marque ? QVariant(QBrush(clRed)) : QVariant());
}

}  // namespace

// Calls oublierMarques on the names model, then sets the mark of each ListGroups item from Modifie
// on its anim group.
void TForm1::MarquerTout() {
  NomsVehicules->oublierMarques();
  for (int i = 0; i < ListGroups->count(); ++i) {
    QListWidgetItem* item = ListGroups->item(i);
    const auto numero = NumeroGroupe(*item);
    // An item that gives no group number keeps its current mark.
    if (!numero) continue;
    const auto& groupes = catalogue().AnimGroups;
    const auto groupe = groupes.find(*numero);
    // A number no longer in AnimGroups unmarks the item instead of reading past the end.
    MarquerItem(*item, groupe != groupes.end() && Modifie(*groupe->second));
  }
  // A hidden list of changes is not refreshed here; ListeModifications1Click refreshes it before
  // showing it again.
  if (Modifications1 && Modifications1->isVisible()) Modifications1->actualiser();
}

// Created on the first click and owned by this window. Later clicks refresh it first, since marks
// may have changed while it was hidden.
void TForm1::ListeModifications1Click() {
  if (!Modifications1) {
    Modifications1 = new FenetreModifications(catalogue(), this);
    connect(Modifications1, &FenetreModifications::montrer, this,
            [this](const Modification& m) { MontrerModification(m); });
  } else {
    Modifications1->actualiser();
  }
  Modifications1->show();
  Modifications1->raise();
  Modifications1->activateWindow();
}

// Created on the first call over the document's pile and reused after; raise and activateWindow
// bring it to the front.
void TForm1::Historique1Click() {
  if (!Historique1) Historique1 = new FenetreHistorique(document_->pile(), this);
  Historique1->show();
  Historique1->raise();
  Historique1->activateWindow();
}

// Selects the item or row named by m, then shows its page and control. When the name is not found,
// it returns before MontrerChamp.
void TForm1::MontrerModification(Modification m) {
  if (m.sorte == SorteGroupes) {
    const auto trouves = ListGroups->findItems(platform::VersQString(m.nom), Qt::MatchExactly);
    if (trouves.isEmpty()) return;
    ListGroups->setCurrentItem(trouves.front());
    ListGroupsClick();
  } else {
    if (m.sorte != selection_.sorte) {
      // The kind's number is the index of its top-level node in TreeView1.
      QTreeWidgetItem* noeud = TreeView1->topLevelItem(m.sorte);
      {
        // The tree's signals stay blocked while its current item changes; TreeView1Change then
        // runs once, directly.
        const QSignalBlocker bloque(TreeView1);
        TreeView1->setCurrentItem(noeud);
      }
      TreeView1Change(noeud);
    }
    // Linear search that stops at the first match, so with a duplicate name the first row wins.
    int ligne = -1;
    for (int i = 0; i < NomsVehicules->rowCount() && ligne < 0; ++i)
      if (NomsVehicules->nom(i) == m.nom) ligne = i;
    if (ligne < 0) return;
    ListBox1->setCurrentIndex(NomsVehicules->index(ligne));
    ListBox1->scrollTo(NomsVehicules->index(ligne));
    // Called directly, after selecting and scrolling, so the pages load the chosen vehicle.
    ListBox1Click();
  }
  MontrerChamp(m.page, m.controle);
}

// A null page or control skips that step, and a name with no matching child is ignored.
void TForm1::MontrerChamp(const char* page, const char* controle) {
  if (page)
    if (auto* onglet = PageControl1->findChild<QWidget*>(page)) PageControl1->setCurrentWidget(onglet);
  activateWindow();
  if (controle)
    if (auto* champ = findChild<QWidget*>(controle)) champ->setFocus();
}

void TForm1::MarquerCourant() {
  // Nothing is marked while LectureDefauts is set.
  if (LectureDefauts) return;
  const QModelIndex ligne = ListBox1->currentIndex();
  if (ligne.isValid())
    NomsVehicules->marquer(ligne.row(),
                           VehiculeModifie(selection_.sorte, selection_.courante()));
  // The group's item is marked only when a group is selected and ListGroups has a current item.
  if (selection_.groupe)
    if (QListWidgetItem* item = ListGroups->currentItem())
      MarquerItem(*item, Modifie(*selection_.groupe));
  if (Modifications1 && Modifications1->isVisible()) Modifications1->actualiser();
}
