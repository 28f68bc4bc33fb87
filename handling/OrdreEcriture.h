#pragma once
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "Regles.h"

// Asks memory for the whole of a record before it is read: the maps go in name order, the
// records lie in the order they were read, so each record is a few cache misses otherwise.
template <class R>
void Precharger(const R* r) {
  if (!r) return;
  const char* octets = reinterpret_cast<const char*>(r);
  for (std::size_t i = 0; i < sizeof(R); i += 64) __builtin_prefetch(octets + i);
}

// Calls f(nom, *acces(record)) over `carte` in order, skipping null records, with the map's
// nodes and the records a few entries ahead already asked for (unless `precharger` is false: a
// walk that reads no record).
template <class Carte, class Acces, class F>
void ParcourirEnAvance(const Carte& carte, Acces acces, F&& f, bool precharger = true) {
  if (!precharger) {
    for (const auto& [nom, record] : carte)
      if (const auto* r = acces(record)) f(nom, *r);
    return;
  }
  constexpr int kAvance = 4;
  auto devant = carte.begin();
  for (int i = 0; i < kAvance && devant != carte.end(); ++i, ++devant)
    Precharger(acces(devant->second));
  for (const auto& [nom, record] : carte) {
    if (devant != carte.end()) {
      Precharger(acces(devant->second));
      ++devant;
    }
    if (const auto* r = acces(record)) f(nom, *r);
  }
}

// Calls ligne(prefixe, cle, record) for every line the canonical writer emits, in the file's
// order: plain cars, the car records of bikes, flying vehicles and boats, their own lines, anim
// groups (`cle` is then the group number in decimal). A special record without a car record
// (only before AttachCarRecords) gets no car line. `precharger` as for ParcourirEnAvance.
template <class F>
void PourChaqueLigne(const Catalogue& catalogue, F&& ligne, bool precharger = true) {
  const auto lui = [](const auto* r) { return r; };
  const auto voiture = [](const auto* r) -> const CAISSE* { return r->voiture; };
  const auto sorte = [&](SorteLigne s) {
    return [&ligne, prefixe = PrefixeLigne(s)](const std::string& nom, const auto& r) {
      ligne(prefixe, nom, r);
    };
  };
  ParcourirEnAvance(catalogue.Voitures, lui, sorte(SorteLigne::Voiture), precharger);
  ParcourirEnAvance(catalogue.Motos, voiture, sorte(SorteLigne::Voiture), precharger);
  ParcourirEnAvance(catalogue.Avions, voiture, sorte(SorteLigne::Voiture), precharger);
  ParcourirEnAvance(catalogue.Bateaux, voiture, sorte(SorteLigne::Voiture), precharger);
  ParcourirEnAvance(catalogue.Motos, lui, sorte(SorteLigne::Moto), precharger);
  ParcourirEnAvance(catalogue.Avions, lui, sorte(SorteLigne::Avion), precharger);
  ParcourirEnAvance(catalogue.Bateaux, lui, sorte(SorteLigne::Bateau), precharger);
  for (const auto& [numero, groupe] : catalogue.AnimGroups) {
    char chiffres[16];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, numero).ptr;
    ligne(PrefixeLigne(SorteLigne::AnimGroup),
          std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)), *groupe);
  }
}
