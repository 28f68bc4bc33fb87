#include "Fusion.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <type_traits>

#include "Champs.h"
#include "HandlingReader.h"

namespace {

// The record class of each kind of line, in the file's order.
template <class R>
constexpr SorteLigne SorteDe() {
  if constexpr (std::is_same_v<R, CAISSE>) return SorteLigne::Voiture;
  if constexpr (std::is_same_v<R, MOTO>) return SorteLigne::Moto;
  if constexpr (std::is_same_v<R, AVION>) return SorteLigne::Avion;
  if constexpr (std::is_same_v<R, BATEAU>) return SorteLigne::Bateau;
  if constexpr (std::is_same_v<R, ANIMGROUP>) return SorteLigne::AnimGroup;
}

template <class F>
void PourChaqueSorte(F&& f) {
  f(std::type_identity<CAISSE>());
  f(std::type_identity<MOTO>());
  f(std::type_identity<AVION>());
  f(std::type_identity<BATEAU>());
  f(std::type_identity<ANIMGROUP>());
}

// Calls f with the record class of `sorte`; false for a kind that holds no record.
template <class F>
bool SelonSorte(SorteLigne sorte, F&& f) {
  bool trouvee = false;
  PourChaqueSorte([&]<class R>(std::type_identity<R> type) {
    if (SorteDe<R>() == sorte) {
      trouvee = true;
      f(type);
    }
  });
  return trouvee;
}

// A record's values in column order: its text columns, then its integer column when it has one
// (a whole number, written in decimal).
template <class R>
constexpr std::size_t NombreValeurs = NombreColonnes<R> + (ListeChamps<R>::entier != nullptr ? 1 : 0);

template <class R>
const char* NomValeur(std::size_t j) {
  return j < NombreColonnes<R> ? NomsDe<R>()[j] : ListeChamps<R>::nomEntier;
}

template <class R>
FormeValeur FormeValeurDe(std::size_t j) {
  return j < NombreColonnes<R> ? FormeColonne<R>(j) : FormeValeur::Entier;
}

template <class R>
std::string Valeur(const R& r, std::size_t j) {
  if (j < NombreColonnes<R>) return TextesDe(r)[j]->valeur.str();
  std::string chiffres;
  AjouterEntier(chiffres, EntierDe(r)->valeur);
  return chiffres;
}

template <class R>
bool MemeValeur(const R& a, const R& b, std::size_t j) {
  if (j < NombreColonnes<R>)
    return MemesValeurs(FormeColonne<R>(j), TextesDe(a)[j]->valeur, TextesDe(b)[j]->valeur);
  return EntierDe(a)->valeur == EntierDe(b)->valeur;
}

template <class R>
bool MemesRecords(const R& a, const R& b) {
  for (std::size_t j = 0; j < NombreValeurs<R>; ++j)
    if (!MemeValeur(a, b, j)) return false;
  return true;
}

// Writes value j of `r`; `defaut` too for a record just created. False when an integer
// column cannot hold the text.
template <class R>
bool Ecrire(R& r, std::size_t j, const std::string& valeur, bool defaut) {
  if (j < NombreColonnes<R>) {
    bivar<std::string>& champ = *TextesDe(r)[j];
    champ.valeur = valeur;
    if (defaut) champ.origine = valeur;
    return true;
  }
  std::int32_t n = 0;
  if (!EstNombreEntier(valeur, n)) return false;
  EntierDe(r)->valeur = n;
  if (defaut) EntierDe(r)->origine = n;
  return true;
}

template <class R>
int IndiceValeur(std::string_view colonne) {
  for (std::size_t j = 0; j < NombreValeurs<R>; ++j)
    if (colonne == NomValeur<R>(j)) return static_cast<int>(j);
  return -1;
}

// The keys of every record of kind R in the catalogue, in map order.
template <class R>
std::vector<std::string> Cles(const Catalogue& c) {
  std::vector<std::string> cles;
  const auto ajouter = [&cles](const auto& carte) {
    for (const auto& entree : carte) cles.push_back(entree.first);
  };
  if constexpr (std::is_same_v<R, ANIMGROUP>) {
    for (const auto& entree : c.AnimGroups) cles.push_back(std::to_string(entree.first));
  } else if constexpr (std::is_same_v<R, CAISSE>) {
    ajouter(c.Voitures);
    const auto speciaux = [&cles](const auto& carte) {
      for (const auto& [nom, r] : carte)
        if (r->voiture) cles.push_back(nom);
    };
    speciaux(c.Motos);
    speciaux(c.Avions);
    speciaux(c.Bateaux);
    std::sort(cles.begin(), cles.end());
    cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
  } else if constexpr (std::is_same_v<R, MOTO>) {
    ajouter(c.Motos);
  } else if constexpr (std::is_same_v<R, AVION>) {
    ajouter(c.Avions);
  } else {
    ajouter(c.Bateaux);
  }
  return cles;
}

// Keys of both sides in the catalogue's order: names by bytes, anim groups by number.
template <class R>
std::vector<std::string> Union(const Catalogue& a, const Catalogue& b) {
  std::vector<std::string> cles = Cles<R>(a);
  const std::vector<std::string> autres = Cles<R>(b);
  cles.insert(cles.end(), autres.begin(), autres.end());
  const auto avant = [](const std::string& x, const std::string& y) {
    if constexpr (std::is_same_v<R, ANIMGROUP>) {
      std::int32_t nx = 0, ny = 0;
      EstNombreEntier(x, nx);
      EstNombreEntier(y, ny);
      return nx < ny;
    } else {
      return x < y;
    }
  };
  std::sort(cles.begin(), cles.end(), avant);
  cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
  return cles;
}

// Whether theirs adds record `cle` of kind R to mine: mine lacks it, and the base lacks it or
// holds other values.
template <class R>
bool Ajoute(const Catalogue& base, const Catalogue& mien, const Catalogue& leur,
            const std::string& cle) {
  const R* t = TrouverRecord<R>(leur, cle);
  if (!t || TrouverRecord<R>(mien, cle)) return false;
  const R* b = TrouverRecord<R>(base, cle);
  return !b || !MemesRecords(*b, *t);
}

template <class R>
void FusionnerSorte(const Catalogue& base, const Catalogue& mien, const Catalogue& leur,
                    const std::set<std::string>& voituresRequises, Fusion& fusion) {
  for (const std::string& cle : Union<R>(mien, leur)) {
    const R* m = TrouverRecord<R>(mien, cle);
    const R* t = TrouverRecord<R>(leur, cle);
    const R* b = TrouverRecord<R>(base, cle);
    const CleRecord record{SorteDe<R>(), cle};
    if (!t) continue;
    if (!m) {
      bool requis = false;
      if constexpr (std::is_same_v<R, CAISSE>) requis = voituresRequises.count(cle) > 0;
      if (b && !requis && MemesRecords(*b, *t)) continue;
      for (std::size_t j = 0; j < NombreValeurs<R>; ++j)
        fusion.changements.push_back({record, NomValeur<R>(j), Valeur(*t, j)});
      fusion.ajoutes.push_back(record);
      continue;
    }
    for (std::size_t j = 0; j < NombreValeurs<R>; ++j) {
      const bool leurChange = !b || !MemeValeur(*b, *t, j);
      if (!leurChange || MemeValeur(*m, *t, j)) continue;
      const bool mienChange = !b || !MemeValeur(*b, *m, j);
      if (!mienChange) {
        fusion.changements.push_back({record, NomValeur<R>(j), Valeur(*t, j)});
        ++fusion.valeursPrises;
      } else {
        fusion.conflits.push_back({record, NomValeur<R>(j), b != nullptr,
                                   b ? Valeur(*b, j) : std::string(), Valeur(*m, j),
                                   Valeur(*t, j)});
      }
    }
  }
}

// A special record of that kind created for `nom` takes the vehicle's car record: the one filed
// under its name, else the one another special record of that name already has.
void LierVoiture(Catalogue& c, const std::string& nom, CAISSE*& voiture) {
  if (const auto it = c.Voitures.find(nom); it != c.Voitures.end()) {
    voiture = it->second;
    c.Voitures.erase(it);
    return;
  }
  voiture = TrouverRecord<CAISSE>(c, nom);
}

template <class R>
auto& Carte(Catalogue& c) {
  if constexpr (std::is_same_v<R, CAISSE>) return c.Voitures;
  if constexpr (std::is_same_v<R, MOTO>) return c.Motos;
  if constexpr (std::is_same_v<R, AVION>) return c.Avions;
  if constexpr (std::is_same_v<R, BATEAU>) return c.Bateaux;
  if constexpr (std::is_same_v<R, ANIMGROUP>) return c.AnimGroups;
}

template <class R>
R* Creer(Catalogue& c, const std::string& cle) {
  R* r = c.creer<R>();
  if constexpr (std::is_same_v<R, ANIMGROUP>) {
    std::int32_t numero = 0;
    EstNombreEntier(cle, numero);
    c.AnimGroups[numero] = r;
  } else {
    if constexpr (!std::is_same_v<R, CAISSE>) LierVoiture(c, cle, r->voiture);
    Carte<R>(c)[cle] = r;
  }
  return r;
}

// Releases a record Appliquer created. A special record gives its car record back to Voitures
// unless another special record of its name still has it.
template <class R>
void Retirer(Catalogue& c, const std::string& cle) {
  if constexpr (std::is_same_v<R, ANIMGROUP>) {
    std::int32_t numero = 0;
    if (!EstNombreEntier(cle, numero)) return;
    const auto it = c.AnimGroups.find(numero);
    if (it == c.AnimGroups.end()) return;
    c.liberer(it->second);
    c.AnimGroups.erase(it);
  } else {
    auto& carte = Carte<R>(c);
    const auto it = carte.find(cle);
    if (it == carte.end()) return;
    R* r = it->second;
    carte.erase(it);
    if constexpr (!std::is_same_v<R, CAISSE>) {
      if (r->voiture && !TrouverRecord<CAISSE>(c, cle)) c.Voitures[cle] = r->voiture;
    }
    c.liberer(r);
  }
}

// The order records are created in: a car record before the special records of its name.
int Rang(SorteLigne sorte) {
  return sorte == SorteLigne::Voiture ? 0 : 1;
}

}  // namespace

