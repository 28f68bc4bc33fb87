// The three-way merge: a table of cases over the small catalogue, the undo of its application,
// and properties over generated files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Aides.h"
#include "Fusion.h"
#include "HandlingWriter.h"

namespace {

// The fixture is read once and shared by every test in the file.
const std::string& Stock() {
  static const std::string stock = Fixture("petit.dat");
  return stock;
}

// BRISE's car line with some values replaced ("mFlags=0"), under another name if given.
std::string Brise(std::vector<std::pair<std::string, std::string>> valeurs,
                  const std::string& nom = "BRISE") {
  std::istringstream lignes(Stock());
  std::string ligne;
  // This skips ahead to BRISE's tab-separated line in the fixture.
  while (std::getline(lignes, ligne) && !ligne.starts_with("BRISE\t")) {
  }
  std::istringstream jetons(ligne);
  std::vector<std::string> v;
  for (std::string j; jetons >> j;) v.push_back(j);
  const auto noms = NomsDe<CAISSE>();
  for (const auto& [colonne, valeur] : valeurs) {
    // Past the text columns: m_nAnimGroup. +1: the name.
    const auto i = std::find(noms.begin(), noms.end(), colonne) - noms.begin();
    // The column's position in NomsDe<CAISSE> gives the token's index.
    v[static_cast<std::size_t>(i) + 1] = valeur;
  }
  // The name is set last, so a renamed copy keeps every one of BRISE's values.
  v[0] = nom;
  std::string texte;
  for (const std::string& j : v) texte += j + "\t";
  // Tokens are joined with tabs, and the final tab becomes the line end. For example,
  // Brise({{"fMass", "1500.0"}}) gives BRISE's full line with only its mass token replaced.
  texte.back() = '\n';
  return texte;
}

// Fifteen values make a full bike line; the cases prefix it with "! <name> ".
const std::string kMouche =
    "0.15 4.0 0.05 2.5 42.0 36.0 0.9 0.7 0.012 0.25 45.0 38.0 0.005 0.95 0.65\n";

// What the tests look at in a merge.
struct Resultat {
  Fusion fusion;
  std::unique_ptr<Catalogue> fusionne;  // mine with the merge applied, conflicts keeping mine
};

// All three sides are read over the same stock, and mine is the catalogue the changes are applied
// to. Conflicts are not in changements, so the result keeps mine for them.
Resultat Fusionne(const std::string& base, const std::string& mien, const std::string& leur) {
  Catalogue cBase, cLeur;
  Resultat r{{}, std::make_unique<Catalogue>()};
  LireCatalogue(cBase, Stock(), base);
  LireCatalogue(*r.fusionne, Stock(), mien);
  LireCatalogue(cLeur, Stock(), leur);
  r.fusion = Fusionner(cBase, *r.fusionne, cLeur);
  Appliquer(*r.fusionne, r.fusion.changements);
  return r;
}

std::string Valeur(const Catalogue& c, SorteLigne sorte, const std::string& cle,
                   const std::string& colonne) {
  std::string valeur;
  // "(absent)" stands for a value the catalogue does not have, so it differs from any real value.
  if (!LireValeur(c, {sorte, cle}, colonne, valeur)) return "(absent)";
  return valeur;
}

std::string Decrire(const Conflit& c) {
  // A value with no base prints "-", as in "NOUVEAU fMass: - / 1.0 / 2.0".
  return c.record.cle + " " + c.colonne + ": " + (c.avecBase ? c.base : "-") + " / " + c.mien +
         " / " + c.leur;
}

// One value a merged catalogue must hold.
struct Attendu {
  SorteLigne sorte;
  const char* cle;
  const char* colonne;
  const char* valeur;
};

struct Cas {
  const char* nom;
  std::string mien, leur;
  std::vector<Attendu> valeurs;
  // Expected conflicts, formatted by Decrire, in the order Fusionner reports them.
  std::vector<std::string> conflits;
};

// Every case merges over an empty base file, so the base is the stock alone. In these rows BRISE's
// stock mass is 1400.0 and its hFlags 10400000.
TEST(Fusion, DecidesEachValueAsTheTableSays) {
  using S = SorteLigne;
  const Cas cas[] = {
      {"theirs changed", "", "BRISE 1500.0\n", {{S::Voiture, "BRISE", "fMass", "1500.0"}}, {}},
      {"mine changed", "BRISE 1500.0\n", "", {{S::Voiture, "BRISE", "fMass", "1500.0"}}, {}},
      {"different columns of one line",
       Brise({{"fMass", "1500.0"}}),
       Brise({{"fDragMult", "3.0"}}),
       {{S::Voiture, "BRISE", "fMass", "1500.0"}, {S::Voiture, "BRISE", "fDragMult", "3.0"}},
       {}},
      {"both alike, spelled otherwise: mine's bytes",
       "BRISE 1500.0\n",
       "BRISE 1.5e3\n",
       {{S::Voiture, "BRISE", "fMass", "1500.0"}},
       {}},
      {"theirs respelled only",
       "",
       "BRISE 1400.00\n",
       {{S::Voiture, "BRISE", "fMass", "1400.0"}},
       {}},
      {"mine respelled, theirs changed",
       "BRISE 1400.00\n",
       "BRISE 1500\n",
       {{S::Voiture, "BRISE", "fMass", "1500"}},
       {}},
      {"both different: a conflict keeping mine",
       "BRISE 1500.0\n",
       "BRISE 1600.0\n",
       {{S::Voiture, "BRISE", "fMass", "1500.0"}},
       {"BRISE fMass: 1400.0 / 1500.0 / 1600.0"}},
      {"flags padded on one side and changed alike",
       Brise({{"mFlags", "440081"}}),
       Brise({{"mFlags", "00440081"}}),
       {{S::Voiture, "BRISE", "mFlags", "440081"}},
       {}},
      {"flags padded only",
       "",
       Brise({{"mFlags", "00440080"}}),
       {{S::Voiture, "BRISE", "mFlags", "440080"}},
       {}},
      {"flags changed on both sides",
       Brise({{"hFlags", "1"}}),
       Brise({{"hFlags", "2"}}),
       {},
       {"BRISE hFlags: 10400000 / 1 / 2"}},
      {"anim group number taken",
       "",
       Brise({{"m_nAnimGroup", "3"}}),
       {{S::Voiture, "BRISE", "m_nAnimGroup", "3"}},
       {}},
      {"a car theirs adds",
       "",
       Brise({}, "NOUVEAU"),
       {{S::Voiture, "NOUVEAU", "fMass", "1400.0"}, {S::Voiture, "NOUVEAU", "m_nAnimGroup", "0"}},
       {}},
      {"a car both add, one column apart",
       Brise({{"fMass", "1.0"}}, "NOUVEAU"),
       Brise({{"fMass", "2.0"}, {"fDragMult", "2.20"}}, "NOUVEAU"),
       {{S::Voiture, "NOUVEAU", "fDragMult", "2.2"}},
       {"NOUVEAU fMass: - / 1.0 / 2.0"}},
      {"a bike line for a car the stock has",
       "",
       "! BRISE " + kMouche,
       {{S::Moto, "BRISE", "LeanFwdCOM", "0.15"}, {S::Voiture, "BRISE", "fMass", "1400.0"}},
       {}},
      {"a new bike, car line and bike line",
       "",
       Brise({}, "VELO") + "! VELO " + kMouche,
       {{S::Moto, "VELO", "StoppieStabMult", "0.65"}, {S::Voiture, "VELO", "fMass", "1400.0"}},
       {}},
      {"an anim group changed on both sides",
       "^ 1 van van van van std std 1.5 1.0 1.2 1.1 1.0 0.12 0.33 0.52 0.88 0.18 0.42 0.58 0.82 "
       "5\n",
       "^ 1 van van van van STD std 1.7 1.0 1.2 1.1 1.0 0.12 0.33 0.52 0.88 0.18 0.42 0.58 0.82 "
       "3\n",
       {{S::AnimGroup, "1", "Drive1", "STD"}, {S::AnimGroup, "1", "SpecialFlag", "5"}},
       {"1 GetInTime: 1.1 / 1.5 / 1.7"}},
  };
  // Each case checks its listed values, then the exact list of conflicts.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // An empty mien or leur leaves that side at the stock.
    const Resultat r = Fusionne("", c.mien, c.leur);
    for (const Attendu& a : c.valeurs)
      EXPECT_EQ(Valeur(*r.fusionne, a.sorte, a.cle, a.colonne), a.valeur)
          << a.cle << " " << a.colonne;
    std::vector<std::string> conflits;
    for (const Conflit& conflit : r.fusion.conflits) conflits.push_back(Decrire(conflit));
    EXPECT_EQ(conflits, c.conflits);
  }
}

