#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Colonnes.h"
#include "MorvaneStruct.h"
#include "bivar.h"

// One car line: 35 text values and the anim group number, in the file's column order.
class CAISSE final : public MorvaneStruct {
 public:
  static constexpr int NbTextes = 35;

  bivar<std::string> fMass, fDragMult, nPercentSubmerged;
  struct {
    bivar<std::string> x, y, z;
  } CentreOfMass;
  bivar<std::string> m_nDriveBias, m_nDriveGears, m_fDriveForce, m_fDriveInertia, m_fV,
      m_fBrakeForce, m_fBrakeBias, m_fSteeringLock, m_fTractionCurveMax, m_fTractionCurveMin,
      m_fTractionCurveLateral, m_fTractionCurveLongitudinal, m_fTractionSpringDeltaMax,
      m_fTractionBias, m_fSuspensionForce, m_fSuspensionCompDamp, m_fSuspensionReboundDamp,
      m_fSuspensionUpperLimit, m_fSuspensionLowerLimit, m_fSuspensionRaise, m_fSuspensionBias,
      m_fCollisionDamageMult, m_fWeaponDamageMult, m_fDeformationDamageMult, m_fEngineDamageMult,
      m_fSeatOffsetDist, m_nMonetaryValue, mFlags, hFlags;
  bivar<std::int32_t> m_nAnimGroup;

  // The text members in member order (index = the member's number, 0 to 34).
  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  // The column names of the text members, same order ("fMass", ..., "CentreOfMass.x", ...).
  static const std::array<const char*, NbTextes> nomsTextes;

  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<CAISSE> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(CAISSE, fMass),
      QUINTREL_COLONNE(CAISSE, fDragMult),
      QUINTREL_COLONNE(CAISSE, nPercentSubmerged),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.x),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.y),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.z),
      QUINTREL_COLONNE(CAISSE, m_nDriveBias),
      QUINTREL_COLONNE(CAISSE, m_nDriveGears),
      QUINTREL_COLONNE(CAISSE, m_fDriveForce),
      QUINTREL_COLONNE(CAISSE, m_fDriveInertia),
      QUINTREL_COLONNE(CAISSE, m_fV),
      QUINTREL_COLONNE(CAISSE, m_fBrakeForce),
      QUINTREL_COLONNE(CAISSE, m_fBrakeBias),
      QUINTREL_COLONNE(CAISSE, m_fSteeringLock),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveMax),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveMin),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveLateral),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveLongitudinal),
      QUINTREL_COLONNE(CAISSE, m_fTractionSpringDeltaMax),
      QUINTREL_COLONNE(CAISSE, m_fTractionBias),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionForce),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionCompDamp),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionReboundDamp),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionUpperLimit),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionLowerLimit),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionRaise),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionBias),
      QUINTREL_COLONNE(CAISSE, m_fCollisionDamageMult),
      QUINTREL_COLONNE(CAISSE, m_fWeaponDamageMult),
      QUINTREL_COLONNE(CAISSE, m_fDeformationDamageMult),
      QUINTREL_COLONNE(CAISSE, m_fEngineDamageMult),
      QUINTREL_COLONNE(CAISSE, m_fSeatOffsetDist),
      QUINTREL_COLONNE(CAISSE, m_nMonetaryValue),
      QUINTREL_COLONNE(CAISSE, mFlags),
      QUINTREL_COLONNE(CAISSE, hFlags),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> CAISSE::*entier = &CAISSE::m_nAnimGroup;
};
static_assert(NombreColonnes<CAISSE> == static_cast<std::size_t>(CAISSE::NbTextes));

inline std::array<bivar<std::string>*, CAISSE::NbTextes> CAISSE::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, CAISSE::NbTextes> CAISSE::textes() const {
  return TextesDe(*this);
}
inline const std::array<const char*, CAISSE::NbTextes> CAISSE::nomsTextes = NomsDe<CAISSE>();

std::istream& operator>>(std::istream& in, CAISSE& r);
std::ostream& operator<<(std::ostream& out, const CAISSE& r);

// Left-fills a flags text with '0' to eight characters; longer texts are left alone.
void NormaliserFlags(std::string& texte);