Fusion Fusionner(const Catalogue& base, const Catalogue& mien, const Catalogue& leur) {
  Fusion fusion;
  // A special record theirs adds needs its car record, even one the base has unchanged.
  std::set<std::string> voituresRequises;
  PourChaqueSorte([&]<class R>(std::type_identity<R>) {
    if constexpr (!std::is_same_v<R, CAISSE> && !std::is_same_v<R, ANIMGROUP>) {
      for (const std::string& cle : Cles<R>(leur))
        if (Ajoute<R>(base, mien, leur, cle)) voituresRequises.insert(cle);
    }
  });
  PourChaqueSorte([&]<class R>(std::type_identity<R>) {
    FusionnerSorte<R>(base, mien, leur, voituresRequises, fusion);
  });
  return fusion;
}

const MorvaneStruct* RecordDe(const Catalogue& catalogue, const CleRecord& record) {
  const MorvaneStruct* trouve = nullptr;
  SelonSorte(record.sorte, [&]<class R>(std::type_identity<R>) {
    trouve = TrouverRecord<R>(catalogue, record.cle);
  });
  return trouve;
}

bool LireValeur(const Catalogue& catalogue, const CleRecord& record, std::string_view colonne,
                std::string& valeur, FormeValeur* forme) {
  bool lue = false;
  SelonSorte(record.sorte, [&]<class R>(std::type_identity<R>) {
    const int j = IndiceValeur<R>(colonne);
    const R* r = TrouverRecord<R>(catalogue, record.cle);
    if (j < 0 || !r) return;
    valeur = Valeur(*r, static_cast<std::size_t>(j));
    if (forme) *forme = FormeValeurDe<R>(static_cast<std::size_t>(j));
    lue = true;
  });
  return lue;
}

