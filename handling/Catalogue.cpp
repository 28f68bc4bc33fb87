#include "Catalogue.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

#include "CatalogueStockage.h"
#include "Champs.h"
#include "HandlingReader.h"
#include "NotesLecture.h"

Catalogue::Catalogue() : stockage_(std::make_unique<Stockage>()) {}

Catalogue::~Catalogue() = default;

template <typename T>
T* Catalogue::creer() {
  return std::get<Stockage::Reserve<T>>(stockage_->records).creer();
}

template <typename T>
void Catalogue::liberer(T* record) {
  std::get<Stockage::Reserve<T>>(stockage_->records).liberer(record);
}

template CAISSE* Catalogue::creer<CAISSE>();
template MOTO* Catalogue::creer<MOTO>();
template AVION* Catalogue::creer<AVION>();
template BATEAU* Catalogue::creer<BATEAU>();
template ANIMGROUP* Catalogue::creer<ANIMGROUP>();
template void Catalogue::liberer<CAISSE>(CAISSE*);
template void Catalogue::liberer<MOTO>(MOTO*);
template void Catalogue::liberer<AVION>(AVION*);
template void Catalogue::liberer<BATEAU>(BATEAU*);
template void Catalogue::liberer<ANIMGROUP>(ANIMGROUP*);

namespace {

template <class Speciaux>
void RendreVoitures(Catalogue& catalogue, const Speciaux& carte) {
  for (const auto& [nom, record] : carte)
    if (record->voiture) catalogue.Voitures[nom] = record->voiture;
}

// Takes the car record filed under `nom` out of the cars map; nullptr when there is none.
CAISSE* PrendreVoiture(Catalogue& catalogue, const std::string& nom) {
  const auto it = catalogue.Voitures.find(nom);
  if (it == catalogue.Voitures.end()) return nullptr;
  CAISSE* voiture = it->second;
  catalogue.Voitures.erase(it);
  return voiture;
}

// A special record the last read added and that found no car record would be written without
// its car line: it goes, and every line that named it is reported. Records that existed before
// that read are never removed.
template <class Speciaux>
void LibererOrphelins(Catalogue& catalogue, Speciaux& carte,
                      std::vector<Catalogue::Stockage::LigneAjout>& lignes,
                      RapportLecture& rapport) {
  std::set<std::string> liberes;
  for (const auto& ligne : lignes) {
    const auto it = carte.find(ligne.nom);
    if (it != carte.end() && it->second->voiture == nullptr) {
      catalogue.liberer(it->second);
      carte.erase(it);
      liberes.insert(ligne.nom);
    }
  }
  for (auto& ligne : lignes) {
    if (!liberes.count(ligne.nom)) continue;
    --rapport.lignesGardees;
    ++rapport.nombreIgnorees;
    rapport.lignes.push_back(
        {ligne.numero, RaisonIgnoree::SansLigneVoiture, std::move(ligne.debut)});
  }
  // Its memory too: a file that adds vehicles by the thousand would keep it for nothing.
  std::vector<Catalogue::Stockage::LigneAjout>().swap(lignes);
}

}  // namespace

void ReturnCarRecords(Catalogue& catalogue) {
  RendreVoitures(catalogue, catalogue.Motos);
  RendreVoitures(catalogue, catalogue.Bateaux);
  RendreVoitures(catalogue, catalogue.Avions);
}

void AttachCarRecords(Catalogue& catalogue) {
  RapportLecture rapport;
  AttachCarRecords(catalogue, rapport);
}

void AttachCarRecords(Catalogue& catalogue, RapportLecture& rapport) {
  // Bikes first, then boats, then flying vehicles: a vehicle with two special lines shares the
  // one car record that the first of its kinds took out of the cars map.
  for (const auto& [nom, moto] : catalogue.Motos)
    if (CAISSE* voiture = PrendreVoiture(catalogue, nom)) moto->voiture = voiture;

  for (const auto& [nom, bateau] : catalogue.Bateaux) {
    if (CAISSE* voiture = PrendreVoiture(catalogue, nom)) {
      bateau->voiture = voiture;
    } else if (const auto moto = catalogue.Motos.find(nom); moto != catalogue.Motos.end()) {
      bateau->voiture = moto->second->voiture;
    }
  }

  for (const auto& [nom, avion] : catalogue.Avions) {
    if (CAISSE* voiture = PrendreVoiture(catalogue, nom)) {
      avion->voiture = voiture;
    } else if (const auto moto = catalogue.Motos.find(nom); moto != catalogue.Motos.end()) {
      avion->voiture = moto->second->voiture;
    } else if (const auto bateau = catalogue.Bateaux.find(nom); bateau != catalogue.Bateaux.end()) {
      avion->voiture = bateau->second->voiture;
    }
  }

  Catalogue::Stockage& stockage = *catalogue.stockage_;
  LibererOrphelins(catalogue, catalogue.Motos, stockage.motosAjoutees, rapport);
  LibererOrphelins(catalogue, catalogue.Bateaux, stockage.bateauxAjoutes, rapport);
  LibererOrphelins(catalogue, catalogue.Avions, stockage.avionsAjoutes, rapport);
  // The read listed its lines in order: these go in among them, and the list keeps its limit.
  std::stable_sort(rapport.lignes.begin(), rapport.lignes.end(),
                   [](const LigneIgnoree& a, const LigneIgnoree& b) { return a.numero < b.numero; });
  if (rapport.lignes.size() > MaxLignesIgnorees) rapport.lignes.resize(MaxLignesIgnorees);
  if (catalogue.Notes && !catalogue.Notes->pretes) TerminerNotes(catalogue);
}

