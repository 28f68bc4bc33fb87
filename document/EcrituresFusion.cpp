#include "EcrituresFusion.h"

#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "Champs.h"
#include "Regles.h"

namespace {

// Calls f with the record class of `sorte`.
template <class F>
void SelonSorte(SorteLigne sorte, F&& f) {
  switch (sorte) {
    case SorteLigne::Voiture:
      f(std::type_identity<CAISSE>());
      break;
    case SorteLigne::Moto:
      f(std::type_identity<MOTO>());
      break;
    case SorteLigne::Avion:
      f(std::type_identity<AVION>());
      break;
    case SorteLigne::Bateau:
      f(std::type_identity<BATEAU>());
      break;
    case SorteLigne::AnimGroup:
      f(std::type_identity<ANIMGROUP>());
      break;
    case SorteLigne::Commentaire:
      break;
  }
}

// Index of `colonne` in R's field list, the integer member counting as the column after the
// last text column; -1 when R has no such column.
template <class R>
int IndiceCellule(std::string_view colonne) {
  const int j = IndiceColonne<R>(colonne);
  if (j >= 0) return j;
  const char* entier = ListeChamps<R>::nomEntier;
  return entier && colonne == entier ? static_cast<int>(NombreColonnes<R>) : -1;
}

}  // namespace

std::vector<Ecriture> EcrituresDeFusion(Catalogue& catalogue,
                                        const std::vector<ChangementFusion>& changements,
                                        std::size_t* absents) {
  std::vector<Ecriture> ecritures;
  std::set<std::pair<SorteLigne, std::string>> manquants;
  for (const ChangementFusion& c : changements) {
    SelonSorte(c.record.sorte, [&]<class R>(std::type_identity<R>) {
      R* r = TrouverRecord<R>(catalogue, c.record.cle);
      if (!r) {
        manquants.insert({c.record.sorte, c.record.cle});
        return;
      }
      const int j = IndiceCellule<R>(c.colonne);
      if (j < 0) return;
      const Cellule cellule{r, j};
      if (static_cast<std::size_t>(j) < NombreColonnes<R>) {
        std::string& champ = TextesDe(*r)[static_cast<std::size_t>(j)]->valeur;
        if (champ != c.valeur) ecritures.push_back(Ecriture::DeTexte(champ, c.valeur, cellule));
        return;
      }
      std::int32_t n = 0;
      std::int32_t& champ = EntierDe(*r)->valeur;
      if (EstNombreEntier(c.valeur, n) && champ != n)
        ecritures.push_back(Ecriture::DEntier(champ, n, cellule));
    });
  }
  if (absents) *absents = manquants.size();
  return ecritures;
}

std::optional<Cellule> CelluleDeFusion(const Catalogue& catalogue, const CleRecord& record,
                                       const char* colonne) {
  std::optional<Cellule> cellule;
  SelonSorte(record.sorte, [&]<class R>(std::type_identity<R>) {
    const R* r = TrouverRecord<R>(catalogue, record.cle);
    const int j = IndiceCellule<R>(colonne);
    if (r && j >= 0) cellule = Cellule{r, j};
  });
  return cellule;
}
