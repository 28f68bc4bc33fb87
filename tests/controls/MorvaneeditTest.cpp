/*
 * Tests the edit field that is bound to a default value and a current value held as TexteCompact.
 * init takes pointers to both, or to one value that then serves as its own reference, and shows
 * the current value. The text is coloured CoulOrigine when it matches the default exactly and
 * CoulModif otherwise. After binding, each keystroke is written back to the current value, and
 * Ctrl+Z with or without Shift or Alt puts the default back. An edit that was never bound only
 * changes its own text and keeps its palette.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "Aides.h"
#include "Morvaneedit.h"
#include "Texte.h"

namespace {

// Reads the Text role of the edit's palette, which is where the field's colour is checked
// throughout.
QColor texteDe(const TMorvaneEdit& e) {
  return couleur(e, QPalette::Text);
}

// ---- Binding with the default and the current value -------------------------------------

struct Liaison {
  // Row name, also used as the gtest parameter suffix.
  const char* nom;
  std::string defaut, courant;
  std::string stocke;  // current value after binding
  QColor attendue;
};

class EditLiaison : public ::testing::TestWithParam<Liaison> {};

TEST_P(EditLiaison, ShowsCurrentValueColoursItAndLeavesThePreviousRecordAlone) {
  const Liaison& l = GetParam();
  TMorvaneEdit edit;
  // A first record, shown in red, so that every row must change the text or the colour.
  const TexteCompact ancienDefaut = "0";
  // This record differs from its default, so binding it makes the text red before the row is
  // bound.
  TexteCompact ancien = "2.5";
  edit.init(&ancienDefaut, &ancien);
  ASSERT_EQ(texteDe(edit), clRed);

  // The row's values are copied into locals because init keeps a pointer to the current value and
  // writes into it.
  TexteCompact defaut = l.defaut, courant = l.courant;
  edit.init(&defaut, &courant);

  // An empty current value is replaced by the default: in EmptyTakesDefault, "" with default
  // "1700.0" stores "1700.0" and shows it black.
  EXPECT_EQ(courant, l.stocke);
  EXPECT_EQ(defaut, l.defaut);
  EXPECT_EQ(edit.text(), platform::VersQString(l.stocke));
  EXPECT_EQ(texteDe(edit), l.attendue);
  // ValOrigine holds the default's text, while Valeur keeps the address of the bound current
  // value.
  EXPECT_EQ(edit.ValOrigine, l.defaut);
  EXPECT_EQ(edit.Valeur, &courant);
  // Rebinding must not write the new text into the record bound before.
  EXPECT_EQ(ancien, "2.5");
}

// The comparison is on exact text, not numbers: default "0.5" with current "0.50" is shown red.
// Rows holding bytes outside ASCII must show and keep them unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditLiaison,
    ::testing::Values(
        Liaison{"Equal", "1700.0", "1700.0", "1700.0", clBlack},
        // Same text as the record shown before: no text change, the colour must still follow.
        Liaison{"EqualSameTextAsBefore", "2.5", "2.5", "2.5", clBlack},
        Liaison{"Different", "1700.0", "1800.0", "1800.0", clRed},
        Liaison{"DifferentSameTextAsBefore", "2.50", "2.5", "2.5", clRed},
        Liaison{"EmptyTakesDefault", "1700.0", "", "1700.0", clBlack},
        Liaison{"EmptyDefaultAndCurrent", "", "", "", clBlack},
        Liaison{"ExactComparisonNoNumbers", "0.5", "0.50", "0.50", clRed},
        Liaison{"AnsiBytesShown", "\xE9t\xE9\x80", "\xE9t\xE9\x80", "\xE9t\xE9\x80", clBlack}),
    [](const auto& info) { return std::string(info.param.nom); });

// With a single pointer the present value becomes the reference, so the field turns black even
// after a red record.
TEST(EditLiaisonSimple, TakesPresentValueAsReference) {
  TMorvaneEdit edit;
  const TexteCompact autreDefaut = "1";
  TexteCompact autre = "9";
  edit.init(&autreDefaut, &autre);
  ASSERT_EQ(texteDe(edit), clRed);

  TexteCompact valeur = "bikestd";
  edit.init(&valeur);
  EXPECT_EQ(edit.text(), "bikestd");
  EXPECT_EQ(edit.ValOrigine, "bikestd");
  EXPECT_EQ(texteDe(edit), clBlack);
  EXPECT_EQ(autre, "9");

  // Typing writes straight through to the bound value, which now differs from the reference and so
  // turns red.
  taper(&edit, "2");
  EXPECT_EQ(valeur, "bikestd2");
  EXPECT_EQ(texteDe(edit), clRed);
}

// ---- What the user does after binding ---------------------------------------------------

enum class Geste { Taper, Vider, Touche };

// One user action and what must hold once it is done.
struct Pas {
  Geste geste;
  QString texte;  // Taper: the characters typed
  // Only read for Touche; Taper and Vider leave it at Key_unknown.
  Qt::Key touche = Qt::Key_unknown;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  std::string stocke;  // current value afterwards, also what the edit must show
  QColor attendue;
};

struct Scenario {
  const char* nom;
  std::string defaut, courant;
  std::vector<Pas> pas;
};

// Each helper fills only the fields its gesture uses, leaving the key unknown and no modifiers
// otherwise.
Pas taperPas(QString t, std::string s, QColor c) {
  return {Geste::Taper, t, {}, {}, s, c};
}
Pas viderPas(std::string s, QColor c) {
  return {Geste::Vider, {}, {}, {}, s, c};
}
Pas touchePas(Qt::Key k, Qt::KeyboardModifiers m, std::string s, QColor c) {
  return {Geste::Touche, {}, k, m, s, c};
}

class EditSaisie : public ::testing::TestWithParam<Scenario> {};

// The default stays untouched through every step, whatever the gesture.
TEST_P(EditSaisie, WritesEveryChangeThroughAndRecolours) {
  const Scenario& sc = GetParam();
  TexteCompact defaut = sc.defaut, courant = sc.courant;
  TMorvaneEdit edit;
  edit.init(&defaut, &courant);

  for (std::size_t i = 0; i < sc.pas.size(); ++i) {
    const Pas& p = sc.pas[i];
    switch (p.geste) {
      case Geste::Taper:
        taper(&edit, p.texte);
        break;
      // Ctrl+A selects everything so the Backspace removes the whole text, leaving an empty
      // current value.
      case Geste::Vider:
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
      case Geste::Touche:
        QTest::keyClick(&edit, p.touche, p.mods);
        break;
    }
    // The trace is made after the action so each expectation below reports the step index on
    // failure.
    SCOPED_TRACE(testing::Message() << "step " << i);
    EXPECT_EQ(courant, p.stocke);
    EXPECT_EQ(edit.text(), platform::VersQString(p.stocke));
    EXPECT_EQ(texteDe(edit), p.attendue);
  }
  EXPECT_EQ(defaut, sc.defaut);
}

const auto Ctrl = Qt::ControlModifier;

// In TextThenDefaultBack the colour follows each keystroke: "1700." is still red, and the next "0"
// gives "1700.0", equal to the default, so black. In CtrlZTwice a second Ctrl+Z keeps the default
// instead of bringing typed text back. Z with no modifier types a letter, and Ctrl with Y or
// Shift+X changes nothing. A typed character is stored as one byte, one with no byte form as '?',
// and the colour compares those stored bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditSaisie,
    ::testing::Values(
        Scenario{"TextThenDefaultBack",
                 "1700.0",
                 "1700.0",
                 {viderPas("", clRed), taperPas("abc", "abc", clRed), viderPas("", clRed),
                  taperPas("1700.", "1700.", clRed), taperPas("0", "1700.0", clBlack)}},
        Scenario{"ClearingStoresEmptyText", "1700.0", "1700.0", {viderPas("", clRed)}},
        Scenario{
            "ClearingToEmptyDefault", "", "", {taperPas("x", "x", clRed), viderPas("", clBlack)}},
        Scenario{
            "CtrlZRestoresDefault",
            "1700.0",
            "1800.0",
            {taperPas("abc", "1800.0abc", clRed), touchePas(Qt::Key_Z, Ctrl, "1700.0", clBlack)}},
        Scenario{"CtrlShiftZRestoresDefault",
                 "1700.0",
                 "1800.0",
                 {touchePas(Qt::Key_Z, Ctrl | Qt::ShiftModifier, "1700.0", clBlack)}},
        Scenario{"CtrlAltZRestoresDefault",
                 "1700.0",
                 "1800.0",
                 {touchePas(Qt::Key_Z, Ctrl | Qt::AltModifier, "1700.0", clBlack)}},
        // Undo after the default is back must not bring the typed text back either.
        Scenario{"CtrlZTwice",
                 "5",
                 "5",
                 {taperPas("0", "50", clRed), touchePas(Qt::Key_Z, Ctrl, "5", clBlack),
                  touchePas(Qt::Key_Z, Ctrl, "5", clBlack)}},
        Scenario{
            "ZAloneIsTyping",
            "std",
            "std",
            {touchePas(Qt::Key_Z, Qt::NoModifier, "stdz", clRed), taperPas("Z", "stdzZ", clRed)}},
        Scenario{"OtherCtrlKeysDoNotUndo",
                 "1.0",
                 "2.0",
                 {touchePas(Qt::Key_Y, Ctrl, "2.0", clRed),
                  touchePas(Qt::Key_X, Ctrl | Qt::ShiftModifier, "2.0", clRed)}},
        Scenario{"TypedTextStoredAsAnsi",
                 "\x80",
                 "a",
                 {viderPas("", clRed), taperPas(QString::fromUtf8("\u20AC"), "\x80", clBlack),
                  taperPas(QString::fromUtf8("\u00E9\u03A9"), "\x80\xE9?", clRed),
                  taperPas("x", "\x80\xE9?x", clRed)}}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Never bound --------------------------------------------------------------------------

TEST(EditNonLiee, KeysAndCallsChangeOnlyTheWidget) {
  // The edit is never given a value, so Valeur stays null throughout.
  TMorvaneEdit edit;
  edit.setText("?");
  QPalette avant = edit.palette();
  edit.CoulOrigine = Qt::green;  // any recolouring would show

  // Ctrl+Z, Annuler and Verifs must leave an unbound edit's text as it was.
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), "?");
  edit.Annuler();
  edit.Verifs();
  EXPECT_EQ(edit.text(), "?");
  taper(&edit, "1");
  EXPECT_EQ(edit.text(), "?1");
  // An unchanged palette proves no recolouring happened despite the green CoulOrigine.
  EXPECT_EQ(edit.palette(), avant);
  EXPECT_EQ(edit.Valeur, nullptr);
}

// The colours are Qt properties, so setProperty returns true and the new colours are the ones
// binding and Ctrl+Z apply.
TEST(EditProprietes, ColoursAreQtPropertiesAndUsed) {
  TMorvaneEdit edit;
  EXPECT_EQ(edit.property("CoulOrigine").value<QColor>(), clBlack);
  EXPECT_EQ(edit.property("CoulModif").value<QColor>(), clRed);
  ASSERT_TRUE(edit.setProperty("CoulModif", QColor(Qt::blue)));
  ASSERT_TRUE(edit.setProperty("CoulOrigine", QColor(Qt::darkGreen)));

  const TexteCompact defaut = "1";
  TexteCompact courant = "2";
  edit.init(&defaut, &courant);
  // "1" and "2" differ, so binding shows the modified colour, here blue.
  EXPECT_EQ(texteDe(edit), QColor(Qt::blue));
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(texteDe(edit), QColor(Qt::darkGreen));
}

}  // namespace
