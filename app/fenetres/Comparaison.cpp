/*
 * Compares two vehicles found by kind and name, column by column, and keeps one Difference for
 * each column whose values differ. The stock values are looked up under the same names in the
 * stock catalogue. Comparer walks a record's text columns, then one more index for its integer
 * field when the record type has one. Valeur and MemeValeur both map that last index to the
 * integer. Differences always compares the car records, and compares the kinds' own records only
 * for two vehicles of the same kind that both have one.
 */
#include "Comparaison.h"

#include <type_traits>

#include "Champs.h"
#include "ListeModifications.h"
#include "Regles.h"
#include "Sortes.h"

namespace {

// Value `j` of `r` as text: a text column, or the integer column after the last one; empty
// without a record.
template <class R>
std::string Valeur(const R* r, std::size_t j) {
  // A null record, such as a vehicle missing from the stock text, gives an empty value rather than
  // a failure.
  if (!r) return {};
  if (j < NombreColonnes<R>) return TextesDe(*r)[j]->valeur;
  return std::to_string(EntierDe(*r)->valeur);
}

// Text columns compare through MemesValeurs with the column's form, so two spellings of the same
// value count as equal; the integer compares exactly.
template <class R>
bool MemeValeur(const R& a, const R& b, std::size_t j) {
  if (j < NombreColonnes<R>)
    return MemesValeurs(FormeColonne<R>(j), TextesDe(a)[j]->valeur, TextesDe(b)[j]->valeur);
  return EntierDe(a)->valeur == EntierDe(b)->valeur;
}

template <class R>
void Comparer(Enregistrement e, const R& a, const R& b, const R* stockA, const R* stockB,
              std::vector<Difference>& differences) {
  // With, say, 5 text columns and an integer field, j runs 0 to 5, and j = 5 reads the integer.
  constexpr std::size_t valeurs = NombreColonnes<R> + (ListeChamps<R>::entier != nullptr ? 1 : 0);
  const auto noms = NomsDe<R>();
  for (std::size_t j = 0; j < valeurs; ++j) {
    if (MemeValeur(a, b, j)) continue;
    // The integer has no entry in NomsDe, so its column name comes from ListeChamps::nomEntier.
    const char* colonne = j < NombreColonnes<R> ? noms[j] : ListeChamps<R>::nomEntier;
    differences.push_back({LibelleChamp(e, colonne), colonne, Valeur(&a, j), Valeur(&b, j),
                           Valeur(stockA, j), Valeur(stockB, j)});
  }
}

}  // namespace

std::optional<std::vector<Difference>> Differences(Catalogue& catalogue, Catalogue& stock,
                                                   const VehiculeNomme& a,
                                                   const VehiculeNomme& b) {
  const SorteVehicule& sorteA = SortesVehicule().at(static_cast<std::size_t>(a.sorte));
  const SorteVehicule& sorteB = SortesVehicule().at(static_cast<std::size_t>(b.sorte));
  const EntreeVehicule entreeA = sorteA.trouver(catalogue, a.nom);
  const EntreeVehicule entreeB = sorteB.trouver(catalogue, b.nom);
  // Only a miss in the edited catalogue gives no result; a miss in the stock catalogue only leaves
  // the stock values empty.
  if (!entreeA.caisse || !entreeB.caisse) return std::nullopt;
  const EntreeVehicule stockA = sorteA.trouver(stock, a.nom);
  const EntreeVehicule stockB = sorteB.trouver(stock, b.nom);

  std::vector<Difference> differences;
  Comparer(Enregistrement::Caisse, *entreeA.caisse, *entreeB.caisse, stockA.caisse, stockB.caisse,
           differences);
  // Vehicles of different kinds share only the car columns, so the comparison stops there.
  if (a.sorte != b.sorte || !entreeA.propre || !entreeB.propre) return differences;
  SelonEnregistrement(sorteA.enregistrement, [&](auto type) {
    using R = typename decltype(type)::type;
    // The car record was compared above and ANIMGROUP is not a vehicle's own line, so those types
    // are skipped at compile time.
    if constexpr (!std::is_same_v<R, CAISSE> && !std::is_same_v<R, ANIMGROUP>)
      Comparer(sorteA.enregistrement, static_cast<const R&>(*entreeA.propre),
               static_cast<const R&>(*entreeB.propre), static_cast<const R*>(stockA.propre),
               static_cast<const R*>(stockB.propre), differences);
  });
  return differences;
}
