#pragma once
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Champs.h"

// The writes that give every value of `r` its stock value back, only those that differ; a bike,
// flying vehicle or boat brings its car record along, as its reset does.
template <class R>
void AjouterRemises(R& r, std::vector<Ecriture>& ecritures) {
  if constexpr (requires { r.voiture; }) {
    if (r.voiture) AjouterRemises(*r.voiture, ecritures);
  }
  int colonne = 0;
  for (bivar<std::string>* champ : r.textes()) {
    if (champ->valeur != champ->origine)
      ecritures.push_back(Ecriture::DeTexte(champ->valeur, champ->origine, {&r, colonne}));
    ++colonne;
  }
  if (bivar<std::int32_t>* entier = EntierDe(r))
    if (entier->valeur != entier->origine)
      ecritures.push_back(Ecriture::DEntier(entier->valeur, entier->origine, {&r, colonne}));
}

// The writes that reset every record of the catalogue.
inline std::vector<Ecriture> RemisesTout(Catalogue& catalogue) {
  std::vector<Ecriture> ecritures;
  const auto parcourir = [&ecritures](auto& carte) {
    for (auto& [cle, record] : carte) AjouterRemises(*record, ecritures);
  };
  parcourir(catalogue.Voitures);
  parcourir(catalogue.Motos);
  parcourir(catalogue.Avions);
  parcourir(catalogue.Bateaux);
  parcourir(catalogue.AnimGroups);
  return ecritures;
}