TEST(Fusion, ABaseFileIsReadOverTheStockValues) {
  // Against the stock both changed the mass; against the base mine did not.
  const Resultat r = Fusionne("BRISE 1500.0\n", "BRISE 1500.0\n", "BRISE 1600.0\n");
  EXPECT_TRUE(r.fusion.conflits.empty());
  EXPECT_EQ(Valeur(*r.fusionne, SorteLigne::Voiture, "BRISE", "fMass"), "1600.0");
  // A vehicle the base adds and theirs leaves alone is no addition of theirs.
  const Resultat s = Fusionne(Brise({}, "BASE"), "", Brise({}, "BASE"));
  // BASE exists in the base file, so theirs adding it again is not counted as an addition.
  EXPECT_TRUE(s.fusion.ajoutes.empty());
}

TEST(Fusion, ChosenSidesApplyAndUndoToTheCatalogueBefore) {
  Catalogue base, mien, leur;
  LireCatalogue(base, Stock(), "");
  // "^ 3 x" is a short group line, so mine changes only that group's first text.
  LireCatalogue(mien, Stock(), "BRISE 1500.0\n^ 3 x\n");
  LireCatalogue(leur, Stock(),
                "BRISE 1600.0 3.0\n" + Brise({}, "VELO") + "! VELO " + kMouche + "! ZEPHYR " +
                    kMouche + "^ 7 a b c d e f 1 1 1 1 1 1 1 1 1 1 1 1 1 8\n");
  const std::string avant = Decrire(mien);
  const Fusion fusion = Fusionner(base, mien, leur);
  // The single conflict is BRISE's mass, 1500.0 in mine against 1600.0 in theirs.
  ASSERT_EQ(fusion.conflits.size(), 1u);
  EXPECT_EQ(fusion.ajoutes.size(), 4u);  // VELO's two lines, ZEPHYR's bike line, group 7
  EXPECT_EQ(fusion.valeursPrises, 1u);
  // Choosing theirs for the conflict puts 1600.0 in place of mine.
  const Annulation annulation = Appliquer(mien, ChangementsChoisis(fusion, {Cote::Leur}));
  EXPECT_EQ(Valeur(mien, SorteLigne::Voiture, "BRISE", "fMass"), "1600.0");
  EXPECT_EQ(Valeur(mien, SorteLigne::Moto, "ZEPHYR", "LeanFwdCOM"), "0.15");
  // Once ZEPHYR has a bike line, its car record is reached through the bike and is no longer
  // listed among the plain cars.
  EXPECT_EQ(mien.Motos.at("ZEPHYR")->voiture, TrouverRecord<CAISSE>(mien, "ZEPHYR"));
  EXPECT_EQ(mien.Voitures.count("ZEPHYR"), 0u);
  // A created record's values are its defaults; a changed one keeps its stock default.
  EXPECT_EQ(mien.AnimGroups.at(7)->SpecialFlag.origine, 8);
  EXPECT_EQ(TrouverRecord<CAISSE>(mien, "BRISE")->fMass.origine, "1400.0");
  // Applying the changes leaves no value that VerifierValeurs reports.
  EXPECT_TRUE(VerifierValeurs(mien).empty());
  Defaire(mien, annulation);
  // The undo restores every value, including the records the merge created.
  EXPECT_EQ(Decrire(mien), avant);
}

