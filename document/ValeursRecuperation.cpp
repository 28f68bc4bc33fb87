#include "ValeursRecuperation.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <string>
#include <tuple>

#include "Champs.h"
#include "EcrituresFusion.h"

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

void ReferenceRecuperation::relever(const Catalogue& catalogue) {
  ajoutees_.clear();
  records_.clear();
  valeurs_.clear();
  touches_.clear();
  tout_ = false;
  // Only read through: the walk is shared with the writes.
  Parcourir(const_cast<Catalogue&>(catalogue), [this](const std::string& sorte,
                                                      const std::string& nom, const Place& p) {
    if (records_.empty() || records_.back().first != sorte || records_.back().second != nom)
      records_.emplace_back(sorte, nom);
    const std::size_t record = records_.size() - 1;
    if (p.texte)
      valeurs_.emplace(&p.texte->valeur,
                       Valeur{record, p.colonne, &p.texte->valeur, nullptr, p.texte->valeur.str()});
    else
      valeurs_.emplace(&p.entier->valeur, Valeur{record, p.colonne, nullptr, &p.entier->valeur,
                                                 std::to_string(p.entier->valeur)});
  });
}

void ReferenceRecuperation::suivreRecords(const Catalogue& catalogue) {
  ajoutees_.clear();
  Parcourir(const_cast<Catalogue&>(catalogue), [this](const std::string& sorte,
                                                      const std::string& nom, const Place& p) {
    const void* champ = p.texte ? static_cast<const void*>(&p.texte->valeur) : &p.entier->valeur;
    if (valeurs_.contains(champ)) return;
    ajoutees_.push_back({sorte, nom, p.colonne, p.texte ? &p.texte->valeur : nullptr,
                         p.entier ? &p.entier->valeur : nullptr});
  });
}

void ReferenceRecuperation::toucher(const std::vector<const void*>& champs, bool tout) {
  if (tout) tout_ = true;
  if (tout_) return;  // every value is compared from now on
  for (const void* champ : champs)
    if (valeurs_.contains(champ)) touches_.insert(champ);
}

std::vector<ValeurRecuperee> ReferenceRecuperation::differences() const {
  std::vector<const Valeur*> changees;
  const auto comparer = [&changees](const Valeur& v) {
    if (v.texte ? *v.texte != v.sauvee : std::to_string(*v.entier) != v.sauvee)
      changees.push_back(&v);
  };
  if (tout_) {
    for (const auto& [champ, v] : valeurs_) comparer(v);
  } else {
    for (const void* champ : touches_) comparer(valeurs_.at(champ));
  }
  std::sort(changees.begin(), changees.end(), [](const Valeur* a, const Valeur* b) {
    return std::tie(a->record, a->colonne) < std::tie(b->record, b->colonne);
  });
  std::vector<ValeurRecuperee> valeurs;
  valeurs.reserve(changees.size());
  for (const Valeur* v : changees) {
    const auto& [sorte, nom] = records_[v->record];
    valeurs.push_back({sorte, nom, v->colonne, v->texte ? v->texte->str() : std::to_string(*v->entier)});
  }
  for (const Ajoutee& a : ajoutees_)
    valeurs.push_back({a.sorte, a.nom, a.colonne, a.texte ? a.texte->str() : std::to_string(*a.entier)});
  return valeurs;
}

std::vector<Ecriture> EcrituresRecuperation(Catalogue& catalogue,
                                            const std::vector<ValeurRecuperee>& valeurs,
                                            std::size_t& ignorees,
                                            std::vector<ValeurRecuperee>* absentes) {
  std::map<std::tuple<std::string, std::string, int>, Place> places;
  Parcourir(catalogue, [&places](const std::string& sorte, const std::string& nom, const Place& p) {
    places.emplace(std::make_tuple(sorte, nom, p.colonne), p);
  });
  std::vector<Ecriture> ecritures;
  ignorees = 0;
  for (const ValeurRecuperee& v : valeurs) {
    const auto trouve = places.find({v.sorte, v.nom, v.colonne});
    if (trouve == places.end()) {
      if (absentes)
        absentes->push_back(v);
      else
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

namespace {

// The kind of a record in a recovery file's entries, and its columns' names.
std::optional<SorteLigne> SorteEntree(std::string_view sorte) {
  if (sorte.ends_with(".voiture")) return SorteLigne::Voiture;
  static constexpr std::pair<std::string_view, SorteLigne> sortes[] = {
      {"voiture", SorteLigne::Voiture}, {"moto", SorteLigne::Moto},
      {"avion", SorteLigne::Avion},     {"bateau", SorteLigne::Bateau},
      {"groupe", SorteLigne::AnimGroup}};
  for (const auto& [texte, s] : sortes)
    if (texte == sorte) return s;
  return std::nullopt;
}

template <class R>
const char* NomColonne(int colonne) {
  if (colonne >= 0 && static_cast<std::size_t>(colonne) < NombreColonnes<R>)
    return ListeChamps<R>::colonnes[static_cast<std::size_t>(colonne)].nom;
  if (static_cast<std::size_t>(colonne) == NombreColonnes<R>) return ListeChamps<R>::nomEntier;
  return nullptr;
}

}  // namespace

std::vector<ChangementFusion> AjoutsRecuperation(const std::vector<ValeurRecuperee>& absentes,
                                                 std::size_t& ignorees) {
  std::vector<ChangementFusion> changements;
  for (const ValeurRecuperee& v : absentes) {
    const std::optional<SorteLigne> sorte = SorteEntree(v.sorte);
    const char* colonne = nullptr;
    if (sorte)
      SelonSorte(*sorte, [&]<class R>(std::type_identity<R>) { colonne = NomColonne<R>(v.colonne); });
    if (!colonne) {
      ++ignorees;
      continue;
    }
    changements.push_back({CleRecord{*sorte, v.nom}, colonne, v.valeur});
  }
  return changements;
}
