/*
 * Reports whether a record or a whole vehicle differs from its defaults. It compares each text
 * column in that column's form and, for records that have one, an integer field by value.
 */
#include "Marques.h"

#include "Colonnes.h"
#include "Regles.h"

namespace {

template <class R>
bool TextesModifies(const R& r) {
  const auto textes = TextesDe(r);
  for (std::size_t i = 0; i < textes.size(); ++i) {
    // MemesTextes compares in the column's form, so differently written texts of the same value do
    // not count as a change.
    if (!MemesTextes(FormeColonne<R>(i), textes[i]->valeur, textes[i]->origine)) return true;
  }
  // Checked at compile time, so only record types whose field list names an integer field compare
  // it.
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
  // An entry with no map record is an empty selection and is never marked.
  if (!entree.propre) return false;
  if (entree.caisse && Modifie(*entree.caisse)) return true;
  const auto propreModifie = SortesVehicule().at(static_cast<std::size_t>(sorte)).propreModifie;
  // For cars `propreModifie` is nullptr, so only the car record decides.
  return propreModifie && propreModifie(*entree.propre);  // a car is its car record
}