std::vector<ChangementFusion> ChangementsChoisis(const Fusion& fusion,
                                                 const std::vector<Cote>& choix) {
  std::vector<ChangementFusion> changements = fusion.changements;
  for (std::size_t i = 0; i < fusion.conflits.size() && i < choix.size(); ++i) {
    if (choix[i] != Cote::Leur) continue;
    const Conflit& c = fusion.conflits[i];
    changements.push_back({c.record, c.colonne, c.leur});
  }
  return changements;
}

Annulation Appliquer(Catalogue& catalogue, const std::vector<ChangementFusion>& changements) {
  Annulation annulation;
  std::vector<const ChangementFusion*> ordre;
  for (const ChangementFusion& c : changements) ordre.push_back(&c);
  std::stable_sort(ordre.begin(), ordre.end(),
                   [](const ChangementFusion* a, const ChangementFusion* b) {
                     return Rang(a->record.sorte) < Rang(b->record.sorte);
                   });
  // Every value of a record created here is a default too, not only the first one written.
  std::set<const MorvaneStruct*> crees;
  for (const ChangementFusion* c : ordre) {
    SelonSorte(c->record.sorte, [&]<class R>(std::type_identity<R>) {
      const int j = IndiceValeur<R>(c->colonne);
      if (j < 0) return;
      R* r = TrouverRecord<R>(catalogue, c->record.cle);
      if (!r) {
        r = Creer<R>(catalogue, c->record.cle);
        annulation.crees.push_back(c->record);
        crees.insert(r);
      }
      const bool cree = crees.count(r) > 0;
      std::string ancien = Valeur(*r, static_cast<std::size_t>(j));
      if (Ecrire(*r, static_cast<std::size_t>(j), c->valeur, cree) && !cree)
        annulation.anciens.push_back({c->record, c->colonne, std::move(ancien)});
    });
  }
  // A value written twice is undone to the first old value.
  std::reverse(annulation.anciens.begin(), annulation.anciens.end());
  return annulation;
}

