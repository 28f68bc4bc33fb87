#pragma once
#include <charconv>
#include <string_view>

#include "Catalogue.h"
#include "Regles.h"

// Calls ligne(prefixe, cle, record) for every line the canonical writer emits, in the file's
// order: plain cars, the car records of bikes, flying vehicles and boats, their own lines, anim
// groups (`cle` is then the group number in decimal). A special record without a car record
// (only before AttachCarRecords) gets no car line.
template <class F>
void PourChaqueLigne(const Catalogue& catalogue, F&& ligne) {
  const std::string_view voitures = PrefixeLigne(SorteLigne::Voiture);
  for (const auto& [nom, voiture] : catalogue.Voitures) ligne(voitures, nom, *voiture);
  const auto voitureDe = [&](const auto& speciaux) {
    for (const auto& [nom, record] : speciaux)
      if (record->voiture) ligne(voitures, nom, *record->voiture);
  };
  voitureDe(catalogue.Motos);
  voitureDe(catalogue.Avions);
  voitureDe(catalogue.Bateaux);
  for (const auto& [nom, moto] : catalogue.Motos) ligne(PrefixeLigne(SorteLigne::Moto), nom, *moto);
  for (const auto& [nom, avion] : catalogue.Avions)
    ligne(PrefixeLigne(SorteLigne::Avion), nom, *avion);
  for (const auto& [nom, bateau] : catalogue.Bateaux)
    ligne(PrefixeLigne(SorteLigne::Bateau), nom, *bateau);
  for (const auto& [numero, groupe] : catalogue.AnimGroups) {
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, numero).ptr;
    ligne(PrefixeLigne(SorteLigne::AnimGroup),
          std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)), *groupe);
  }
}
