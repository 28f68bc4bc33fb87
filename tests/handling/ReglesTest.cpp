// The rules about values and lines, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "Regles.h"

namespace {

// A number has an optional sign, digits with at most one point (at least one digit on either side
// of it), and an optional exponent that must have digits. Blanks, commas, hex prefixes, inf, nan
// and suffixes are all refused.
TEST(Regles, ANumberIsWhatTheStockTextWritesAndNothingAround) {
  for (const char* oui : {"1700.0", "-0.15", "5", "+7", ".5", "5.", "2.5e3", "1E-2", "1e+9"})
    EXPECT_TRUE(EstNombreDecimal(oui)) << oui;
  for (const char* non : {"", "-", ".", "1,5", "1.2.3", "e5", "1e", "1e+", " 5", "5 ", "0x10",
                          "inf", "nan", "1f", "--1"})
    EXPECT_FALSE(EstNombreDecimal(non)) << non;
}

// LireNombreDecimal returns true even when the value is out of range, giving ±HUGE_VAL on overflow
// and 0 on underflow, as strtod does.
TEST(Regles, NumbersReadWithAPointWhateverTheLocaleAndOutOfRangeAsStrtod) {
  struct Cas {
    const char* texte;
    double attendu;
  };
  for (const Cas& c : {Cas{"+7", 7.0}, Cas{"-0.15", -0.15}, Cas{"2.5e3", 2500.0},
                       Cas{"1e999", HUGE_VAL}, Cas{"-1e999", -HUGE_VAL}, Cas{"1e-999", 0.0}}) {
    // Starting at -1 means a case that left x untouched would fail, not pass by chance.
    double x = -1;
    ASSERT_TRUE(LireNombreDecimal(c.texte, x)) << c.texte;
    EXPECT_EQ(x, c.attendu) << c.texte;
  }
  // Beyond a float but within a double: the game's reading overflows where ours does not.
  float f = 0;
  // 1e39 is above the largest float (about 3.4e38), so the float overload gives HUGE_VALF and
  // still reports success.
  ASSERT_TRUE(LireNombreDecimal("1e39", f));
  EXPECT_EQ(f, HUGE_VALF);
  // A text that is refused leaves the target unchanged: x stays 3.
  double x = 3;
  EXPECT_FALSE(LireNombreDecimal("1,5", x));
  EXPECT_EQ(x, 3);
}

// MemesValeurs reads both texts in the way the column's form demands before comparing them.
// Decimals compare as floats, integers as integers and flags as hex numbers. Any text that is not
// a number falls back to a byte comparison, except for non-hex flags, where case is ignored.
TEST(Regles, ValuesCompareAsTheGameReadsTheirColumn) {
  using F = FormeValeur;
  struct Cas {
    F forme;
    const char* a;
    const char* b;
    bool memes;
  };
  const Cas cas[] = {
      {F::Decimal, "1500.0", "1500.00", true},
      {F::Decimal, "1500", "1.5e3", true},
      {F::Decimal, "+0.5", ".5", true},
      {F::Decimal, "0", "-0.0", true},
      // Equal as 32-bit floats, not as doubles.
      {F::Decimal, "0.1", "0.100000001", true},
      {F::Decimal, "0.1", "0.1001", false},
      {F::Decimal, "1,5", "1,50", false},  // no numbers: byte for byte
      {F::Decimal, "1,5", "1,5", true},
      {F::Entier, "7", "+007", true},
      {F::Entier, "7", "8", false},
      {F::Entier, "7x", "7", false},
      {F::Flags, "440080", "00440080", true},
      {F::Flags, "A", "0000000a", true},
      {F::Flags, "0", "", true},
      {F::Flags, "000000003", "3", true},  // nine digits: still the same number
      {F::Flags, "440080", "440081", false},
      {F::Flags, "G", "g", true},  // not hexadecimal: compared alike, without regard to case
      {F::Mot, "std", "std", true},
      {F::Mot, "std", "STD", false},
      {F::Mot, "5.0", "5", false},
  };
  // Each pair is checked in both orders, so the comparison must be symmetric.
  for (const Cas& c : cas) {
    EXPECT_EQ(MemesValeurs(c.forme, c.a, c.b), c.memes) << c.a << " / " << c.b;
    EXPECT_EQ(MemesValeurs(c.forme, c.b, c.a), c.memes) << c.b << " / " << c.a;
  }
  // The editor's marks: only flags are read as numbers, since a save writes the bytes.
  EXPECT_TRUE(MemesTextes(F::Flags, "440080", "00440080"));
  // Unlike MemesValeurs, MemesTextes compares decimals byte for byte, so "1500.0" and "1500.00"
  // count as different.
  EXPECT_FALSE(MemesTextes(F::Decimal, "1500.0", "1500.00"));
}

// NormaliserFlags pads on the left with zeros up to eight characters: "440080" has six, so it
// gains two zeros. A longer text such as "123456789" is left as it is.
TEST(Regles, FlagsAreHexadecimalDigitsPaddedToEight) {
  EXPECT_TRUE(EstChiffresHexa("0123456789abcdefABCDEF"));
  EXPECT_FALSE(EstChiffresHexa("12G4"));
  EXPECT_FALSE(EstChiffresHexa("12 4"));
  std::string court = "440080", long_ = "123456789";
  NormaliserFlags(court);
  NormaliserFlags(long_);
  EXPECT_EQ(court, "00440080");
  EXPECT_EQ(long_, "123456789");
}

// Only the first character decides the kind of line. An empty line counts as a comment, and a
// leading blank makes any line a car line. PrefixeLigne gives a special kind's marker followed by
// one blank, and nothing for cars or comments.
TEST(Regles, TheFirstCharacterAloneTellsTheKindOfLine) {
  struct Cas {
    const char* ligne;
    SorteLigne sorte;
    std::string_view prefixe;
  };
  for (const Cas& c :
       {Cas{"; comment", SorteLigne::Commentaire, ""}, Cas{"#x", SorteLigne::Commentaire, ""},
        Cas{"", SorteLigne::Commentaire, ""}, Cas{"! MOUCHE 1", SorteLigne::Moto, "! "},
        Cas{"$ HERON", SorteLigne::Avion, "$ "}, Cas{"% ALIZE", SorteLigne::Bateau, "% "},
        Cas{"^ 3", SorteLigne::AnimGroup, "^ "}, Cas{"BRISE 1", SorteLigne::Voiture, ""},
        Cas{" ! BRISE", SorteLigne::Voiture, ""}}) {
    EXPECT_EQ(SorteDeLigne(c.ligne), c.sorte) << c.ligne;
    EXPECT_EQ(PrefixeLigne(c.sorte), c.prefixe);
  }
}

// Each reason needs a French and an English text that differ from each other and from the generic
// texts, as the SansNom pair shows.
TEST(Regles, EveryReasonHasAFrenchAndAnEnglishText) {
  for (int i = 0; i <= static_cast<int>(RaisonIgnoree::SansLigneVoiture); ++i) {
    const auto raison = static_cast<RaisonIgnoree>(i);
    EXPECT_STRNE(TexteRaison(raison), "ligne ignorée") << i;
    EXPECT_STRNE(TexteRaisonAnglais(raison), "line skipped") << i;
    EXPECT_STRNE(TexteRaison(raison), TexteRaisonAnglais(raison)) << i;
  }
  EXPECT_STREQ(TexteRaison(RaisonIgnoree::SansNom), "nom ou numéro manquant");
  EXPECT_STREQ(TexteRaisonAnglais(RaisonIgnoree::SansNom), "name or number missing");
}

TEST(Regles, EveryColumnStatesItsForm) {
  // Flags and the anim folders are the only text columns that are no decimal numbers.
  const auto formes = [](auto type) {
    using R = typename decltype(type)::type;
    std::string texte;
    const auto noms = NomsDe<R>();
    for (std::size_t i = 0; i < noms.size(); ++i)
      if (FormeColonne<R>(i) != FormeValeur::Decimal)
        texte += std::string(noms[i]) + (FormeColonne<R>(i) == FormeValeur::Flags ? ":F " : ":M ");
    return texte;
  };
  // For cars, only mFlags and hFlags are flag columns; every other car text column is decimal.
  EXPECT_EQ(formes(std::type_identity<CAISSE>()), "mFlags:F hFlags:F ");
  EXPECT_EQ(formes(std::type_identity<MOTO>()), "");
  EXPECT_EQ(formes(std::type_identity<AVION>()), "");
  EXPECT_EQ(formes(std::type_identity<BATEAU>()), "");
  // The anim group's six anim folder columns are plain words; the special vehicles have only
  // decimal columns.
  EXPECT_EQ(formes(std::type_identity<ANIMGROUP>()),
            "Enter1:M Enter2:M Jack1:M Jack2:M Drive1:M Drive2:M ");
  // nomEntier names the single integer column, which lies outside the text columns that are
  // checked above.
  EXPECT_STREQ(ListeChamps<CAISSE>::nomEntier, "m_nAnimGroup");
  EXPECT_STREQ(ListeChamps<ANIMGROUP>::nomEntier, "SpecialFlag");
}

}  // namespace