// --- Properties over generated files --------------------------------------------------------

// Files made of random lines over the small catalogue: known records on lines of any length
// (a short line changes the first values only), new cars, a new bike, a bike line for a plain
// car, a new anim group. Values come from small pools, so sides often agree, or agree in
// another spelling.
class Generateur {
 public:
  // A fixed seed makes each generated file reproducible, and the seed is named in the trace.
  explicit Generateur(unsigned graine) : alea_(graine) {}

  std::string lignes() {
    std::string texte;
    // Each call gives one to six lines.
    for (int n = tirer(1, 6); n > 0; --n) texte += ligne();
    return texte;
  }

 private:
  // Both bounds are included.
  int tirer(int min, int max) { return std::uniform_int_distribution<int>(min, max)(alea_); }
  template <std::size_t N>
  const char* parmi(const char* const (&pool)[N]) {
    return pool[static_cast<std::size_t>(tirer(0, static_cast<int>(N) - 1))];
  }

  template <class R>
  std::string valeurs(bool complete) {
    // The column count, plus one when the record type has an integer field such as the anim group
    // number or the flag.
    constexpr std::size_t n = NombreColonnes<R> + (ListeChamps<R>::entier != nullptr ? 1 : 0);
    // A short line takes one to n values, so it changes only its first columns.
    const std::size_t k = complete ? n : static_cast<std::size_t>(tirer(1, static_cast<int>(n)));
    std::string texte;
    for (std::size_t j = 0; j < k; ++j) {
      static constexpr const char* decimaux[] = {"1.5", "1.50", "2", "2.0", "0.25"};
      // Each pool holds equal values in different spellings, such as "1.5" and "1.50" or "1A" and
      // "1a", so the sides often agree in another spelling.
      static constexpr const char* flags[] = {"440080", "00440080", "1A", "1a", "0"};
      static constexpr const char* mots[] = {"std", "van", "STD"};
      static constexpr const char* entiers[] = {"0", "1", "3"};
      // Positions past the text columns are the integer field.
      const FormeValeur forme = j < NombreColonnes<R> ? FormeColonne<R>(j) : FormeValeur::Entier;
      texte += ' ';
      texte += forme == FormeValeur::Decimal ? parmi(decimaux)
               : forme == FormeValeur::Flags ? parmi(flags)
               : forme == FormeValeur::Mot   ? parmi(mots)
                                             : parmi(entiers);
    }
    return texte + "\n";
  }

