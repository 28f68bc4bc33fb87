/*
 * Turns a merge's changes into one document step. EcrituresDeFusion makes one write per differing
 * value of the records the catalogue has. AjoutsRecords builds the records it lacks once, off the
 * maps; for each it keeps a placer closure that swaps the values into the record and registers its
 * pointer, or undoes both. The records are ordered so that car records go in before the special
 * records that take them, and retirer walks them in reverse. IndiceCellule maps a column name to a
 * cell index, with the integer member just past the text columns.
 */
#include "EcrituresFusion.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Champs.h"
#include "Regles.h"

namespace {

// Index of `colonne` in R's field list, the integer member counting as the column after the
// last text column; -1 when R has no such column.
template <class R>
int IndiceCellule(std::string_view colonne) {
  // For a record with N text columns, a text column gives 0..N-1, the integer column's name gives
  // N, and any other name gives -1; nomEntier may be null when R has no integer member.
  const int j = IndiceColonne<R>(colonne);
  if (j >= 0) return j;
  const char* entier = ListeChamps<R>::nomEntier;
  return entier && colonne == entier ? static_cast<int>(NombreColonnes<R>) : -1;
}

// The map of a vehicle kind.
template <class R>
auto& Carte(Catalogue& c) {
  // Only instantiated for the four vehicle kinds; anim groups use catalogue.AnimGroups directly.
  if constexpr (std::is_same_v<R, CAISSE>) return c.Voitures;
  if constexpr (std::is_same_v<R, MOTO>) return c.Motos;
  if constexpr (std::is_same_v<R, AVION>) return c.Avions;
  if constexpr (std::is_same_v<R, BATEAU>) return c.Bateaux;
}

// The order records go into the catalogue: a car record before the special records of its
// name.
int Rang(SorteLigne sorte) {
  // Car 0, other vehicles 1, anim groups 2; the stable sort keeps the first-met order within each
  // rank.
  if (sorte == SorteLigne::Voiture) return 0;
  return sorte == SorteLigne::AnimGroup ? 2 : 1;
}

}  // namespace

