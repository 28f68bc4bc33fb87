/*
 * Describes the boat record: nineteen text values, all of form Decimal in file order, and a
 * pointer to the car record it goes with. It has no integer member, so the field list leaves
 * `entier` and `nomEntier` null, and the static_assert holds the list to NbTextes entries.
 */
#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Caisse.h"
#include "Colonnes.h"

// One boat line ("%").
class BATEAU final : public MorvaneStruct {
 public:
  static constexpr int NbTextes = 19;

  // Not owned, and it may be shared. AttachCarRecords takes the car with the same name out of the
  // cars map, or else reuses the car of the bike with that name, and a flying record with that
  // name can then share it as well. reset() resets this car too.
  CAISSE* voiture = nullptr;
  // Look_L_R_BehindCamHeight is a single column, the last of the nineteen.
  bivar<std::string> BBoxFwd, BBoxBack, BBoxSide, SampleTop, SampleBottom, AqPlaneForce,
      AqPlaneWfMult, AqPlaneWfCap, AqPlaneWfApp, RudderF, RudderOSet, WaveAudioMult, MoveResXY,
      MoveResZUp, MoveResZDown, TurnResX, TurnResY, TurnResZ, Look_L_R_BehindCamHeight;

  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  static const std::array<const char*, NbTextes> nomsTextes;

  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<BATEAU> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(BATEAU, BBoxFwd, Decimal),
      QUINTREL_COLONNE(BATEAU, BBoxBack, Decimal),
      QUINTREL_COLONNE(BATEAU, BBoxSide, Decimal),
      QUINTREL_COLONNE(BATEAU, SampleTop, Decimal),
      QUINTREL_COLONNE(BATEAU, SampleBottom, Decimal),
      QUINTREL_COLONNE(BATEAU, AqPlaneForce, Decimal),
      QUINTREL_COLONNE(BATEAU, AqPlaneWfMult, Decimal),
      QUINTREL_COLONNE(BATEAU, AqPlaneWfCap, Decimal),
      QUINTREL_COLONNE(BATEAU, AqPlaneWfApp, Decimal),
      QUINTREL_COLONNE(BATEAU, RudderF, Decimal),
      QUINTREL_COLONNE(BATEAU, RudderOSet, Decimal),
      QUINTREL_COLONNE(BATEAU, WaveAudioMult, Decimal),
      QUINTREL_COLONNE(BATEAU, MoveResXY, Decimal),
      QUINTREL_COLONNE(BATEAU, MoveResZUp, Decimal),
      QUINTREL_COLONNE(BATEAU, MoveResZDown, Decimal),
      QUINTREL_COLONNE(BATEAU, TurnResX, Decimal),
      QUINTREL_COLONNE(BATEAU, TurnResY, Decimal),
      QUINTREL_COLONNE(BATEAU, TurnResZ, Decimal),
      QUINTREL_COLONNE(BATEAU, Look_L_R_BehindCamHeight, Decimal),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> BATEAU::*entier = nullptr;
  // Both null, because BATEAU has no integer member.
  static constexpr const char* nomEntier = nullptr;
};
static_assert(NombreColonnes<BATEAU> == static_cast<std::size_t>(BATEAU::NbTextes));

inline std::array<bivar<std::string>*, BATEAU::NbTextes> BATEAU::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, BATEAU::NbTextes> BATEAU::textes() const {
  return TextesDe(*this);
}
inline const std::array<const char*, BATEAU::NbTextes> BATEAU::nomsTextes = NomsDe<BATEAU>();

std::istream& operator>>(std::istream& in, BATEAU& r);
std::ostream& operator<<(std::ostream& out, const BATEAU& r);
