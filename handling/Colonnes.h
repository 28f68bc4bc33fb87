#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Regles.h"
#include "bivar.h"

// The field list of a record class: one specialisation beside each class says, once, which text
// members it has in the file's column order with their column names and forms (Regles.h), and
// which integer member ends its line, with its column name (a whole number). Member access
// (textes()), the column names, extraction, insertion, reset, the writer's checks, the checks
// of numbers and flags and the merge all derive from it.
//
//   template <> struct ListeChamps<R> {
//     static constexpr std::array colonnes{QUINTREL_COLONNE(R, fMass, Decimal), ...};
//     static constexpr bivar<std::int32_t> R::* entier = &R::m_nAnimGroup;  // or nullptr
//     static constexpr const char* nomEntier = "m_nAnimGroup";             // or nullptr
//   };
template <class R>
struct ListeChamps;

// One text column: its name, its form and how to reach its member in a record.
template <class R>
struct Colonne {
  const char* nom;
  FormeValeur forme;
  bivar<std::string>* (*membre)(R&);
};

// The column of member `chemin` of R, of form FormeValeur::forme; the member's path is its column
// name ("CentreOfMass.x"), so the two can never disagree.
// clang-format off
#define QUINTREL_COLONNE(R, chemin, forme) \
  Colonne<R>{#chemin, FormeValeur::forme, [](R& r) { return &r.chemin; }}
// clang-format on

// Index of the column called `nom` in R's field list, or -1 when R has no such column.
template <class R>
constexpr int IndiceColonne(std::string_view nom) {
  const auto& colonnes = ListeChamps<R>::colonnes;
  for (std::size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].nom == nom) return static_cast<int>(i);
  return -1;
}

namespace colonnes_detail {
template <class R, std::size_t... I>
std::array<bivar<std::string>*, sizeof...(I)> Textes(R& r, std::index_sequence<I...>) {
  return {ListeChamps<R>::colonnes[I].membre(r)...};
}
template <class R, std::size_t... I>
std::array<const char*, sizeof...(I)> Noms(std::index_sequence<I...>) {
  return {ListeChamps<R>::colonnes[I].nom...};
}
}  // namespace colonnes_detail

template <class R>
constexpr std::size_t NombreColonnes = ListeChamps<std::remove_cv_t<R>>::colonnes.size();

// The text members of `r` in column order.
template <class R>
std::array<bivar<std::string>*, NombreColonnes<R>> TextesDe(R& r) {
  return colonnes_detail::Textes(r, std::make_index_sequence<NombreColonnes<R>>());
}
template <class R>
std::array<const bivar<std::string>*, NombreColonnes<R>> TextesDe(const R& r) {
  // The accessors only take the members' addresses; constness comes back in the result.
  const auto textes = TextesDe(const_cast<R&>(r));
  std::array<const bivar<std::string>*, NombreColonnes<R>> resultat{};
  for (std::size_t i = 0; i < textes.size(); ++i) resultat[i] = textes[i];
  return resultat;
}

// The forms of R's text columns in column order.
template <class R>
constexpr FormeValeur FormeColonne(std::size_t i) {
  return ListeChamps<std::remove_cv_t<R>>::colonnes[i].forme;
}

// The column names of R in column order.
template <class R>
std::array<const char*, NombreColonnes<R>> NomsDe() {
  return colonnes_detail::Noms<R>(std::make_index_sequence<NombreColonnes<R>>());
}
