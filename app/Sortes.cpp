#include "Sortes.h"

#include <type_traits>

namespace {

template <auto Carte>
std::vector<std::string> Noms(const Catalogue& catalogue) {
  const auto& carte = catalogue.*Carte;
  std::vector<std::string> noms;
  noms.reserve(carte.size());
  for (const auto& entree : carte) noms.push_back(entree.first);
  return noms;
}

template <auto Carte>
EntreeVehicule Trouver(Catalogue& catalogue, const std::string& nom) {
  auto& carte = catalogue.*Carte;
  const auto entree = carte.find(nom);
  if (entree == carte.end()) return {};
  if constexpr (std::is_same_v<decltype(entree->second), CAISSE*>)
    return {entree->second, entree->second};
  else
    return {entree->second, entree->second->voiture};
}

template <typename Record>
void LierPage(const std::vector<Liaison>& liaisons, MorvaneStruct& r) {
  Lier(liaisons, static_cast<Record&>(r));
}

using E = Enregistrement;
using C = Catalogue;

const std::array<SorteVehicule, 4> kSortes = {{
    {"Voitures", nullptr, E::Caisse, Noms<&C::Voitures>, Trouver<&C::Voitures>, nullptr, true},
    {"Motos", "TabSheetMoto", E::Moto, Noms<&C::Motos>, Trouver<&C::Motos>, LierPage<MOTO>, false},
    {"Hélicos", "TabSheetAvion", E::Avion, Noms<&C::Avions>, Trouver<&C::Avions>, LierPage<AVION>,
     false},
    {"Bateaux", "TabSheetBateau", E::Bateau, Noms<&C::Bateaux>, Trouver<&C::Bateaux>,
     LierPage<BATEAU>, false},
}};

}  // namespace

const std::array<SorteVehicule, 4>& SortesVehicule() {
  return kSortes;
}
