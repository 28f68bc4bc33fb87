#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

// What each page of the main window shows: group boxes, labels, control names and the record
// member each control is bound to. Pure data; TForm1 builds the widgets and the bindings from it.

struct LigneChamp {
  const char* label;     // text at the left of the edit, exactly as shown
  const char* controle;  // object name of the TMorvaneEdit
  const char* colonne;   // column name of the record's text member ("CentreOfMass.x")
};

struct GroupeChamps {
  const char* titre;  // group box caption
  int colonne;        // 0 left, 1 right
  std::vector<LigneChamp> lignes;
};

enum class Enregistrement { Caisse, Moto, Avion, Bateau, AnimGroup };

class CAISSE;
class MOTO;
class AVION;
class BATEAU;
class ANIMGROUP;

// f(std::type_identity<R>{}) for the record class R of `e`: what depends on the record class is
// written once, as a template, rather than in a switch for each use.
template <class F>
decltype(auto) SelonEnregistrement(Enregistrement e, F&& f) {
  switch (e) {
    case Enregistrement::Caisse:
      return f(std::type_identity<CAISSE>{});
    case Enregistrement::Moto:
      return f(std::type_identity<MOTO>{});
    case Enregistrement::Avion:
      return f(std::type_identity<AVION>{});
    case Enregistrement::Bateau:
      return f(std::type_identity<BATEAU>{});
    case Enregistrement::AnimGroup:
      return f(std::type_identity<ANIMGROUP>{});
  }
  throw std::invalid_argument("enregistrement inconnu");
}

// Index in the record's textes() of the column of that name. Throws std::invalid_argument naming
// the column when the record has none: a wrong table must stop the window from being built.
int IndiceChamp(Enregistrement enregistrement, const char* colonne);

struct PageChamps {
  const char* nomPage;  // object name of the tab page
  const char* titre;    // tab caption
  Enregistrement enregistrement;
  std::vector<GroupeChamps> groupes;
};

// The five vehicle pages made of edits, in the page control's design order.
const std::vector<PageChamps>& PagesVehicule();

// Flag check boxes: word 0 = mFlags ("ModelFlag"), 1 = hFlags ("HandlingFlag"); digit 1..8
// from the right; bit value 1, 2, 4 or 8. nullptr where the word has no box.
const char* NomFlag(int mot, int chiffre, int bit);

// A group of flag boxes placed in the page's grid; titre nullptr means no group box.
struct GroupeFlags {
  const char* titre;
  int ligne, colonne, largeur;             // grid cell and column span
  int colonnesInternes;                    // boxes fill these columns top to bottom
  std::vector<std::array<int, 2>> boites;  // (digit, bit value), in display order
};

struct PageFlags {
  const char* nomPage;
  const char* titre;
  int mot;  // 0 mFlags, 1 hFlags
  std::vector<GroupeFlags> groupes;
};
const std::vector<PageFlags>& PagesFlags();

// Anim group page: the two edit groups and the SpecialFlag boxes.
struct CaseSpeciale {
  const char* legende;
  const char* controle;
  std::int32_t bit;
};
const std::vector<GroupeChamps>& GroupesAnimGroup();
const std::vector<CaseSpeciale>& CasesSpecialFlag();

// The 30 anim group labels by number.
const std::array<const char*, 30>& LibellesAnimGroup();