std::vector<Ecriture> EcrituresDeFusion(Catalogue& catalogue,
                                        const std::vector<ChangementFusion>& changements,
                                        std::size_t* absents) {
  std::vector<Ecriture> ecritures;
  // A set keyed by kind and name, so several changes to one missing record count once.
  std::set<std::pair<SorteLigne, std::string>> manquants;
  for (const ChangementFusion& c : changements) {
    SelonSorte(c.record.sorte, [&]<class R>(std::type_identity<R>) {
      R* r = TrouverRecord<R>(catalogue, c.record.cle);
      if (!r) {
        manquants.insert({c.record.sorte, c.record.cle});
        return;
      }
      const int j = IndiceCellule<R>(c.colonne);
      // A column the record kind does not have is dropped without a write.
      if (j < 0) return;
      const Cellule cellule{r, j};
      if (static_cast<std::size_t>(j) < NombreColonnes<R>) {
        TexteCompact& champ = TextesDe(*r)[static_cast<std::size_t>(j)]->valeur;
        // An equal value gives no write, so a merge with no differences gives no step.
        if (champ != c.valeur) ecritures.push_back(Ecriture::DeTexte(champ, c.valeur, cellule));
        return;
      }
      std::int32_t n = 0;
      std::int32_t& champ = EntierDe(*r)->valeur;
      // A value that is not an integer is dropped.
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
  // Same lookup and index rule as above; a comment kind never calls the lambda, so it yields
  // nothing.
  SelonSorte(record.sorte, [&]<class R>(std::type_identity<R>) {
    const R* r = TrouverRecord<R>(catalogue, record.cle);
    const int j = IndiceCellule<R>(colonne);
    if (r && j >= 0) cellule = Cellule{r, j};
  });
  return cellule;
}

AjoutsRecords::AjoutsRecords(Catalogue& catalogue, const std::vector<ChangementFusion>& changements)
    : catalogue_(catalogue) {
  // The values of each record the catalogue lacks, records in the order first met.
  std::vector<std::pair<CleRecord, std::vector<const ChangementFusion*>>> absents;
  // Maps each missing key to its slot in absents. try_emplace inserts only on first sight, so
  // place->second is the slot either way: changes to bike X, car X, bike X give [bike X with 2
  // values, car X with 1], and the sort then puts car X first.
  std::map<std::pair<SorteLigne, std::string>, std::size_t> indices;
  for (const ChangementFusion& c : changements) {
    // Present records are skipped; their values go through EcrituresDeFusion.
    if (RecordDe(catalogue, c.record)) continue;
    const auto [place, nouveau] =
        indices.try_emplace({c.record.sorte, c.record.cle}, absents.size());
    if (nouveau) absents.push_back({c.record, {}});
    absents[place->second].second.push_back(&c);
  }
  std::stable_sort(absents.begin(), absents.end(), [](const auto& a, const auto& b) {
    return Rang(a.first.sorte) < Rang(b.first.sorte);
  });
  // Built in rank order, so a special record's ajouter finds the car record made here already in
  // records_.
  for (const auto& [cle, valeurs] : absents)
    SelonSorte(cle.sorte, [&]<class R>(std::type_identity<R>) { ajouter<R>(cle, valeurs); });
}

template <class R>
void AjoutsRecords::ajouter(const CleRecord& cle,
                            const std::vector<const ChangementFusion*>& valeurs) {
  // The values wait here while the record is out.
  auto cote = std::make_shared<R>();
  for (const ChangementFusion* c : valeurs) {
    const int j = IndiceCellule<R>(c->colonne);
    if (j < 0) continue;
    if (static_cast<std::size_t>(j) < NombreColonnes<R>) {
      auto* champ = TextesDe(*cote)[static_cast<std::size_t>(j)];
      // Set as both value and stock value, so a reset does not undo a merged record's values.
      champ->valeur = champ->origine = c->valeur;
      continue;
    }
    std::int32_t n = 0;
    if (!EstNombreEntier(c->valeur, n)) continue;
    auto* entier = EntierDe(*cote);
    entier->valeur = entier->origine = n;
  }
  // The closures hold the catalogue by reference, so it must outlive this object.
  Catalogue& catalogue = catalogue_;
  std::function<void(bool)> placer;
  R* r = nullptr;
  if constexpr (std::is_same_v<R, ANIMGROUP>) {
    std::int32_t numero = 0;
    // An anim group whose key is not an integer is left out; no record is made.
    if (!EstNombreEntier(cle.cle, numero)) return;
    r = catalogue.creer<R>();
    placer = [&catalogue, r, cote, numero](bool dedans) {
      if (dedans) {
        // Swapped rather than copied: the record takes the values and the holder gets the empty
        // record, and the way out swaps them back.
        std::swap(*r, *cote);
        catalogue.AnimGroups[numero] = r;
        return;
      }
      // Erased only while the map still points at this record, so another record placed under that
      // number is left alone.
      if (const auto it = catalogue.AnimGroups.find(numero);
          it != catalogue.AnimGroups.end() && it->second == r)
        catalogue.AnimGroups.erase(it);
      std::swap(*r, *cote);
    };
  } else {
    if constexpr (!std::is_same_v<R, CAISSE>) {
      // Its car record: one made here, else the catalogue's.
      const auto faite = std::find_if(records_.begin(), records_.end(), [&](const Ajout& a) {
        return a.cle == CleRecord{SorteLigne::Voiture, cle.cle};
      });
      // A car record made earlier in this object comes first (the sort put it before), otherwise
      // the catalogue's.
      cote->voiture = faite != records_.end() ? static_cast<CAISSE*>(faite->record)
                                              : TrouverRecord<CAISSE>(catalogue, cle.cle);
      if (!cote->voiture) return;
    }
    r = catalogue.creer<R>();
    placer = [&catalogue, r, cote, nom = cle.cle](bool dedans) {
      auto& carte = Carte<R>(catalogue);
      if (dedans) {
        std::swap(*r, *cote);
        if constexpr (!std::is_same_v<R, CAISSE>) {
          const auto v = catalogue.Voitures.find(nom);
          // A car record taken by a special record leaves Voitures: e.g. a new bike X with the
          // catalogue's car X moves car X out of Voitures and puts the bike in Motos.
          if (v != catalogue.Voitures.end() && v->second == r->voiture)
            catalogue.Voitures.erase(v);
        }
        carte[nom] = r;
        return;
      }
      if (const auto it = carte.find(nom); it != carte.end() && it->second == r) carte.erase(it);
      // The car record goes back to Voitures unless another special record of its name has it.
      if constexpr (!std::is_same_v<R, CAISSE>) {
        if (!TrouverRecord<CAISSE>(std::as_const(catalogue), nom))
          catalogue.Voitures[nom] = r->voiture;
      }
      // The swap comes last: before it, r->voiture is still the car record used above.
      std::swap(*r, *cote);
    };
  }
  // liberer hands the record back to the catalogue; only the destructor calls it, and only while
  // the records are out.
  records_.push_back({cle, r, std::move(placer), [&catalogue, r] { catalogue.liberer(r); }});
}

AjoutsRecords::~AjoutsRecords() {
  // Inside the maps, the catalogue uses these records, so they are not released.
  if (dedans_) return;
  for (const Ajout& a : records_) a.liberer();
}

void AjoutsRecords::inserer() {
  for (const Ajout& a : records_) a.placer(true);
  dedans_ = true;
}

void AjoutsRecords::retirer() {
  // Reverse order: a special record puts its car record back into Voitures before that car
  // record's own placer may take it out.
  for (auto a = records_.rbegin(); a != records_.rend(); ++a) a->placer(false);
  dedans_ = false;
}

std::size_t AjoutsRecords::vehicules() const {
  std::set<std::string> noms;
  // A set of names, so a new bike X and its new car X count as one vehicle.
  for (const Ajout& a : records_)
    if (a.cle.sorte != SorteLigne::AnimGroup) noms.insert(a.cle.cle);
  return noms.size();
}

std::size_t AjoutsRecords::groupes() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const Ajout& a) {
    return a.cle.sorte == SorteLigne::AnimGroup;
  }));
}

std::vector<Cellule> AjoutsRecords::cellules() const {
  std::vector<Cellule> cellules;
  // Cell 0 of each record stands for the whole record.
  for (const Ajout& a : records_) cellules.push_back({a.record, 0});
  return cellules;
}
