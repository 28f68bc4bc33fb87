/*
 * Tells whether a record, or a vehicle's pair of records, holds any value that differs from the
 * one it was read with. Text columns are compared as bytes, except the two flag columns, which
 * count as equal when they differ only by leading zeros or letter case. A record type that lists
 * an integer member compares that member too.
 */
#include "Marques.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Colonnes.h"

namespace {

bool MemesFlags(std::string_view a, std::string_view b) {
  // Left-padded with zeros to the same width, then compared without regard to case.
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Example: "1a" against "01A" gives n = 3, so a reads as '0', '1', 'a' and matches b once case
    // is ignored.
    const char ca = i + a.size() < n ? '0' : a[i + a.size() - n];
    const char cb = i + b.size() < n ? '0' : b[i + b.size() - n];
    if (std::tolower(static_cast<unsigned char>(ca)) !=
        std::tolower(static_cast<unsigned char>(cb)))
      return false;
  }
  return true;
}

template <class R>
bool TextesModifies(const R& r) {
  const auto textes = TextesDe(r);
  const auto noms = NomsDe<R>();
  for (std::size_t i = 0; i < textes.size(); ++i) {
    const auto& t = *textes[i];
    if (t.valeur == t.origine) continue;
    const std::string_view nom = noms[i];
    if ((nom == "mFlags" || nom == "hFlags") && MemesFlags(t.valeur, t.origine)) continue;
    return true;
  }
  if constexpr (ListeChamps<R>::entier != nullptr) {
    const auto& entier = r.*ListeChamps<R>::entier;
    if (entier.valeur != entier.origine) return true;
  }
  return false;
}

}  // namespace

bool Modifie(const CAISSE& r) {
  return TextesModifies(r);
}
bool Modifie(const MOTO& r) {
  return TextesModifies(r);
}
bool Modifie(const AVION& r) {
  return TextesModifies(r);
}
bool Modifie(const BATEAU& r) {
  return TextesModifies(r);
}
bool Modifie(const ANIMGROUP& r) {
  return TextesModifies(r);
}

bool VehiculeModifie(int sorte, const EntreeVehicule& entree) {
  // Without an own record there is nothing to compare; the car record, when there is one, is
  // checked before the kind's own record.
  if (!entree.propre) return false;
  if (entree.caisse && Modifie(*entree.caisse)) return true;
  switch (sorte) {
    case 1:
      return Modifie(static_cast<const MOTO&>(*entree.propre));
    case 2:
      return Modifie(static_cast<const AVION&>(*entree.propre));
    case 3:
      return Modifie(static_cast<const BATEAU&>(*entree.propre));
    default:
      return false;  // a car is its car record
  }
}
