/*
 * Describes the anim group record: nineteen text values and the integer SpecialFlag, each held in
 * a bivar. The ListeChamps specialisation is the record's column list: the first six columns have
 * form Mot and the other thirteen have form Decimal, and `entier` and `nomEntier` name the integer
 * member. textes() and nomsTextes are built by TextesDe and NomsDe, and a compile-time check keeps
 * the list at NbTextes entries.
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

// One anim group line ("^"): 19 text values, then the SpecialFlag bit set.
class ANIMGROUP final : public MorvaneStruct {
 public:
  // Must equal the number of entries in ListeChamps<ANIMGROUP>::colonnes; the static_assert below
  // stops the build otherwise.
  static constexpr int NbTextes = 19;

  bivar<std::string> Enter1, Enter2, Jack1, Jack2, Drive1, Drive2, GetInTime, JumpOutTime,
      GetOutTime, JkdOutTime, FallTime, OpenOutStart, OpenOutStop, CloseInStart, CloseInStop,
      OpenInStart, OpenInStop, CloseOutStart, CloseOutStop;
  // Not among textes(), which holds only the string members; it is reached through
  // ListeChamps<ANIMGROUP>::entier.
  bivar<std::int32_t> SpecialFlag;

  // Pointers to the nineteen text members, built by TextesDe; the const overload gives read-only
  // pointers for const records.
  std::array<bivar<std::string>*, NbTextes> textes();
  std::array<const bivar<std::string>*, NbTextes> textes() const;
  static const std::array<const char*, NbTextes> nomsTextes;

  void reset() override;
};

// The field list: each text column once, in the file's order, then the integer member.
template <>
struct ListeChamps<ANIMGROUP> {
  // clang-format off
  static constexpr std::array colonnes{
      QUINTREL_COLONNE(ANIMGROUP, Enter1, Mot),
      QUINTREL_COLONNE(ANIMGROUP, Enter2, Mot),
      QUINTREL_COLONNE(ANIMGROUP, Jack1, Mot),
      QUINTREL_COLONNE(ANIMGROUP, Jack2, Mot),
      QUINTREL_COLONNE(ANIMGROUP, Drive1, Mot),
      QUINTREL_COLONNE(ANIMGROUP, Drive2, Mot),
      QUINTREL_COLONNE(ANIMGROUP, GetInTime, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, JumpOutTime, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, GetOutTime, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, JkdOutTime, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, FallTime, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, OpenOutStart, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, OpenOutStop, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, CloseInStart, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, CloseInStop, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, OpenInStart, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, OpenInStop, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, CloseOutStart, Decimal),
      QUINTREL_COLONNE(ANIMGROUP, CloseOutStop, Decimal),
  };
  // clang-format on
  static constexpr bivar<std::int32_t> ANIMGROUP::*entier = &ANIMGROUP::SpecialFlag;
  // The column name for SpecialFlag; kinds with no integer member set both this and `entier` to
  // nullptr.
  static constexpr const char* nomEntier = "SpecialFlag";
};
// Adding or removing a column without changing NbTextes, or the reverse, fails to compile here.
static_assert(NombreColonnes<ANIMGROUP> == static_cast<std::size_t>(ANIMGROUP::NbTextes));

inline std::array<bivar<std::string>*, ANIMGROUP::NbTextes> ANIMGROUP::textes() {
  return TextesDe(*this);
}
inline std::array<const bivar<std::string>*, ANIMGROUP::NbTextes> ANIMGROUP::textes() const {
  return TextesDe(*this);
}
// An inline static member, so all files that include this header share one array.
inline const std::array<const char*, ANIMGROUP::NbTextes> ANIMGROUP::nomsTextes =
    NomsDe<ANIMGROUP>();

// Insertion writes a blank before every value, the first one included.
std::istream& operator>>(std::istream& in, ANIMGROUP& r);
std::ostream& operator<<(std::ostream& out, const ANIMGROUP& r);
