#include "Sortes.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>

#include "Document.h"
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
// other, and a search reads the rows in order: a walk starts from the row read last, from a
// landmark row passed before or from the end of the map, whichever is nearest.
template <auto Carte, int Sorte>
class Rangees final : public SourceNoms {
 public:
  explicit Rangees(const Catalogue& catalogue)
      : carte_(catalogue.*Carte),
        taille_(static_cast<int>(carte_.size())),
        ici_(carte_.begin()),
        reperes_{carte_.begin()} {}

  int taille() const override { return taille_; }
  const std::string& nom(int ligne) override { return aller(ligne)->first; }
  EntreeVehicule entree(int ligne) override { return Entree(*aller(ligne)); }
  bool marquee(int ligne) override { return VehiculeModifie(Sorte, Entree(*aller(ligne))); }

 private:
  using Iterateur = typename CarteDe<Carte>::const_iterator;
  static constexpr int Pas = 32;  // rows between two landmarks

  Iterateur aller(int ligne) {
    int depuis = ligne_;
    Iterateur ici = ici_;
    const auto plusPres = [&](int autre, Iterateur place) {
      if (std::abs(ligne - autre) >= std::abs(ligne - depuis)) return;
      depuis = autre;
      ici = place;
    };
    const int repere = std::min((ligne + Pas / 2) / Pas, static_cast<int>(reperes_.size()) - 1);
    plusPres(repere * Pas, reperes_[static_cast<std::size_t>(repere)]);
    plusPres(taille_, carte_.end());
    for (; depuis < ligne; ++depuis) {
      ++ici;
      // Landmarks are noted in order, on the first walk that passes them.
      if (depuis + 1 == static_cast<int>(reperes_.size()) * Pas) reperes_.push_back(ici);
    }
    for (; depuis > ligne; --depuis) --ici;
    ici_ = ici;
    ligne_ = ligne;
    return ici;
  }

  const CarteDe<Carte>& carte_;
  int taille_;
  Iterateur ici_;  // the row read last
  int ligne_ = 0;
  std::vector<Iterateur> reperes_;  // rows 0, Pas, 2 Pas... as far as a walk has gone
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

template <typename Record>
bool PropreModifie(const MorvaneStruct& r) {
  return Modifie(static_cast<const Record&>(r));
}

template <typename Record>
void Reinitialiser(Document& document, MorvaneStruct& r, const QString& texte) {
  document.reinitialiser(static_cast<Record&>(r), texte);
}

using E = Enregistrement;
using C = Catalogue;

const std::array<SorteVehicule, 4> kSortes = {{
    {"Voitures", nullptr, E::Caisse, Lister<&C::Voitures, 0>, Trouver<&C::Voitures>, nullptr, true,
     nullptr, Reinitialiser<CAISSE>},
    {"Motos", "TabSheetMoto", E::Moto, Lister<&C::Motos, 1>, Trouver<&C::Motos>, LierPage<MOTO>, false,
     PropreModifie<MOTO>, Reinitialiser<MOTO>},
    {"Hélicos", "TabSheetAvion", E::Avion, Lister<&C::Avions, 2>, Trouver<&C::Avions>, LierPage<AVION>,
     false, PropreModifie<AVION>, Reinitialiser<AVION>},
    {"Bateaux", "TabSheetBateau", E::Bateau, Lister<&C::Bateaux, 3>, Trouver<&C::Bateaux>,
     LierPage<BATEAU>, false, PropreModifie<BATEAU>, Reinitialiser<BATEAU>},
}};

}  // namespace

const std::array<SorteVehicule, 4>& SortesVehicule() {
  return kSortes;
}
