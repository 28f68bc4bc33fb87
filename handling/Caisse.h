/*
 * Describes the car record, the one that bike, boat and flying records point to through their
 * `voiture` member. It holds thirty-five text values and the integer m_nAnimGroup; CentreOfMass
 * groups three of the texts, which are listed as its x, y and z columns. The field list gives
 * mFlags and hFlags the form Flags and every other text the form Decimal, and it names
 * m_nAnimGroup as the integer member. A compile-time check keeps that list at NbTextes entries.
 */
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
  // mFlags and hFlags are the only Flags columns. HashValeurs hashes any of their values shorter
  // than ChiffresFlags in its normalised form, so a short flag text and its padded form can count
  // as one value.
  bivar<std::string> m_nDriveBias, m_nDriveGears, m_fDriveForce, m_fDriveInertia, m_fV,
      m_fBrakeForce, m_fBrakeBias, m_fSteeringLock, m_fTractionCurveMax, m_fTractionCurveMin,
      m_fTractionCurveLateral, m_fTractionCurveLongitudinal, m_fTractionSpringDeltaMax,
      m_fTractionBias, m_fSuspensionForce, m_fSuspensionCompDamp, m_fSuspensionReboundDamp,
      m_fSuspensionUpperLimit, m_fSuspensionLowerLimit, m_fSuspensionRaise, m_fSuspensionBias,
      m_fCollisionDamageMult, m_fWeaponDamageMult, m_fDeformationDamageMult, m_fEngineDamageMult,
      m_fSeatOffsetDist, m_nMonetaryValue, mFlags, hFlags;
  // Not a text, so it is not in textes(); HashValeurs treats a car whose texts are all empty and
  // whose m_nAnimGroup is 0 as absent.
  bivar<std::int32_t> m_nAnimGroup;

  // The text members in member order (index = the member's number, 0 to 34).
  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  // The column names of the text members, same order ("fMass", ..., "CentreOfMass.x", ...).
  static const std::array<const char*, NbTextes> nomsTextes;

  // Resets only this record's own values; the reset of a bike, boat or flying record calls this
  // for its car.
  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<CAISSE> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(CAISSE, fMass, Decimal),
      QUINTREL_COLONNE(CAISSE, fDragMult, Decimal),
      QUINTREL_COLONNE(CAISSE, nPercentSubmerged, Decimal),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.x, Decimal),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.y, Decimal),
      QUINTREL_COLONNE(CAISSE, CentreOfMass.z, Decimal),
      QUINTREL_COLONNE(CAISSE, m_nDriveBias, Decimal),
      QUINTREL_COLONNE(CAISSE, m_nDriveGears, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fDriveForce, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fDriveInertia, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fV, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fBrakeForce, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fBrakeBias, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSteeringLock, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveMax, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveMin, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveLateral, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionCurveLongitudinal, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionSpringDeltaMax, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fTractionBias, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionForce, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionCompDamp, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionReboundDamp, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionUpperLimit, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionLowerLimit, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionRaise, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSuspensionBias, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fCollisionDamageMult, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fWeaponDamageMult, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fDeformationDamageMult, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fEngineDamageMult, Decimal),
      QUINTREL_COLONNE(CAISSE, m_fSeatOffsetDist, Decimal),
      QUINTREL_COLONNE(CAISSE, m_nMonetaryValue, Decimal),
      QUINTREL_COLONNE(CAISSE, mFlags, Flags),
      QUINTREL_COLONNE(CAISSE, hFlags, Flags),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> CAISSE::*entier = &CAISSE::m_nAnimGroup;
  static constexpr const char* nomEntier = "m_nAnimGroup";
};
// The 3 members above, 3 CentreOfMass values and 29 further members give the 35 columns checked
// here.
static_assert(NombreColonnes<CAISSE> == static_cast<std::size_t>(CAISSE::NbTextes));

inline std::array<bivar<std::string>*, CAISSE::NbTextes> CAISSE::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, CAISSE::NbTextes> CAISSE::textes() const {
  return TextesDe(*this);
}
// An inline static member: one array shared by every file that includes this header.
inline const std::array<const char*, CAISSE::NbTextes> CAISSE::nomsTextes = NomsDe<CAISSE>();

std::istream& operator>>(std::istream& in, CAISSE& r);
std::ostream& operator<<(std::ostream& out, const CAISSE& r);
