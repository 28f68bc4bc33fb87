#include "ValeursRecuperation.h"

#include <charconv>
#include <map>
#include <string>
#include <tuple>

#include "Champs.h"

namespace {

// One place of a value, and the member that holds it.
struct Place {
  MorvaneStruct* enregistrement;
  int colonne;
  bivar<std::string>* texte;
  bivar<std::int32_t>* entier;
};

// Calls f(sorte, nom, place) for every value of one record, then of its car record.
template <class R, class F>
void ParcourirRecord(const std::string& sorte, const std::string& nom, R& r, F& f) {
  int colonne = 0;
  for (bivar<std::string>* champ : r.textes()) f(sorte, nom, Place{&r, colonne++, champ, nullptr});
  if (bivar<std::int32_t>* entier = EntierDe(r)) f(sorte, nom, Place{&r, colonne, nullptr, entier});
  if constexpr (requires { r.voiture; }) {
    if (r.voiture) ParcourirRecord(sorte + ".voiture", nom, *r.voiture, f);
  }
}

// Every value of the catalogue, kinds in a fixed order, names in the maps' order.
template <class F>
void Parcourir(Catalogue& catalogue, F f) {
  const auto carte = [&f](const char* sorte, auto& records) {
    for (auto& [cle, record] : records) {
      if constexpr (std::is_same_v<std::decay_t<decltype(cle)>, std::string>)
        ParcourirRecord(sorte, cle, *record, f);
      else
        ParcourirRecord(sorte, std::to_string(cle), *record, f);
    }
  };
  carte("voiture", catalogue.Voitures);
  carte("moto", catalogue.Motos);
  carte("avion", catalogue.Avions);
  carte("bateau", catalogue.Bateaux);
  carte("groupe", catalogue.AnimGroups);
}

}  // namespace

std::vector<ValeurRecuperee> Relever(const Catalogue& catalogue) {
  std::vector<ValeurRecuperee> valeurs;
  // Only read through: the walk is shared with the writes.
  Parcourir(const_cast<Catalogue&>(catalogue),
            [&valeurs](const std::string& sorte, const std::string& nom, const Place& p) {
              valeurs.push_back({sorte, nom, p.colonne,
                                 p.texte ? p.texte->valeur : std::to_string(p.entier->valeur)});
            });
  return valeurs;
}

std::vector<ValeurRecuperee> Differences(const std::vector<ValeurRecuperee>& avant,
                                         const std::vector<ValeurRecuperee>& maintenant) {
  std::vector<ValeurRecuperee> changees;
  const bool memesPlaces = avant.size() == maintenant.size();
  for (std::size_t i = 0; i < maintenant.size(); ++i) {
    const ValeurRecuperee& m = maintenant[i];
    if (memesPlaces && avant[i].sorte == m.sorte && avant[i].nom == m.nom &&
        avant[i].colonne == m.colonne) {
      if (avant[i].valeur != m.valeur) changees.push_back(m);
    } else {
      // Places that do not line up (never expected): every value is kept, which loses nothing.
      changees.push_back(m);
    }
  }
  return changees;
}

std::vector<Ecriture> EcrituresRecuperation(Catalogue& catalogue,
                                            const std::vector<ValeurRecuperee>& valeurs,
                                            std::size_t& ignorees) {
  std::map<std::tuple<std::string, std::string, int>, Place> places;
  Parcourir(catalogue, [&places](const std::string& sorte, const std::string& nom, const Place& p) {
    places.emplace(std::make_tuple(sorte, nom, p.colonne), p);
  });
  std::vector<Ecriture> ecritures;
  ignorees = 0;
  for (const ValeurRecuperee& v : valeurs) {
    const auto trouve = places.find({v.sorte, v.nom, v.colonne});
    if (trouve == places.end()) {
      ++ignorees;
      continue;
    }
    const Place& p = trouve->second;
    const Cellule cellule{p.enregistrement, p.colonne};
    if (p.texte) {
      if (p.texte->valeur != v.valeur)
        ecritures.push_back(Ecriture::DeTexte(p.texte->valeur, v.valeur, cellule));
      continue;
    }
    std::int32_t n = 0;
    const char* fin = v.valeur.data() + v.valeur.size();
    const auto [ou, erreur] = std::from_chars(v.valeur.data(), fin, n);
    if (erreur != std::errc() || ou != fin) {
      ++ignorees;
      continue;
    }
    if (p.entier->valeur != n) ecritures.push_back(Ecriture::DEntier(p.entier->valeur, n, cellule));
  }
  return ecritures;
}
