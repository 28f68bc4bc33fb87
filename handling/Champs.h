#pragma once
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "Animgroup.h"
#include "Avion.h"
#include "Bateau.h"
#include "Caisse.h"
#include "Moto.h"

// Extraction, insertion and reset of every record, written once over its field list
// (Colonnes.h), any token source (Jetons, JetonsFlux) and any output (std::string, std::ostream).

// The integer member that ends a record's line, or nullptr for the records without one.
template <class Record>
bivar<std::int32_t>* EntierDe(Record& r) {
  constexpr auto entier = ListeChamps<Record>::entier;
  if constexpr (entier == nullptr) {
    return nullptr;
  } else {
    return &(r.*entier);
  }
}
template <class Record>
const bivar<std::int32_t>* EntierDe(const Record& r) {
  return EntierDe(const_cast<Record&>(r));
}

// A failed extraction keeps `valeur`; with `aussiDefaut`, `origine` follows it anyway.
template <class Source>
void Extraire(Source& source, bivar<std::string>& champ, bool aussiDefaut) {
  std::string_view jeton;
  if (source.texte(jeton)) {
    champ.valeur.assign(jeton);
    // Both from the token, still at hand, rather than one string copied into the other.
    if (aussiDefaut) champ.origine.assign(jeton);
  } else if (aussiDefaut) {
    champ.origine = champ.valeur;
  }
}

template <class Source>
void Extraire(Source& source, bivar<std::int32_t>& champ, bool aussiDefaut) {
  source.entier(champ.valeur);
  if (aussiDefaut) champ.origine = champ.valeur;
}

// Text members in member order, then the integer member. In mode Defauts every value read also
// becomes the default, as for the stock text or a record the read creates.
template <class Source, class Record>
void ExtraireRecord(Source& source, Record& r, ModeLecture mode) {
  const bool aussiDefaut = mode == ModeLecture::Defauts;
  for (bivar<std::string>* champ : r.textes()) Extraire(source, *champ, aussiDefaut);
  if (bivar<std::int32_t>* entier = EntierDe(r)) Extraire(source, *entier, aussiDefaut);
}

template <class Record>
void RemettreDefauts(Record& r) {
  for (bivar<std::string>* champ : r.textes()) champ->valeur = champ->origine;
  if (bivar<std::int32_t>* entier = EntierDe(r)) entier->valeur = entier->origine;
}

// Makes the current values the defaults: a vehicle an opened file adds has no other reference.
template <class Record>
void AdopterValeurs(Record& r) {
  for (bivar<std::string>* champ : r.textes()) champ->origine = champ->valeur;
  if (bivar<std::int32_t>* entier = EntierDe(r)) entier->origine = entier->valeur;
}

inline void Ajouter(std::string& sortie, std::string_view texte) {
  sortie.append(texte);
}
inline void Ajouter(std::ostream& sortie, std::string_view texte) {
  sortie.write(texte.data(), static_cast<std::streamsize>(texte.size()));
}

// Plain decimal whatever the stream's locale: no grouping, no plus sign, no padding.
template <class Sortie>
void AjouterEntier(Sortie& sortie, std::int32_t n) {
  char chiffres[16];
  const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, n).ptr;
  Ajouter(sortie, std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)));
}

// Values only, one blank between them; an anim group also puts a blank before its first value.
template <class Sortie, class Record>
void InsererRecord(Sortie& sortie, const Record& r) {
  bool blanc = std::is_same_v<Record, ANIMGROUP>;
  for (const bivar<std::string>* champ : r.textes()) {
    if (blanc) Ajouter(sortie, " ");
    Ajouter(sortie, champ->valeur);
    blanc = true;
  }
  if (const bivar<std::int32_t>* entier = EntierDe(r)) {
    Ajouter(sortie, " ");
    AjouterEntier(sortie, entier->valeur);
  }
}
