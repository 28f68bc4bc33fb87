/*
 * Bridges the catalogue and a recovery file's entries in both directions. ReferenceRecuperation
 * notes each member's saved value the first time a step touches it and counts records put in or
 * taken out. differences() turns those into (kind, name, column, text) entries in walk order,
 * using an address index that is built lazily and thrown away whenever records come or go. Going
 * back, EcrituresRecuperation indexes every value of a catalogue by the same key and turns entries
 * into writes, and AjoutsRecuperation turns entries for missing records into merge changes. Both
 * sides number a record's text members from 0 and put the integer member after them.
 */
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
  // colonne has already moved past the last text, so the integer takes the next number: three text
  // members give columns 0, 1 and 2, and the integer gets 3.
  if (bivar<std::int32_t>* entier = EntierDe(r)) f(sorte, nom, Place{&r, colonne, nullptr, entier});
  if constexpr (requires { r.voiture; }) {
    // A car record is filed under its owner's name with ".voiture" added to the kind, so a bike
    // "x" gives both ("moto", "x", c) and ("moto.voiture", "x", c).
    if (r.voiture) ParcourirRecord(sorte + ".voiture", nom, *r.voiture, f);
  }
}

// Every value of the catalogue, kinds in a fixed order, names in the maps' order.
template <class F>
void Parcourir(Catalogue& catalogue, F f) {
  const auto carte = [&f](const char* sorte, auto& records) {
    for (auto& [cle, record] : records) {
      // String-keyed maps give their key as the name; a numeric key is turned into decimal text,
      // so every place is named by a string.
      if constexpr (std::is_same_v<std::decay_t<decltype(cle)>, std::string>)
        ParcourirRecord(sorte, cle, *record, f);
      else
        ParcourirRecord(sorte, std::to_string(cle), *record, f);
    }
  };
  // This kind order matches kSortes and the sorte numbers 0 to 4 given in lieux(), so both
  // directions name kinds alike.
  carte("voiture", catalogue.Voitures);
  carte("moto", catalogue.Motos);
  carte("avion", catalogue.Avions);
  carte("bateau", catalogue.Bateaux);
  carte("groupe", catalogue.AnimGroups);
}

}  // namespace

void ReferenceRecuperation::relever(const Catalogue& catalogue) {
  // Only the address is kept; lieux() reads through it later, so the catalogue must outlive this
  // object and keep its records.
  catalogue_ = &catalogue;
  sauvees_.clear();
  ajouts_.clear();
  lieux_.clear();
  lieuxAJour_ = false;
}

void ReferenceRecuperation::toucher(const Changement& changement) {
  if (changement.records) {
    // Records came in or went out, so the address index is stale; the next lieux() call rebuilds
    // it.
    lieux_.clear();
    lieuxAJour_ = false;
    // A cell with a null field counts for its whole record: +1 when the step is done and -1 when
    // it is undone, so a step followed by its undo nets 0.
    for (std::size_t i = 0; i < changement.cellules.size(); ++i)
      if (!changement.champs[i])
        ajouts_[changement.cellules[i].enregistrement] += changement.fait ? 1 : -1;
  }
  if (!changement.ecritures) return;
  for (const Ecriture& e : *changement.ecritures) {
    // Noted once: the value before the first step that wrote it since the save.
    if (sauvees_.contains(e.champ())) continue;
    // When a step is done, the value before the write is the saved one. When it is undone, the
    // value after the write is the saved one, because the save happened after the step.
    const bool fait = changement.fait;
    if (e.texte)
      sauvees_.emplace(e.champ(), Sauvee{e.cellule, e.texte, nullptr,
                                         fait ? e.texteAvant : e.texteApres, 0});
    else
      sauvees_.emplace(e.champ(), Sauvee{e.cellule, nullptr, e.entier, {},
                                         fait ? e.entierAvant : e.entierApres});
  }
}

