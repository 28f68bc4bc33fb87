/*
 * Tests of TMorvaneCheckBox bound either to one bit of one hex digit in a flags text or to one bit
 * of an integer. They cover its hex digit rule, what binding shows, how ticks rewrite the bound
 * value and recolour the caption, Ctrl+Z, unbound use and rebinding. Most suites are parameter
 * tables whose rows name their case, and basculer applies a toggle by mouse, Space or code so rows
 * can compare the three.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Aides.h"
#include "Morvanecheckbox.h"

namespace {

QColor texteDe(const TMorvaneCheckBox& b) {
  // Both roles carry the colour: styles draw a check box label with either.
  EXPECT_EQ(couleur(b, QPalette::WindowText), couleur(b, QPalette::ButtonText));
  return couleur(b, QPalette::WindowText);
}

// The three ways a toggle reaches the box: a real click, the Space key, or setChecked from code
// with no input event.
enum class Entree { Souris, Espace, Code };

void basculer(TMorvaneCheckBox& b, Entree e) {
  switch (e) {
    case Entree::Souris:
      QTest::mouseClick(&b, Qt::LeftButton, {}, b.rect().center());
      break;
    case Entree::Espace:
      QTest::keyClick(&b, Qt::Key_Space);
      break;
    case Entree::Code:
      b.setChecked(!b.isChecked());
      break;
  }
}

// A shown box with a caption, so a mouse click lands on it.
std::unique_ptr<TMorvaneCheckBox> nouvelleBoite(QWidget* parent = nullptr) {
  auto b = std::make_unique<TMorvaneCheckBox>(parent);
  b->setText("FLAG_NAME");
  b->resize(b->sizeHint());
  b->show();
  return b;
}

// ---- hex --------------------------------------------------------------------------------

struct Hex {
  char c;
  std::int16_t valeur;
};

class CaseHex : public ::testing::TestWithParam<Hex> {};

TEST_P(CaseHex, FollowsTheDigitRule) {
  EXPECT_EQ(TMorvaneCheckBox::hex(GetParam().c), GetParam().valeur);
}

// Digits count from '0' and letters of either case from 10 at 'A' to 35 at 'Z', so 'g' gives 16,
// beyond one hex digit; the last two rows pin the results for characters below '0'.
INSTANTIATE_TEST_SUITE_P(Rows, CaseHex,
                         ::testing::Values(Hex{'0', 0}, Hex{'9', 9}, Hex{'a', 10}, Hex{'A', 10},
                                           Hex{'f', 15}, Hex{'F', 15}, Hex{'g', 16}, Hex{'Z', 35},
                                           Hex{' ', -55}, Hex{'/', -40}));

// ---- Binding in digit mode ------------------------------------------------------------------

struct LiaisonChiffre {
  const char* nom;
  std::string defaut, courant;
  // position indexes the text from the left, 7 being the last of eight characters, and masque is
  // the bit within that digit; coche and attendue are the tick and colour expected after binding.
  std::int32_t position;
  std::int16_t masque;
  bool coche;
  QColor attendue;
};

class CaseLiaison : public ::testing::TestWithParam<LiaisonChiffre> {};

TEST_P(CaseLiaison, SetsTickFromRecordWithoutWritingAnything) {
  const LiaisonChiffre& l = GetParam();
  auto b = nouvelleBoite();
  // Bound first to a record whose tick and colour are both the opposite of the row's, so that
  // binding the row changes the tick (raising the toggle) and the colour.
  TexteCompact avant = l.coche ? "00000000" : "ffffffff";
  // The default agrees with avant exactly when the row expects red, so the first binding shows the
  // other colour: coche true with clBlack binds "00000000" against "ffffffff", which is red.
  const std::string avantDefaut = (l.attendue == clBlack) == l.coche ? "ffffffff" : "00000000";
  b->init(avantDefaut, &avant, l.position, l.masque);
  ASSERT_NE(b->isChecked(), l.coche);
  ASSERT_NE(texteDe(*b), l.attendue);
  // Copied so the check below can prove that rebinding left the first record's text alone.
  const std::string avantCopie = avant;

  TexteCompact courant = l.courant;
  b->init(l.defaut, &courant, l.position, l.masque);

  // Binding only reads: the text keeps its digits and case, even an upper-case letter that a tick
  // would rewrite in lower case.
  EXPECT_EQ(courant, l.courant);
  EXPECT_EQ(avant, avantCopie);
  EXPECT_EQ(b->isChecked(), l.coche);
  EXPECT_EQ(texteDe(*b), l.attendue);
  EXPECT_TRUE(b->Actif);
  EXPECT_FALSE(b->ModeEntier);
}

// Colour follows whether the digit's bit equals the default's: in UpperCaseBitClear bit 1 of 12 is
// clear in both 'c' and 'C', so black despite the case; Digit2 finds bit 8 set in the default's
// '8' but clear in the current '0', so red.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaseLiaison,
    ::testing::Values(
        LiaisonChiffre{"Digit1Bit1", "00000003", "00000003", 7, 1, true, clBlack},
        LiaisonChiffre{"Digit1Bit4Clear", "00000003", "00000003", 7, 4, false, clBlack},
        LiaisonChiffre{"UpperCaseStays", "0000000C", "0000000C", 7, 8, true, clBlack},
        LiaisonChiffre{"UpperCaseBitClear", "0000000c", "0000000C", 7, 1, false, clBlack},
        LiaisonChiffre{"SetButNotInDefault", "00000000", "0000000C", 7, 4, true, clRed},
        LiaisonChiffre{"ClearButInDefault", "0000000F", "00000000", 7, 2, false, clRed},
        LiaisonChiffre{"Digit6OfStockFlags", "00440080", "00440080", 2, 4, true, clBlack},
        LiaisonChiffre{"Digit8UpperAndLower", "A0000000", "a0000000", 0, 8, true, clBlack},
        LiaisonChiffre{"Digit2", "00000080", "00000000", 6, 8, false, clRed}),
    [](const auto& info) { return std::string(info.param.nom); });

// Positions that are not an index into both texts: 8 past eight characters, 7 into a one-character
// text, or negative.
struct HorsTexte {
  const char* nom;
  std::string defaut, courant;
  std::int32_t position;
};

class CaseHorsTexte : public ::testing::TestWithParam<HorsTexte> {};

TEST_P(CaseHorsTexte, ThrowsAndStaysInactive) {
  const HorsTexte& h = GetParam();
  auto b = nouvelleBoite();
  TexteCompact courant = h.courant;
  EXPECT_THROW(b->init(h.defaut, &courant, h.position, 1), std::out_of_range);
  EXPECT_FALSE(b->Actif);
  // After the throw the box is inactive, so this click must leave courant as it was.
  basculer(*b, Entree::Souris);
  EXPECT_EQ(courant, h.courant);
}

INSTANTIATE_TEST_SUITE_P(Rows, CaseHorsTexte,
                         ::testing::Values(HorsTexte{"PastEnd", "00000003", "00000003", 8},
                                           HorsTexte{"ShortDefault", "3", "00000003", 7},
                                           HorsTexte{"ShortCurrent", "00000003", "3", 7},
                                           HorsTexte{"Negative", "00000003", "00000003", -1}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Ticking in digit mode ----------------------------------------------------------------

struct Boite {
  std::int32_t position;
  std::int16_t masque;
};

struct PasCase {
  std::size_t boite;
  Entree entree;
  std::string texte;  // flags text afterwards
  bool coche;
  QColor attendue;
};

struct ScenarioChiffres {
  const char* nom;
  std::string defaut, courant;
  std::vector<Boite> boites;  // all bound to the same flags text
  std::vector<PasCase> pas;
};

class CaseChiffres : public ::testing::TestWithParam<ScenarioChiffres> {};

TEST_P(CaseChiffres, RewritesOnlyItsBitInLowerCase) {
  const ScenarioChiffres& sc = GetParam();
  TexteCompact courant = sc.courant;
  std::vector<std::unique_ptr<TMorvaneCheckBox>> boites;
  // Every box binds to the same courant, so each write must keep the bits the other boxes own.
  for (const Boite& d : sc.boites) {
    boites.push_back(nouvelleBoite());
    boites.back()->init(sc.defaut, &courant, d.position, d.masque);
  }
  ASSERT_EQ(courant, sc.courant);

  for (std::size_t i = 0; i < sc.pas.size(); ++i) {
    const PasCase& p = sc.pas[i];
    // at() so a row naming a missing box throws instead of reading past the vector.
    TMorvaneCheckBox& b = *boites.at(p.boite);
    basculer(b, p.entree);
    SCOPED_TRACE(testing::Message() << "step " << i);
    EXPECT_EQ(courant, p.texte);
    EXPECT_EQ(b.isChecked(), p.coche);
    EXPECT_EQ(texteDe(b), p.attendue);
  }
}

// AbsOptions: digit 6 goes from '0' to '8' with bit 8, to 10 written 'a' with bit 2, then to '2',
// whose bit 8 matches the default again, hence black. NotAHexDigit shows the arithmetic runs past
// 15: 'g' (16) plus bit 1 becomes 'h' (17). In DigitCUntickRetickFour, 12 minus 4 gives '8', and
// the retick writes 12 as 'c', matching the default 'C'.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaseChiffres,
    ::testing::Values(ScenarioChiffres{"AbsOptions",
                                       "00000003",
                                       "00000003",
                                       {{6, 8}, {6, 2}},
                                       {{0, Entree::Souris, "00000083", true, clRed},
                                        {1, Entree::Espace, "000000a3", true, clRed},
                                        {0, Entree::Souris, "00000023", false, clBlack}}},
                      ScenarioChiffres{"DigitCTickOne",
                                       "0000000C",
                                       "0000000C",
                                       {{7, 1}},
                                       {{0, Entree::Souris, "0000000d", true, clRed}}},
                      ScenarioChiffres{"DigitCUntickRetickFour",
                                       "0000000C",
                                       "0000000C",
                                       {{7, 4}},
                                       {{0, Entree::Souris, "00000008", false, clRed},
                                        {0, Entree::Espace, "0000000c", true, clBlack}}},
                      ScenarioChiffres{"TickFromProgram",
                                       "00000000",
                                       "00000000",
                                       {{0, 8}, {7, 1}},
                                       {{0, Entree::Code, "80000000", true, clRed},
                                        {1, Entree::Code, "80000001", true, clRed},
                                        {0, Entree::Code, "00000001", false, clBlack}}},
                      ScenarioChiffres{"NotAHexDigit",
                                       "0000000g",
                                       "0000000g",
                                       {{7, 1}},
                                       {{0, Entree::Souris, "0000000h", true, clRed},
                                        {0, Entree::Souris, "0000000g", false, clBlack}}},
                      ScenarioChiffres{"PositionCountsFromTheLeft",
                                       "000000001",
                                       "000000001",
                                       {{0, 1}},
                                       {{0, Entree::Espace, "100000001", true, clRed}}}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- Number mode ----------------------------------------------------------------------------

TEST(CaseNombre, SpecialFlagFortyTickAndUntick) {
  // Seven boxes with masks 1 to 64 share one integer; 40 is 8 + 32, so only those two start
  // ticked.
  const std::int32_t defaut = 40;
  std::int32_t courant = 40;
  std::vector<std::unique_ptr<TMorvaneCheckBox>> boites;
  for (std::int32_t masque = 1; masque <= 64; masque *= 2) {
    boites.push_back(nouvelleBoite());
    boites.back()->init(defaut, &courant, masque);
  }
  // Looks a box up by Masque; a mask without a box throws logic_error, which fails the test.
  auto boite = [&](std::int32_t masque) -> TMorvaneCheckBox& {
    for (auto& b : boites)
      if (b->Masque == masque) return *b;
    throw std::logic_error("no box");
  };
  for (auto& b : boites) {
    EXPECT_EQ(b->isChecked(), b->Masque == 8 || b->Masque == 32) << b->Masque;
    EXPECT_EQ(texteDe(*b), clBlack);
    EXPECT_TRUE(b->ModeEntier);
  }
  EXPECT_EQ(courant, 40);

  struct Pas {
    std::int32_t masque;
    Entree entree;
    std::int32_t nombre;
    QColor attendue;
  };
  // 40 minus bit 8 is 32, red; plus bit 4 is 36; bit 4 cleared from code gives 32 with bit 4 at
  // its default, black; bit 8 back gives 40, black.
  const Pas pas[] = {{8, Entree::Souris, 32, clRed},
                     {4, Entree::Espace, 36, clRed},
                     {4, Entree::Code, 32, clBlack},
                     {8, Entree::Souris, 40, clBlack}};
  for (const Pas& p : pas) {
    basculer(boite(p.masque), p.entree);
    EXPECT_EQ(courant, p.nombre) << p.masque;
    EXPECT_EQ(texteDe(boite(p.masque)), p.attendue) << p.masque;
  }
}

// ---- Ctrl+Z ---------------------------------------------------------------------------------

struct Annulation {
  const char* nom;
  // nombre chooses integer or digit binding; fields of the other mode must keep their start
  // values, which the checks on texte and nombre confirm.
  bool nombre;
  std::string defautTexte, courantTexte, texteApres;
  std::int32_t defautNombre, courantNombre, nombreApres;
  std::int32_t position;
  std::int16_t masque;
  bool cliquerAvant;
  Qt::KeyboardModifiers mods;
};

class CaseAnnulation : public ::testing::TestWithParam<Annulation> {};

TEST_P(CaseAnnulation, ReturnsTickAndBitToDefault) {
  const Annulation& a = GetParam();
  auto b = nouvelleBoite();
  TexteCompact texte = a.courantTexte;
  std::int32_t nombre = a.courantNombre;
  if (a.nombre)
    b->init(a.defautNombre, &nombre, a.masque);
  else
    b->init(a.defautTexte, &texte, a.position, a.masque);
  if (a.cliquerAvant) basculer(*b, Entree::Souris);

  QTest::keyClick(b.get(), Qt::Key_Z, a.mods);

  // Undo returns the tick to EtatOrigine and the caption to black in every row.
  EXPECT_EQ(b->isChecked(), b->EtatOrigine);
  EXPECT_EQ(texteDe(*b), clBlack);
  EXPECT_EQ(texte, a.texteApres);
  EXPECT_EQ(nombre, a.nombreApres);
}

const auto Ctrl = Qt::ControlModifier;

// DigitDifferentAtBinding: 'D' is 13 and the default's bit 1 is clear, so undo writes 12 as 'c';
// NumberDifferentAtBinding: 44 is 40 plus bit 4, and undo clears it back to 40.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaseAnnulation,
    ::testing::Values(
        Annulation{"DigitAfterUntick", false, "0000000C", "0000000C", "0000000c", 0, 0, 0, 7, 4,
                   true, Ctrl},
        // At the default the digit is written again, a letter in lower case.
        Annulation{"DigitAtDefault", false, "0000000C", "0000000C", "0000000c", 0, 0, 0, 7, 4,
                   false, Ctrl},
        Annulation{"DigitDifferentAtBinding", false, "00000000", "0000000D", "0000000c", 0, 0, 0, 7,
                   1, false, Ctrl},
        Annulation{"DigitCtrlShift", false, "00000000", "00000000", "00000000", 0, 0, 0, 0, 2, true,
                   Ctrl | Qt::ShiftModifier},
        Annulation{"NumberAfterUntick", true, "", "", "", 40, 40, 40, 0, 8, true, Ctrl},
        Annulation{"NumberAtDefault", true, "", "", "", 40, 40, 40, 0, 8, false, Ctrl},
        Annulation{"NumberDifferentAtBinding", true, "", "", "", 40, 44, 40, 0, 4, false,
                   Ctrl | Qt::AltModifier}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(CaseNonLiee, TicksOnlyTheBoxAndCtrlZClearsIt) {
  auto b = nouvelleBoite();
  const QPalette avant = b->palette();
  b->CoulOrigine = Qt::green;  // any recolouring would show
  b->CoulModif = Qt::green;

  basculer(*b, Entree::Souris);
  EXPECT_TRUE(b->isChecked());
  // ApplyLink and Verifs are called with nothing bound and must write and recolour nothing.
  b->ApplyLink();
  b->Verifs();
  QTest::keyClick(b.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(b->isChecked());
  QTest::keyClick(b.get(), Qt::Key_Z);
  EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(b->palette(), avant);
}

TEST(CaseRelier, RebindingFromNumberToDigitWritesOnlyTheNewRecord) {
  auto b = nouvelleBoite();
  std::int32_t nombre = 0;
  // First bound to an integer with bit 2 clear, then rebound to a text whose last digit has bit 2
  // set, so the box shows ticked.
  b->init(0, &nombre, 2);
  TexteCompact texte = "00000002";
  b->init("00000000", &texte, 7, 2);
  EXPECT_TRUE(b->isChecked());
  EXPECT_EQ(nombre, 0);

  // The click clears the bit in the text only; the integer from the first binding stays 0.
  basculer(*b, Entree::Souris);
  EXPECT_EQ(texte, "00000000");
  EXPECT_EQ(nombre, 0);
}

}  // namespace