void Defaire(Catalogue& catalogue, const Annulation& annulation) {
  for (const ChangementFusion& c : annulation.anciens) {
    SelonSorte(c.record.sorte, [&]<class R>(std::type_identity<R>) {
      const int j = IndiceValeur<R>(c.colonne);
      R* r = TrouverRecord<R>(catalogue, c.record.cle);
      if (j >= 0 && r) Ecrire(*r, static_cast<std::size_t>(j), c.valeur, false);
    });
  }
  // Special records go before car records, which they may give back to Voitures.
  std::vector<CleRecord> crees = annulation.crees;
  std::stable_sort(crees.begin(), crees.end(), [](const CleRecord& a, const CleRecord& b) {
    return Rang(a.sorte) > Rang(b.sorte);
  });
  for (const CleRecord& record : crees)
    SelonSorte(record.sorte,
               [&]<class R>(std::type_identity<R>) { Retirer<R>(catalogue, record.cle); });
}

RapportLecture LireCatalogue(Catalogue& catalogue, std::string_view stock, std::string_view fichier,
                             std::vector<LigneDonnees>* lignes) {
  ReadHandlingText(catalogue, stock, ModeLecture::Defauts);
  RapportLecture rapport;
  if (lignes)
    ReadHandlingText(catalogue, fichier, ModeLecture::Valeurs, rapport, *lignes);
  else
    ReadHandlingText(catalogue, fichier, ModeLecture::Valeurs, rapport);
  AttachCarRecords(catalogue, rapport);
  return rapport;
}