const std::unordered_map<const void*, ReferenceRecuperation::Lieu>& ReferenceRecuperation::lieux()
    const {
  // The index is rebuilt only after relever or toucher cleared it; with no catalogue, the map is
  // returned empty.
  if (lieuxAJour_ || !catalogue_) return lieux_;
  const Catalogue& c = *catalogue_;
  // Two slots are reserved for each bike, flying vehicle and boat, to leave room for a car record.
  lieux_.reserve(c.Voitures.size() + 2 * (c.Motos.size() + c.Avions.size() + c.Bateaux.size()) +
                 c.AnimGroups.size());
  const auto carte = [this](int sorte, const auto& records) {
    for (const auto& [nom, r] : records) {
      // The Lieu points at the map's own key, so the entry stays usable only while that map node
      // lives.
      lieux_.emplace(r, Lieu{sorte, &nom, 0, false});
      if constexpr (requires { r->voiture; })
        if (r->voiture) lieux_.emplace(r->voiture, Lieu{sorte, &nom, 0, true});
    }
  };
  carte(0, c.Voitures);
  carte(1, c.Motos);
  carte(2, c.Avions);
  carte(3, c.Bateaux);
  for (const auto& [numero, g] : c.AnimGroups) lieux_.emplace(g, Lieu{4, nullptr, numero, false});
  lieuxAJour_ = true;
  return lieux_;
}

namespace {

constexpr const char* kSortes[] = {"voiture", "moto", "avion", "bateau", "groupe"};

// The walk's order: kind, name (an anim group by number), a record before its car record.
template <class L>
bool AvantLieu(const L& a, const L& b) {
  if (a.sorte != b.sorte) return a.sorte < b.sorte;
  // Anim groups have no name and fall through to numero. Named records all have numero 0 and fall
  // through to voiture, which puts a record before its car record.
  if (a.nom && b.nom && *a.nom != *b.nom) return *a.nom < *b.nom;
  if (a.numero != b.numero) return a.numero < b.numero;
  return a.voiture < b.voiture;
}

template <class L>
std::string SorteDe(const L& l) {
  // l.sorte indexes kSortes directly, so it must lie between 0 and 4, as lieux() sets it.
  std::string sorte = kSortes[l.sorte];
  if (l.voiture) sorte += ".voiture";
  return sorte;
}

template <class L>
std::string NomDe(const L& l) {
  return l.nom ? *l.nom : std::to_string(l.numero);
}

// Every value of one record, by column (the integer member after the text ones).
template <class F>
void ValeursDe(const MorvaneStruct& r, F f) {
  const auto record = [&f]<class R>(const R& rec) {
    int colonne = 0;
    for (const bivar<std::string>* champ : rec.textes()) f(colonne++, std::string(champ->valeur));
    if (const bivar<std::int32_t>* entier = EntierDe(rec))
      f(colonne, std::to_string(entier->valeur));
  };
  // The dynamic type selects the struct whose own textes() and integer member are walked; any
  // other type yields no values.
  if (const auto* v = dynamic_cast<const CAISSE*>(&r)) record(*v);
  else if (const auto* m = dynamic_cast<const MOTO*>(&r)) record(*m);
  else if (const auto* a = dynamic_cast<const AVION*>(&r)) record(*a);
  else if (const auto* b = dynamic_cast<const BATEAU*>(&r)) record(*b);
  else if (const auto* g = dynamic_cast<const ANIMGROUP*>(&r)) record(*g);
}

}  // namespace

bool ReferenceRecuperation::change() const {
  // Any nonzero count means records came or went. An undone addition is back at 0, which counts as
  // unchanged.
  for (const auto& [r, n] : ajouts_)
    if (n != 0) return true;
  for (const auto& [champ, s] : sauvees_)
    if (s.texte ? std::string_view(*s.texte) != s.sauvee : *s.entier != s.entierSauve) return true;
  return false;
}