  std::string ligne() {
    static constexpr const char* voitures[] = {"BRISE", "ZEPHYR", "COMET", "MOUCHE", "HERON"};
    // Cases 0 and 1 both pick a known car, so short known car lines come up twice as often as each
    // other kind.
    switch (tirer(0, 7)) {
      case 0:
      case 1:
        return parmi(voitures) + valeurs<CAISSE>(false);
      case 2:
        // New cars always get full lines.
        return std::string(tirer(0, 1) ? "N1" : "N2") + valeurs<CAISSE>(true);
      case 3:
        return "! MOUCHE" + valeurs<MOTO>(false);
      case 4:
        return tirer(0, 1) ? "$ HERON" + valeurs<AVION>(false) : "% ALIZE" + valeurs<BATEAU>(false);
      case 5:
        // A new bike: its car line, then its bike line.
        return "NB" + valeurs<CAISSE>(true) + "! NB" + valeurs<MOTO>(true);
      case 6:
        // A bike line for COMET, which the stock has as a plain car.
        return "! COMET" + valeurs<MOTO>(true);
      default:
        return std::string(tirer(0, 1) ? "^ 1" : "^ 7") + valeurs<ANIMGROUP>(true);
    }
  }

  std::mt19937 alea_;
};

// With echanger set, mine and theirs are swapped, so a merge of a into b can be compared with one
// of b into a. The list is sorted because the two merges may report conflicts in different orders.
std::vector<std::string> Conflits(const Fusion& f, bool echanger) {
  std::vector<std::string> liste;
  for (const Conflit& c : f.conflits)
    liste.push_back(c.record.cle + " " + c.colonne + " " + c.base + " " +
                    (echanger ? c.leur + " " + c.mien : c.mien + " " + c.leur));
  std::sort(liste.begin(), liste.end());
  return liste;
}

