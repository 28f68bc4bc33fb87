// Undo and redo of the document's steps, from the Edition menu and its keys.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QUndoStack>
#include <QUndoView>
#include <functional>

#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "Morvaneedit.h"
#include "Textes.h"

namespace {

// Gives the window's undo stack, found by its object name, so the tests can read its count, index
// and clean state and call undo and redo on it directly, without going through the menu actions.
QUndoStack& Pile(const TForm1& f) {
  return *Controle<QUndoStack>(f, "PileModifications");
}

// Unlike a select-all-then-type helper, end(false) puts the cursor after the current text without
// selecting it, so the keys are appended: the stock "1970.0" plus "1" becomes "1970.01". The field
// is never emptied first.
void Taper(TForm1& f, const char* edit, const char* texte) {
  auto* e = Controle<TMorvaneEdit>(f, edit);
  e->setFocus();
  e->end(false);
  QTest::keyClicks(e, texte);
}

// Whether any vehicle of the list shown or any anim group is drawn as changed.
bool UnChangementMarque(const TForm1& f) {
  // A row counts as marked when its model gives any foreground role at all; plain rows give none.
  const QAbstractItemModel* m = Controle<QListView>(f, "ListBox1")->model();
  for (int i = 0; i < m->rowCount(); ++i)
    if (m->index(i, 0).data(Qt::ForegroundRole).isValid()) return true;
  const auto* groupes = Controle<QListWidget>(f, "ListGroups");
  for (int i = 0; i < groupes->count(); ++i)
    if (groupes->item(i)->data(Qt::ForegroundRole).isValid()) return true;
  return false;
}

// One parametrised case. nom names the test instance, pas is the exact number of entries faire
// must push onto the undo stack, and faire acts on the window and may queue answers for the
// confirmation dialogs it opens.
struct Etape {
  const char* nom;
  int pas;  // steps it makes
  std::function<void(TForm1&, std::deque<platform::Reponse>&)> faire;

  // Lets the test runner print a failing parameter by its name.
  friend void PrintTo(const Etape& e, std::ostream* os) { *os << e.nom; }
};

// FenetreTest supplies the window helpers and the reponses and messages queues; WithParamInterface
// supplies the Etape.
class Etapes : public FenetreTest, public ::testing::WithParamInterface<Etape> {};

}  // namespace

TEST_P(Etapes, UndoGivesBackTheSaveBeforeAndRedoTheSaveAfter) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  // Type 1 is the bike list.
  ChoisirType(*f, 1);  // a bike: its reset takes its car line too
  // The catalogue written out just after opening, the state that a full undo must give back.
  const std::string ouvert = Ecrit(f->catalogue());
  // Something changed before, so that a reset has something to take back.
  Taper(*f, "EditfMass", "1");
  Taper(*f, "EditMaxLean", "2");
  ChoisirPage(*f, "TabSheetAnimGroup");
  // The third group of the list, so that a group already differs before the step.
  ChoisirGroupe(*f, Controle<QListWidget>(*f, "ListGroups")->item(2)->text());
  Taper(*f, "EditGetInTime", "3");
  ChoisirPage(*f, "TabSheetGeneral");
  QUndoStack& pile = Pile(*f);
  // Counted after the earlier typing, so the assertion below checks only the entries this step
  // adds.
  const int avantPas = pile.count();
  const std::string avant = Ecrit(f->catalogue());
  GetParam().faire(*f, reponses);
  // An ASSERT because the loops below trigger the actions exactly pas times.
  ASSERT_EQ(pile.count(), avantPas + GetParam().pas);
  const std::string apres = Ecrit(f->catalogue());
  ASSERT_NE(apres, avant);
  // Each trigger of the menu action undoes one entry, so pas triggers take back the whole step.
  for (int i = 0; i < GetParam().pas; ++i) Controle<QAction>(*f, "Defaire1")->trigger();
  EXPECT_EQ(Ecrit(f->catalogue()), avant);
  for (int i = 0; i < GetParam().pas; ++i) Controle<QAction>(*f, "Refaire1")->trigger();
  EXPECT_EQ(Ecrit(f->catalogue()), apres);
  // All the way back: nothing unsaved, nothing marked.
  while (pile.canUndo()) pile.undo();
  EXPECT_EQ(Ecrit(f->catalogue()), ouvert);
  // The bottom of the stack is the clean state as opened, so nothing counts as unsaved there.
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  EXPECT_FALSE(UnChangementMarque(*f));
  while (pile.canRedo()) pile.redo();
  EXPECT_EQ(Ecrit(f->catalogue()), apres);
  // After a reset of everything nothing differs from the file as opened.
  EXPECT_EQ(f->modificationsNonEnregistrees(), apres != ouvert);
  EXPECT_EQ(UnChangementMarque(*f), apres != ouvert);
}

