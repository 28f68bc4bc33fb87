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
      QUINTREL_COLONNE(AVION, Thrust),
      QUINTREL_COLONNE(AVION, ThrustFallOff),
      QUINTREL_COLONNE(AVION, ThrustVec),
      QUINTREL_COLONNE(AVION, Yaw),
      QUINTREL_COLONNE(AVION, YawStab),
      QUINTREL_COLONNE(AVION, SideSlip),
      QUINTREL_COLONNE(AVION, Roll),
      QUINTREL_COLONNE(AVION, RollStab),
      QUINTREL_COLONNE(AVION, Pitch),
      QUINTREL_COLONNE(AVION, PitchStab),
      QUINTREL_COLONNE(AVION, FormLift),
      QUINTREL_COLONNE(AVION, AttackLift),
      QUINTREL_COLONNE(AVION, GearUpR),
      QUINTREL_COLONNE(AVION, GearDownL),
      QUINTREL_COLONNE(AVION, WindMult),
      QUINTREL_COLONNE(AVION, MoveRes),
      QUINTREL_COLONNE(AVION, TurnRes.x),
      QUINTREL_COLONNE(AVION, TurnRes.y),
      QUINTREL_COLONNE(AVION, TurnRes.z),
      QUINTREL_COLONNE(AVION, SpeedRes.x),
      QUINTREL_COLONNE(AVION, SpeedRes.y),
      QUINTREL_COLONNE(AVION, SpeedRes.z),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> AVION::*entier = nullptr;
};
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
