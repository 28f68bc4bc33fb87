/*
 * Declares the bike record, whose fifteen text values are bivars read and written through the
 * field list ListeChamps<MOTO>, which gives each column once in file order and no integer member.
 * textes() and nomsTextes are built from that list, and the static_assert ties its length to
 * NbTextes. The stream operators read and write one record through the shared extraction and
 * insertion code.
 */
#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Caisse.h"
#include "Colonnes.h"

// One bike line ("!"). `voiture` is the vehicle's car record, owned by the catalogue.
class MOTO final : public MorvaneStruct {
 public:
  static constexpr int NbTextes = 15;

  // Stays null until the car records are attached, which is why reset() checks it.
  CAISSE* voiture = nullptr;
  bivar<std::string> LeanFwdCOM, LeanFwdForce, LeanBakCOM, LeanBackForce, MaxLean, FullAnimLean,
      DesLean, StickLean, BrakeStabil, InAirSteer, WheelieAng, StoppieAng, WheelieSteer,
      WheelieStabMult, StoppieStabMult;

  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  static const std::array<const char*, NbTextes> nomsTextes;

  // Resets the car record first, then the bike's own values.
  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<MOTO> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(MOTO, LeanFwdCOM, Decimal),
      QUINTREL_COLONNE(MOTO, LeanFwdForce, Decimal),
      QUINTREL_COLONNE(MOTO, LeanBakCOM, Decimal),
      QUINTREL_COLONNE(MOTO, LeanBackForce, Decimal),
      QUINTREL_COLONNE(MOTO, MaxLean, Decimal),
      QUINTREL_COLONNE(MOTO, FullAnimLean, Decimal),
      QUINTREL_COLONNE(MOTO, DesLean, Decimal),
      QUINTREL_COLONNE(MOTO, StickLean, Decimal),
      QUINTREL_COLONNE(MOTO, BrakeStabil, Decimal),
      QUINTREL_COLONNE(MOTO, InAirSteer, Decimal),
      QUINTREL_COLONNE(MOTO, WheelieAng, Decimal),
      QUINTREL_COLONNE(MOTO, StoppieAng, Decimal),
      QUINTREL_COLONNE(MOTO, WheelieSteer, Decimal),
      QUINTREL_COLONNE(MOTO, WheelieStabMult, Decimal),
      QUINTREL_COLONNE(MOTO, StoppieStabMult, Decimal),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> MOTO::*entier = nullptr;
  // Null, like entier: a bike line carries no integer column.
  static constexpr const char* nomEntier = nullptr;
};
// Adding a column to the list without raising NbTextes, or the reverse, stops the build here.
static_assert(NombreColonnes<MOTO> == static_cast<std::size_t>(MOTO::NbTextes));

inline std::array<bivar<std::string>*, MOTO::NbTextes> MOTO::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, MOTO::NbTextes> MOTO::textes() const {
  return TextesDe(*this);
}
// VerifierValeurs reports entry i as the name of the value at index i of textes().
inline const std::array<const char*, MOTO::NbTextes> MOTO::nomsTextes = NomsDe<MOTO>();

std::istream& operator>>(std::istream& in, MOTO& r);
std::ostream& operator<<(std::ostream& out, const MOTO& r);