std::vector<ValeurRecuperee> ReferenceRecuperation::differences() const {
  const auto nouveau = [this](const MorvaneStruct* r) {
    const auto a = ajouts_.find(r);
    return a != ajouts_.end() && a->second > 0;
  };
  std::vector<const Sauvee*> changees;
  for (const auto& [champ, s] : sauvees_) {
    const bool change = s.texte ? std::string_view(*s.texte) != s.sauvee
                                : *s.entier != s.entierSauve;
    // A value of a record added since the save is written with its whole record.
    if (change && !nouveau(s.cellule.enregistrement)) changees.push_back(&s);
  }
  std::vector<std::pair<const Lieu*, const MorvaneStruct*>> nouveaux;
  for (const auto& [r, n] : ajouts_)
    if (n > 0) nouveaux.emplace_back(nullptr, r);
  // Returning here avoids building the address index when nothing differs.
  if (changees.empty() && nouveaux.empty()) return {};
  const auto& index = lieux();
  const auto lieu = [&index](const void* r) -> const Lieu* {
    const auto l = index.find(r);
    return l == index.end() ? nullptr : &l->second;
  };
  std::vector<std::pair<const Lieu*, const Sauvee*>> places;
  places.reserve(changees.size());
  for (const Sauvee* s : changees)
    if (const Lieu* l = lieu(s->cellule.enregistrement)) places.emplace_back(l, s);
  std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return AvantLieu(*a.first, *b.first);
    return a.second->cellule.colonne < b.second->cellule.colonne;
  });
  std::vector<ValeurRecuperee> valeurs;
  valeurs.reserve(places.size());
  for (const auto& [l, s] : places)
    valeurs.push_back({SorteDe(*l), NomDe(*l), s->cellule.colonne,
                       s->texte ? std::string(*s->texte) : std::to_string(*s->entier)});
  // Records out of the catalogue now (a step undone) are no longer found.
  for (auto& n : nouveaux) n.first = lieu(n.second);
  std::erase_if(nouveaux, [](const auto& n) { return !n.first; });
  std::sort(nouveaux.begin(), nouveaux.end(),
            [](const auto& a, const auto& b) { return AvantLieu(*a.first, *b.first); });
  for (const auto& [l, r] : nouveaux) {
    const std::string sorte = SorteDe(*l), nom = NomDe(*l);
    ValeursDe(*r, [&](int colonne, std::string valeur) {
      valeurs.push_back({sorte, nom, colonne, std::move(valeur)});
    });
  }
  return valeurs;
}

std::vector<Ecriture> EcrituresRecuperation(Catalogue& catalogue,
                                            const std::vector<ValeurRecuperee>& valeurs,
                                            std::size_t& ignorees,
                                            std::vector<ValeurRecuperee>* absentes) {
  // Every value of the catalogue is keyed by the same (kind, name, column) strings that
  // differences() produces.
  std::map<std::tuple<std::string, std::string, int>, Place> places;
  Parcourir(catalogue, [&places](const std::string& sorte, const std::string& nom, const Place& p) {
    places.emplace(std::make_tuple(sorte, nom, p.colonne), p);
  });
  std::vector<Ecriture> ecritures;
  ignorees = 0;
  for (const ValeurRecuperee& v : valeurs) {
    const auto trouve = places.find({v.sorte, v.nom, v.colonne});
    if (trouve == places.end()) {
      // An unknown key goes to absentes when that is given and is counted otherwise; either way it
      // makes no write.
      if (absentes)
        absentes->push_back(v);
      else
        ++ignorees;
      continue;
    }
    const Place& p = trouve->second;
    const Cellule cellule{p.enregistrement, p.colonne};
    if (p.texte) {
      // An entry equal to the current value makes no write, so restoring an unchanged catalogue
      // gives an empty list.
      if (p.texte->valeur != v.valeur)
        ecritures.push_back(Ecriture::DeTexte(p.texte->valeur, v.valeur, cellule));
      continue;
    }
    std::int32_t n = 0;
    const char* fin = v.valeur.data() + v.valeur.size();
    const auto [ou, erreur] = std::from_chars(v.valeur.data(), fin, n);
    // The whole text must parse as an int32. "12" gives 12, while "12a" stops before fin and
    // "99999999999" is out of range, so both are counted as ignored.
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
  // Any car record maps to the Voiture line kind whatever its owner, so "moto.voiture" becomes a
  // car line under the bike's name.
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
  // Columns below the count name text columns, exactly the count names the integer member, and
  // anything else gives null. A negative column turns into a huge unsigned value, so it also gives
  // null.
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
    // An unknown kind and an out-of-range column both leave colonne null, so the entry is counted
    // as ignored.
    if (!colonne) {
      ++ignorees;
      continue;
    }
    changements.push_back({CleRecord{*sorte, v.nom}, colonne, v.valeur});
  }
  return changements;
}
