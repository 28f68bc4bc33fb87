// The document between the window and the records: one step per user change, none for showing.
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QUndoStack>
#include <sstream>

#include "Document.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Textes.h"

namespace {

// Looks the undo stack up among the window's children and throws when there is none, so a window
// without one fails the test at once instead of handing back a null reference.
QUndoStack& Pile(const TForm1& f) {
  auto* pile = f.findChild<QUndoStack*>();
  if (!pile) throw std::runtime_error("no undo stack");
  return *pile;
}

// Splits a line on whitespace, so runs of spaces count as one separator and an empty or blank line
// gives no tokens.
std::vector<std::string> Jetons(const std::string& ligne) {
  std::istringstream flux(ligne);
  std::vector<std::string> jetons;
  for (std::string j; flux >> j;) jetons.push_back(j);
  return jetons;
}

// Two saves differ only where a flags value was padded to eight digits.
::testing::AssertionResult SeulementFlagsComplets(const std::string& avant,
                                                  const std::string& apres) {
  // Walks both saves line by line; equal lines pass, and a differing line must keep its token
  // count and may differ only in tokens that the before text has shorter than eight characters.
  std::istringstream a(avant), b(apres);
  std::string la, lb;
  int numero = 0;
  while (std::getline(a, la)) {
    ++numero;
    if (!std::getline(b, lb)) return ::testing::AssertionFailure() << "fewer lines after";
    if (la == lb) continue;
    const auto ja = Jetons(la), jb = Jetons(lb);
    if (ja.size() != jb.size()) return ::testing::AssertionFailure() << "line " << numero;
    // A token passes only if zero-padding it on the left to eight characters gives the after
    // token: "20004A" against "0020004A" passes, while an eight-character token that changed, or
    // "20004B" against "0020004A", fails.
    for (std::size_t i = 0; i < ja.size(); ++i)
      if (ja[i] != jb[i] && (ja[i].size() >= 8 || std::string(8 - ja[i].size(), '0') + ja[i] != jb[i]))
        return ::testing::AssertionFailure() << "line " << numero << ": " << ja[i] << " / " << jb[i];
  }
  // Once the before text runs out, any line still left in the after text is a failure.
  if (std::getline(b, lb)) return ::testing::AssertionFailure() << "more lines after";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(FenetreTest, EveryBoundControlMakesOneStepAndUndoingThemAllGivesTheSameSave) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  QUndoStack& pile = Pile(*f);
  // Bikes show the car pages and their own: every bound control of a vehicle is there.
  ChoisirType(*f, 1);
  const std::string avant = Ecrit(f->catalogue());
  int attendu = 0;
  // Each action that should add exactly one undo step raises the expected count, and the stack
  // must then hold exactly that many; the message names the action and the control.
  const auto unPas = [&](QWidget* controle, const char* quoi) {
    ++attendu;
    EXPECT_EQ(pile.count(), attendu) << quoi << " " << controle->objectName().toStdString();
  };
  for (const char* page : {"TabSheetGeneral", "TabSheetSuspensions", "TabSheetMoto"}) {
    ChoisirPage(*f, page);
    for (TMorvaneEdit* e : PageCourante(*f)->findChildren<TMorvaneEdit*>()) {
      e->setFocus();
      e->end(false);
      QTest::keyClicks(e, "12");  // two keystrokes, one step
      unPas(e, "typing in");
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);  // the field's stock value
      // Ctrl+Z in the field counts as its own step, and the typing after it must start a new step
      // instead of joining the first run.
      unPas(e, "Ctrl+Z in");
      QTest::keyClicks(e, "3");
      unPas(e, "typing again in");
    }
  }
  for (const char* page : {"TabSheet3", "TabSheet4"}) {
    ChoisirPage(*f, page);
    for (TMorvaneCheckBox* c : PageCourante(*f)->findChildren<TMorvaneCheckBox*>()) {
      c->click();
      unPas(c, "tick of");
    }
  }
  ChoisirPage(*f, "TabSheetGeneral");
  auto* combo = Controle<TMorvaneComboBox>(*f, "ComboAnimationGroupCaisse");
  combo->setFocus();
  // Moves down unless the combo already shows its last entry, then up, so the pick always changes
  // the index and makes a step.
  QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
  unPas(combo, "pick in");
  ChoisirPage(*f, "TabSheetAnimGroup");
  // The anim-group page needs a group shown for its controls to be bound; this takes the second
  // listed group.
  ChoisirGroupe(*f, Controle<QListWidget>(*f, "ListGroups")->item(1)->text());
  for (TMorvaneEdit* e : PageCourante(*f)->findChildren<TMorvaneEdit*>()) {
    e->setFocus();
    e->end(false);
    QTest::keyClicks(e, "4");
    unPas(e, "typing in");
  }
  for (TMorvaneCheckBox* c : PageCourante(*f)->findChildren<TMorvaneCheckBox*>()) {
    c->click();
    unPas(c, "tick of");
  }
  // More than 200 steps shows the loops really found and drove the controls rather than passing on
  // empty pages.
  EXPECT_GT(attendu, 200);
  EXPECT_NE(Ecrit(f->catalogue()), avant);
  while (pile.canUndo()) pile.undo();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  while (pile.canRedo()) pile.redo();
  EXPECT_TRUE(f->modificationsNonEnregistrees());
}

// Showing each vehicle of the four kinds and each anim group only binds data for display, so no
// undo step and no unsaved state may appear.
TEST_F(FenetreTest, ShowingEveryVehicleMakesNoStepAndOnlyPadsFlags) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const std::string avant = Ecrit(f->catalogue());
  for (int type = 0; type < 4; ++type) {
    ChoisirType(*f, type);
    for (const QString& nom : NomsListe(*f)) ChoisirVehicule(*f, nom.toStdString());
  }
  ChoisirPage(*f, "TabSheetAnimGroup");
  auto* groupes = Controle<QListWidget>(*f, "ListGroups");
  for (int i = 0; i < groupes->count(); ++i) ChoisirGroupe(*f, groupes->item(i)->text());
  EXPECT_EQ(Pile(*f).count(), 0);
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  const std::string apres = Ecrit(f->catalogue());
  EXPECT_NE(apres, avant);  // the stock text holds short flags
  EXPECT_TRUE(SeulementFlagsComplets(avant, apres));
}

// The focus moves from mass to drag and back, so three runs of typing give three steps and not
// two, although mass is typed into twice.
TEST_F(FenetreTest, ARunOfTypingEndsWhenTheFocusLeavesTheField) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  auto* masse = Controle<TMorvaneEdit>(*f, "EditfMass");
  auto* trainee = Controle<TMorvaneEdit>(*f, "EditfDragMult");
  for (TMorvaneEdit* e : {masse, trainee, masse}) {
    e->setFocus();
    e->end(false);
    QTest::keyClicks(e, "5");
  }
  QUndoStack& pile = Pile(*f);
  ASSERT_EQ(pile.count(), 3);
  // A step's text names the field and the vehicle shown, here the first listed car.
  EXPECT_EQ(pile.text(0).toStdString(), "fMass de " + NomsListe(*f).front().toStdString());
  // Undo removes only the last mass run, so the field and the record keep the first run's appended
  // "5" on top of the stock value.
  pile.undo();
  EXPECT_EQ(masse->text().toStdString(), f->caisseAffichee()->fMass.valeur);
  EXPECT_EQ(f->caisseAffichee()->fMass.valeur, f->caisseAffichee()->fMass.origine + "5");
}
