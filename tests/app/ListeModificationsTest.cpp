// "Liste des modifications": its rows, filter, count, copy, and the jump to a field.
#include <QApplication>
#include <QClipboard>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "ListeModifications.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Textes.h"

namespace {

void Taper(TForm1& f, const char* edit, const char* texte) {
  auto* e = Controle<TMorvaneEdit>(f, edit);
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, texte);
}

// The rows as copied, header line left out.
QStringList Lignes(const FenetreModifications& w) {
  QStringList lignes = w.texteTabule().split('\n', Qt::SkipEmptyParts);
  lignes.removeFirst();
  return lignes;
}

// The table's row showing that vehicle and column.
QModelIndex Ligne(const QTableView& t, const QString& nom, const QString& colonne) {
  const QAbstractItemModel* m = t.model();
  for (int i = 0; i < m->rowCount(); ++i)
    if (m->index(i, 1).data() == nom && m->index(i, 3).data() == colonne) return m->index(i, 2);
  return {};
}

}  // namespace

TEST_F(FenetreTest, ListOfChangesFollowsEditsFiltersCopiesAndJumps) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  ChoisirVehicule(*f, "ALVINE");
  Taper(*f, "EditfMass", "1500");
  Controle<TMorvaneCheckBox>(*f, "ModelFlag11")->click();
  ChoisirType(*f, 1);
  ChoisirVehicule(*f, "FLECHARD");
  Taper(*f, "EditLeanFwdForce", "2");
  Taper(*f, "EditfMass", "99");
  ChoisirGroupe(*f, "CAMION");
  Taper(*f, "EditGetInTime", "3");

  f->ListeModifications1Click();
  auto* w = Controle<FenetreModifications>(*f, "FenetreModifications");
  ASSERT_TRUE(w->isVisible());
  // Vehicles by kind and name, the car line before the kind's own; then anim groups.
  const QStringList attendues = {
      "Voitures\tALVINE\tMasse du véhicule :\tfMass\t1970.0\t1500",
      "Voitures\tALVINE\tFlags véhicule\tmFlags\t00440020\t00440021",
      "Motos\tFLECHARD\tMasse du véhicule :\tfMass\t250.0\t99",
      "Motos\tFLECHARD\tForce d'inclinaison vers l'avant :\tLeanFwdForce\t1.2\t2",
      "Groupe d'animations\tCAMION\tGetInTime\tGetInTime\t0.9\t3",
  };
  EXPECT_EQ(Lignes(*w), attendues);
  EXPECT_EQ(w->windowTitle(), "Liste des modifications (5)");
  EXPECT_TRUE(w->texteTabule().startsWith(
      QString::fromUtf8("Type\tVéhicule\tChamp\tColonne\tPar défaut\tActuelle\n")));

  // It follows a change made while it is open (Ctrl+Z on the group's edit).
  QTest::keyClick(Controle<TMorvaneEdit>(*f, "EditGetInTime"), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->windowTitle(), "Liste des modifications (4)");

  // Typing filters on every column; the copy takes what is shown, in the order shown.
  QTest::keyClicks(Controle<QLineEdit>(*w, "FiltreModifications"), "fmass");
  EXPECT_EQ(w->windowTitle(), "Liste des modifications (2)");
  auto* table = Controle<QTableView>(*w, "TableModifications");
  table->sortByColumn(5, Qt::DescendingOrder);
  QTest::mouseClick(Controle<QPushButton>(*w, "CopierModifications"), Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts).mid(1),
            (QStringList{attendues[2], attendues[0]}));
  Controle<QLineEdit>(*w, "FiltreModifications")->clear();

  // Enter on a row shows it in the main window: kind, vehicle, page and edit.
  const QModelIndex penche = Ligne(*table, "FLECHARD", "LeanFwdForce");
  ASSERT_TRUE(penche.isValid());
  ChoisirType(*f, 0);
  table->setFocus();
  table->setCurrentIndex(penche);
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(f->typeSelectionne(), 1);
  EXPECT_EQ(NomsListe(*f).value(LigneCourante(*f)), "FLECHARD");
  EXPECT_EQ(Controle<QTabWidget>(*f, "PageControl1")->currentWidget()->objectName(),
            "TabSheetMoto");
  EXPECT_EQ(QApplication::focusWidget(), Controle<QWidget>(*f, "EditLeanFwdForce"));

  // A double-click does the same; a car's flags row goes to its flags page.
  const QModelIndex flags = Ligne(*table, "ALVINE", "mFlags");
  ASSERT_TRUE(flags.isValid());
  const QPoint point = table->visualRect(flags).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
  EXPECT_EQ(f->typeSelectionne(), 0);
  EXPECT_EQ(NomsListe(*f).value(LigneCourante(*f)), "ALVINE");
  EXPECT_EQ(Controle<QTabWidget>(*f, "PageControl1")->currentWidget()->objectName(), "TabSheet3");
}
