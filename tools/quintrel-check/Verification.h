#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// quintrel-check: what the editor will make of a handling file, for scripts and mod packs.
// Built on the handling and files libraries and the stock text alone (no Qt, no display).

enum class Langue { Francais, Anglais };

// erreur: the editor will lose or misread something; attention: worth a look, nothing lost.
enum class Gravite { Erreur, Attention };

// What a finding is about. Each kind has one code (for scripts) and one severity.
enum class Probleme {
  LigneNonGardee,    // a line the editor drops or reads only in part
  PasUnNombre,       // not a number in a numeric column
  PasUnEntier,       // not a whole number (SpecialFlag, m_nAnimGroup)
  FlagsInvalides,    // mFlags or hFlags not hexadecimal digits, or more than eight
  GroupeInconnu,     // m_nAnimGroup naming no anim group
  VehiculesAbsents,  // stock vehicles the file lacks
  Doublon,           // a vehicle line or anim group listed twice
  HorsPlage,         // outside [min/10, max x 10] of the stock values of its kind
  MauvaisSigne,      // of the sign no stock value of its kind has
};

const char* CodeDe(Probleme probleme);  // "ligne-non-gardee", ...
Gravite GraviteDe(Probleme probleme);

// One finding. `ligne` is 1-based, 0 for a finding about the whole file; `colonne` is the
// 1-based byte position of the token on its line (a tab counts as one), 1 for a whole line, 0
// with `ligne` 0.
struct Constat {
  std::size_t ligne = 0;
  std::size_t colonne = 0;
  Probleme probleme = Probleme::LigneNonGardee;
  std::string message;  // UTF-8; bytes of the file outside printable ASCII shown as \xNN
};

// Reads `texte` as the editor would (after the stock text) and returns its findings in line
// order, the whole-file ones last.
std::vector<Constat> Verifier(std::string_view texte, Langue langue);