INSTANTIATE_TEST_SUITE_P(
    Historique, Etapes,
    ::testing::Values(
        Etape{"Typing", 1, [](TForm1& f, auto&) { Taper(f, "EditfDragMult", "45"); }},
        Etape{"TwoRunsInTwoFields", 2,
              [](TForm1& f, auto&) {
                // Each of the two fields gets its own entry on the stack, which is why this case
                // expects pas 2.
                Taper(f, "EditfDragMult", "4");
                Taper(f, "EditfV", "5");
              }},
        Etape{"Tick", 1,
              [](TForm1& f, auto&) { Controle<TMorvaneCheckBox>(f, "ModelFlag11")->click(); }},
        Etape{"Pick", 1,
              [](TForm1& f, auto&) {
                auto* combo = Controle<TMorvaneComboBox>(f, "ComboAnimationGroupCaisse");
                combo->setFocus();
                // Down moves the combo to its next item, a single recorded pick.
                QTest::keyClick(combo, Qt::Key_Down);
              }},
        Etape{"CtrlZInAField", 1,
              [](TForm1& f, auto&) {
                // EditfMass was already typed in. Its Ctrl+Z is expected to push one new entry
                // rather than pop one off the stack.
                QTest::keyClick(Controle<TMorvaneEdit>(f, "EditfMass"), Qt::Key_Z,
                                Qt::ControlModifier);
              }},
        Etape{"ResetOfAVehicle", 1,
              [](TForm1& f, auto& reponses) {
                reponses.push_back(platform::Reponse::Oui);
                // The queued Oui answers the confirmation that this reset asks for.
                f.Annuler1Click();
              }},
        Etape{"ResetOfAnAnimGroup", 1,
              [](TForm1& f, auto& reponses) {
                // The same reset called with the anim group page current, where the reset is
                // expected to act on the group.
                Controle<QTabWidget>(f, "PageControl1")
                    ->setCurrentWidget(Controle(f, "TabSheetAnimGroup"));
                reponses.push_back(platform::Reponse::Oui);
                f.Annuler1Click();
              }},
        Etape{"ResetOfEverything", 1,
              [](TForm1& f, auto& reponses) {
                reponses.push_back(platform::Reponse::Oui);
                f.Toutrinitialiser1Click();
              }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(FenetreTest, TheMenuKeysUndoAndRedoFromABoundEditAndItemsNameTheStep) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  auto* defaire = Controle<QAction>(*f, "Defaire1");
  auto* refaire = Controle<QAction>(*f, "Refaire1");
  // The empty stack leaves the action disabled and its text bare.
  EXPECT_EQ(defaire->text(), QString::fromUtf8("Défaire"));
  EXPECT_FALSE(defaire->isEnabled());
  EXPECT_EQ(refaire->text(), "Refaire");
  // The first vehicle of the list is the one shown, and the undo text names it.
  const std::string nom = NomsListe(*f).front().toStdString();
  auto* masse = Controle<TMorvaneEdit>(*f, "EditfMass");
  const QString stock = masse->text();
  Taper(*f, "EditfMass", "7");
  auto* trainee = Controle<TMorvaneEdit>(*f, "EditfDragMult");
  Taper(*f, "EditfDragMult", "8");
  EXPECT_EQ(defaire->text().toStdString(), "Défaire : fDragMult de " + nom);
  // Alt+Backspace in the edit: the menu's undo, never the edit's own.
  QTest::keyClick(trainee, Qt::Key_Backspace, Qt::AltModifier);
  // The first press undoes fDragMult and the second undoes fMass. The second is sent to whichever
  // widget holds the focus once the first undo has run.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(masse->text(), stock);
  // With both steps undone, redo offers the older one, fMass.
  EXPECT_EQ(refaire->text().toStdString(), "Refaire : fMass de " + nom);
  // Nothing left to undo: the key does nothing at all, the edit's own undo included.
  QTest::keyClick(masse, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(masse->text(), stock);
  // Ctrl+Y redoes fMass, so the "7" comes back after the stock text.
  QTest::keyClick(masse, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(masse->text(), stock + "7");
  EXPECT_EQ(QApplication::focusWidget(), masse);  // the redo shows its field
  // Alt+Shift+Backspace redoes the next entry, fDragMult, so its "8" comes back.
  QTest::keyClick(masse, Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(trainee->text().endsWith("8"), true);
}

TEST_F(FenetreTest, UndoingBackToTheSavedStateLeavesNothingToAskOnQuit) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(*f, "EditfMass", "1");
  Taper(*f, "EditfDragMult", "2");
  // The save makes the current stack index the clean one.
  f->Sauvegarder1Click();
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  Taper(*f, "EditfV", "3");
  QUndoStack& pile = Pile(*f);
  // This takes back only the EditfV typing, which returns the stack to the saved index.
  pile.undo();
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  EXPECT_TRUE(pile.isClean());
  // Cleared so that the size check below counts only the question asked on quit.
  messages.clear();
  pile.undo();
  EXPECT_TRUE(f->modificationsNonEnregistrees());
  EXPECT_FALSE(pile.isClean());
  // Annuler on the quit question keeps the window open, after exactly one message.
  reponses = {platform::Reponse::Annuler};
  EXPECT_FALSE(f->close());
  ASSERT_EQ(messages.size(), 1u);
  // Back at the clean index, close goes through without asking.
  pile.redo();
  messages.clear();
  EXPECT_TRUE(f->close());
  EXPECT_TRUE(messages.empty());
}

TEST_F(FenetreTest, TheHistoryWindowListsTheStepsAndGoesBackToAClickedOne) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  Taper(*f, "EditfMass", "1");
  Taper(*f, "EditfDragMult", "2");
  f->Historique1Click();
  auto* fenetre = Controle<QDialog>(*f, "FormHistorique");
  EXPECT_TRUE(fenetre->isVisible());
  EXPECT_FALSE(fenetre->isModal());
  // The caption carries the count of steps, 2 here.
  EXPECT_TRUE(fenetre->windowTitle().contains("2"));
  auto* vue = Controle<QUndoView>(*fenetre, "VueHistorique");
  // One row for the state as opened plus one for each of the two steps.
  ASSERT_EQ(vue->model()->rowCount(), 3);
  EXPECT_EQ(vue->model()->index(0, 0).data().toString(), QString::fromUtf8("<état du fichier ouvert>"));
  // Picking the first row undoes the stack down to index 0.
  vue->setCurrentIndex(vue->model()->index(0, 0));
  EXPECT_EQ(Pile(*f).index(), 0);
  EXPECT_FALSE(f->modificationsNonEnregistrees());
}

TEST_F(FenetreTest, TheCaptionMarksUnsavedChangesAsTheQuitGuardSeesThem) {
  InstallerJeu(TexteStock());
  auto f = Demarrer();
  const QString titre = f->windowTitle();
  ASSERT_FALSE(titre.endsWith(" *"));
  const auto marque = [&] {
    // A fixed wait of 80 ms before each read of the caption, which is updated only after a burst
    // of steps.
    QTest::qWait(80);  // the mark follows a burst of steps
    return f->windowTitle() == titre + " *";
  };
  Taper(*f, "EditfMass", "1");
  EXPECT_TRUE(marque());
  EXPECT_TRUE(f->isWindowModified());
  Pile(*f).undo();
  EXPECT_FALSE(marque());
  EXPECT_EQ(f->windowTitle(), titre);
  Controle<TMorvaneCheckBox>(*f, "ModelFlag11")->click();
  EXPECT_TRUE(marque());
  f->Sauvegarder1Click();
  EXPECT_FALSE(marque());
  EXPECT_FALSE(f->modificationsNonEnregistrees());
  // The save fixed the clean index above the checkbox step, so undoing it leaves the state
  // unsaved.
  Pile(*f).undo();  // back before the save: unsaved again
  EXPECT_TRUE(marque());
  EXPECT_TRUE(f->modificationsNonEnregistrees());
}