namespace {

template <class Carte, class Cle>
const std::remove_pointer_t<typename Carte::mapped_type>* Chercher(const Carte& carte,
                                                                   const Cle& cle) {
  const auto it = carte.find(cle);
  return it == carte.end() ? nullptr : it->second;
}

}  // namespace

template <class R>
const R* TrouverRecord(const Catalogue& c, std::string_view cle) {
  if constexpr (std::is_same_v<R, ANIMGROUP>) {
    std::int32_t numero = 0;
    if (!EstNombreEntier(cle, numero)) return nullptr;
    return Chercher(c.AnimGroups, numero);
  } else {
    const std::string nom(cle);
    if constexpr (std::is_same_v<R, MOTO>) return Chercher(c.Motos, nom);
    if constexpr (std::is_same_v<R, AVION>) return Chercher(c.Avions, nom);
    if constexpr (std::is_same_v<R, BATEAU>) return Chercher(c.Bateaux, nom);
    if constexpr (std::is_same_v<R, CAISSE>) {
      if (const CAISSE* v = Chercher(c.Voitures, nom)) return v;
      const auto voiture = [&](const auto* special) -> const CAISSE* {
        return special ? special->voiture : nullptr;
      };
      if (const CAISSE* v = voiture(Chercher(c.Motos, nom))) return v;
      if (const CAISSE* v = voiture(Chercher(c.Avions, nom))) return v;
      return voiture(Chercher(c.Bateaux, nom));
    }
  }
}

template const CAISSE* TrouverRecord<CAISSE>(const Catalogue&, std::string_view);
template const MOTO* TrouverRecord<MOTO>(const Catalogue&, std::string_view);
template const AVION* TrouverRecord<AVION>(const Catalogue&, std::string_view);
template const BATEAU* TrouverRecord<BATEAU>(const Catalogue&, std::string_view);
template const ANIMGROUP* TrouverRecord<ANIMGROUP>(const Catalogue&, std::string_view);

void ResetAllRecords(Catalogue& catalogue) {
  for (const auto& [nom, record] : catalogue.Voitures) record->reset();
  for (const auto& [nom, record] : catalogue.Motos) record->reset();
  for (const auto& [nom, record] : catalogue.Avions) record->reset();
  for (const auto& [nom, record] : catalogue.Bateaux) record->reset();
  for (const auto& [numero, record] : catalogue.AnimGroups) record->reset();
}

std::size_t HashValeurs(const Catalogue& catalogue) {
  // Most values are a few characters: one word holds a value under eight bytes and its length
  // (in the top byte); a longer one is its length, with the top bit set, then its bytes eight
  // at a time. No two sequences of values give the same words.
  std::uint64_t hash = 0;
  const auto mot = [&hash](std::uint64_t m) {
    hash = (hash ^ m) * 0x9e3779b97f4a7c15u;
    hash ^= hash >> 32;
  };
  const auto melanger = [&mot](std::string_view morceau) {
    const std::uint64_t taille = morceau.size();
    if (taille >= 8) {
      mot(taille | std::uint64_t{1} << 63);
      for (; morceau.size() >= 8; morceau.remove_prefix(8)) {
        std::uint64_t m;
        std::memcpy(&m, morceau.data(), 8);
        mot(m);
      }
    }
    std::uint64_t reste = 0;
    std::memcpy(&reste, morceau.data(), morceau.size());
    mot(taille < 8 ? reste | taille << 56 : reste);
  };
  const auto record = [&](const auto& r) {
    using Record = std::decay_t<decltype(r)>;
    const auto textes = TextesDe(r);
    // A record holding no value at all (released, or out of the catalogue until a step puts
    // it back) counts as no record: the hash is that of the catalogue without it.
    const bool vide = std::all_of(textes.begin(), textes.end(),
                                  [](const auto* t) { return t->valeur.empty(); });
    if (vide && (!EntierDe(r) || EntierDe(r)->valeur == 0)) return;
    for (std::size_t i = 0; i < textes.size(); ++i) {
      const std::string_view valeur = textes[i]->valeur;
      if (FormeColonne<Record>(i) == FormeValeur::Flags && valeur.size() < ChiffresFlags) {
        std::string flags(valeur);
        NormaliserFlags(flags);
        melanger(flags);
        continue;
      }
      melanger(valeur);
    }
    if (const bivar<std::int32_t>* entier = EntierDe(r))
      mot(static_cast<std::uint32_t>(entier->valeur));
  };
  std::apply([&](const auto&... reserves) { (reserves.pourChaque(record), ...); },
             catalogue.stockage_->records);
  return static_cast<std::size_t>(hash);
}