// The normalized text of a file read over the stock, used to compare merges by content.
std::string Texte(const std::string& fichier) {
  Catalogue c;
  LireCatalogue(c, Stock(), fichier);
  return TexteHandling(c);
}

TEST(Fusion, PropertiesHoldOverGeneratedFiles) {
  int avecConflits = 0, avecPrises = 0;
  // Each seed builds a base and two sides that extend it.
  for (unsigned graine = 1; graine <= 300; ++graine) {
    SCOPED_TRACE("seed " + std::to_string(graine));
    Generateur generateur(graine);
    const std::string base = generateur.lignes();
    // A file cannot delete: each side is the base and lines of its own.
    const std::string a = base + generateur.lignes(), b = base + generateur.lignes();

    // Merging with theirs equal to the base gives mine, and merging two equal sides gives that
    // side.
    EXPECT_EQ(TexteHandling(*Fusionne(base, a, base).fusionne), Texte(a));
    EXPECT_EQ(TexteHandling(*Fusionne(base, a, a).fusionne), Texte(a));
    const Resultat versB = Fusionne(base, base, b);
    Catalogue cB;
    LireCatalogue(cB, Stock(), b);
    // Equal as the game reads it: nothing left for B to change in the merge.
    const Fusion reste = Fusionner(*versB.fusionne, *versB.fusionne, cB);
    EXPECT_TRUE(reste.changements.empty() && reste.conflits.empty() &&
                versB.fusion.conflits.empty());

    const Resultat ab = Fusionne(base, a, b), ba = Fusionne(base, b, a);
    // Swapping the sides yields the same conflicts with mine and theirs exchanged.
    EXPECT_EQ(Conflits(ab.fusion, false), Conflits(ba.fusion, true));
    avecConflits += !ab.fusion.conflits.empty();
    avecPrises += ab.fusion.valeursPrises > 0;

    // Every value a side changed is in the merge, unless it is in a conflict.
    Catalogue cBase, cA;
    LireCatalogue(cBase, Stock(), base);
    LireCatalogue(cA, Stock(), a);
    for (const Catalogue* cote : {&cA, &cB}) {
      // Each value a side changes against the base is read back from the merge. MemesValeurs
      // compares it by its form, so a respelled value still counts as present.
      for (const ChangementFusion& ch : Fusionner(cBase, cBase, *cote).changements) {
        const bool enConflit = std::any_of(
            ab.fusion.conflits.begin(), ab.fusion.conflits.end(), [&](const Conflit& c) {
              return c.record == ch.record && std::string_view(c.colonne) == ch.colonne;
            });
        if (enConflit) continue;
        std::string fusionnee;
        FormeValeur forme{};
        ASSERT_TRUE(LireValeur(*ab.fusionne, ch.record, ch.colonne, fusionnee, &forme));
        EXPECT_TRUE(MemesValeurs(forme, fusionnee, ch.valeur))
            << ch.record.cle << " " << ch.colonne << ": " << fusionnee << " / " << ch.valeur;
      }
    }
  }
  // The generator reaches the interesting cases.
  EXPECT_GT(avecConflits, 30);
  // Each kind of outcome must occur in more than 30 of the 300 seeds.
  EXPECT_GT(avecPrises, 30);
}

}  // namespace
