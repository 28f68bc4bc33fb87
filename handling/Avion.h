/*
 * Describes the flying record: twenty-two text values, all of form Decimal, and a pointer to the
 * car record it goes with. Sixteen values are plain members, and six sit in the TurnRes and
 * SpeedRes groups, listed as their x, y and z columns. There is no integer member, so the field
 * list sets `entier` and `nomEntier` to nullptr.
 */
#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Caisse.h"
#include "Colonnes.h"

// One flying line ("$"), helicopters and planes.
class AVION final : public MorvaneStruct {
 public:
  static constexpr int NbTextes = 22;

  // Not owned. AttachCarRecords sets it from the cars map, or else shares the car of a bike or
  // boat with the same name, so several records may point at one CAISSE. A flying record added by
  // the last read that is still without a car is released. reset() resets the car it points to,
  // and a shared car is therefore reset for its other owners too.
  CAISSE* voiture = nullptr;
  bivar<std::string> Thrust, ThrustFallOff, ThrustVec, Yaw, YawStab, SideSlip, Roll, RollStab,
      Pitch, PitchStab, FormLift, AttackLift, GearUpR, GearDownL, WindMult, MoveRes;
  struct {
    bivar<std::string> x, y, z;
  } TurnRes, SpeedRes;

  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  static const std::array<const char*, NbTextes> nomsTextes;

  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<AVION> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(AVION, Thrust, Decimal),
      QUINTREL_COLONNE(AVION, ThrustFallOff, Decimal),
      QUINTREL_COLONNE(AVION, ThrustVec, Decimal),
      QUINTREL_COLONNE(AVION, Yaw, Decimal),
      QUINTREL_COLONNE(AVION, YawStab, Decimal),
      QUINTREL_COLONNE(AVION, SideSlip, Decimal),
      QUINTREL_COLONNE(AVION, Roll, Decimal),
      QUINTREL_COLONNE(AVION, RollStab, Decimal),
      QUINTREL_COLONNE(AVION, Pitch, Decimal),
      QUINTREL_COLONNE(AVION, PitchStab, Decimal),
      QUINTREL_COLONNE(AVION, FormLift, Decimal),
      QUINTREL_COLONNE(AVION, AttackLift, Decimal),
      QUINTREL_COLONNE(AVION, GearUpR, Decimal),
      QUINTREL_COLONNE(AVION, GearDownL, Decimal),
      QUINTREL_COLONNE(AVION, WindMult, Decimal),
      QUINTREL_COLONNE(AVION, MoveRes, Decimal),
      QUINTREL_COLONNE(AVION, TurnRes.x, Decimal),
      QUINTREL_COLONNE(AVION, TurnRes.y, Decimal),
      QUINTREL_COLONNE(AVION, TurnRes.z, Decimal),
      QUINTREL_COLONNE(AVION, SpeedRes.x, Decimal),
      QUINTREL_COLONNE(AVION, SpeedRes.y, Decimal),
      QUINTREL_COLONNE(AVION, SpeedRes.z, Decimal),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> AVION::*entier = nullptr;
  static constexpr const char* nomEntier = nullptr;
};
// The 16 plain members plus 2 groups of 3 give the 22 checked here.
static_assert(NombreColonnes<AVION> == static_cast<std::size_t>(AVION::NbTextes));

inline std::array<bivar<std::string>*, AVION::NbTextes> AVION::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, AVION::NbTextes> AVION::textes() const {
  return TextesDe(*this);
}
inline const std::array<const char*, AVION::NbTextes> AVION::nomsTextes = NomsDe<AVION>();

std::istream& operator>>(std::istream& in, AVION& r);
std::ostream& operator<<(std::ostream& out, const AVION& r);
