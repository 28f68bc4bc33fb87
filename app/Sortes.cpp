#include "Sortes.h"

#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>

#include "Marques.h"
#include "ModeleNoms.h"

namespace {

// The map's type, for a pointer to a map of the catalogue.
template <auto Carte>
using CarteDe = std::remove_cvref_t<decltype(std::declval<const Catalogue&>().*Carte)>;

template <class Paire>
EntreeVehicule Entree(const Paire& entree) {
  if constexpr (std::is_same_v<typename Paire::second_type, CAISSE*>)
    return {entree.second, entree.second};
  else
    return {entree.second, entree.second->voiture};
}

// A kind's map read row by row. The view asks for the rows it shows, which lie next to each
// other, and a search walks the rows in order: each walk starts from the row asked for last, or
// from the nearer end of the map.
template <auto Carte, int Sorte>
class Rangees final : public SourceNoms {
 public:
  explicit Rangees(const Catalogue& catalogue)
      : carte_(catalogue.*Carte), ici_(carte_.begin()), taille_(static_cast<int>(carte_.size())) {}

  int taille() const override { return taille_; }
  const std::string& nom(int ligne) override { return aller(ligne)->first; }
  bool marquee(int ligne) override { return VehiculeModifie(Sorte, Entree(*aller(ligne))); }

 private:
  using Iterateur = typename CarteDe<Carte>::const_iterator;

  Iterateur aller(int ligne) {
    const int depuisIci = std::abs(ligne - ligne_);
    if (ligne <= depuisIci && ligne <= taille_ - ligne) {
      ici_ = carte_.begin();
      ligne_ = 0;
    } else if (taille_ - ligne < depuisIci) {
      ici_ = carte_.end();
      ligne_ = taille_;
    }
    std::advance(ici_, ligne - ligne_);
    ligne_ = ligne;
    return ici_;
  }

  const CarteDe<Carte>& carte_;
  Iterateur ici_;
  int ligne_ = 0;  // the row of ici_
  int taille_;
};

template <auto Carte, int Sorte>
std::unique_ptr<SourceNoms> Lister(const Catalogue& catalogue) {
  return std::make_unique<Rangees<Carte, Sorte>>(catalogue);
}

template <auto Carte>
EntreeVehicule Trouver(Catalogue& catalogue, const std::string& nom) {
  auto& carte = catalogue.*Carte;
  const auto entree = carte.find(nom);
  if (entree == carte.end()) return {};
  return Entree(*entree);
}

template <typename Record>
void LierPage(const std::vector<Liaison>& liaisons, MorvaneStruct& r) {
  Lier(liaisons, static_cast<Record&>(r));
}

using E = Enregistrement;
using C = Catalogue;

const std::array<SorteVehicule, 4> kSortes = {{
    {"Voitures", nullptr, E::Caisse, Lister<&C::Voitures, 0>, Trouver<&C::Voitures>, nullptr, true},
    {"Motos", "TabSheetMoto", E::Moto, Lister<&C::Motos, 1>, Trouver<&C::Motos>, LierPage<MOTO>, false},
    {"Hélicos", "TabSheetAvion", E::Avion, Lister<&C::Avions, 2>, Trouver<&C::Avions>, LierPage<AVION>,
     false},
    {"Bateaux", "TabSheetBateau", E::Bateau, Lister<&C::Bateaux, 3>, Trouver<&C::Bateaux>,
     LierPage<BATEAU>, false},
}};

}  // namespace

const std::array<SorteVehicule, 4>& SortesVehicule() {
  return kSortes;
}
