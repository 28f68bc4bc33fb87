#include "EcritureConservee.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CatalogueStockage.h"
#include "Champs.h"
#include "HandlingReader.h"
#include "Jetons.h"
#include "NotesLecture.h"
#include "OrdreEcriture.h"

namespace {

// `longueur` bytes of the text at `position` become `texte`.
struct Remplacement {
  std::size_t position;
  std::size_t longueur;
  std::string texte;
};

// What reading the stock text, then the file, into a new catalogue gives: the records, and the
// last data line that went into each.
struct LectureNeuve {
  Catalogue catalogue;
  std::vector<LigneDonnees> lignes;
  std::unordered_map<const MorvaneStruct*, const LigneDonnees*> derniere;
};

void LireNeuf(const Catalogue& source, LectureNeuve& neuf) {
  RapportLecture rapport;
  ReadHandlingText(neuf.catalogue, source.TexteDefauts, ModeLecture::Defauts, rapport, neuf.lignes);
  neuf.lignes.clear();
  ReadHandlingText(neuf.catalogue, source.TexteFichier, ModeLecture::Valeurs, rapport, neuf.lignes);
  AttachCarRecords(neuf.catalogue, rapport);
  // Only records still in the catalogue are looked up, never those the attach released.
  neuf.derniere.reserve(neuf.lignes.size());
  for (const LigneDonnees& ligne : neuf.lignes) neuf.derniere[ligne.record] = &ligne;
}

// A record's values in column order: its text values, then its integer when it has one.
template <class R>
class Valeurs {
 public:
  explicit Valeurs(const R& r) : r_(r), entier_(EntierDe(r)) {}
  std::size_t nombre() const { return NombreColonnes<R> + (entier_ ? 1 : 0); }
  bool estEntier(std::size_t j) const { return j == NombreColonnes<R>; }
  std::string texte(std::size_t j) const {
    if (!estEntier(j)) return champ(j).str();
    std::string chiffres;
    AjouterEntier(chiffres, entier_->valeur);
    return chiffres;
  }
  bool differe(const Valeurs& autre, std::size_t j) const {
    if (!estEntier(j)) return champ(j) != autre.champ(j);
    return entier_->valeur != autre.entier_->valeur;
  }
  bool differe(const Valeurs& autre) const {
    for (std::size_t j = 0; j < nombre(); ++j)
      if (differe(autre, j)) return true;
    return false;
  }
  // Name of the longest text value: the one to shorten when its line is too long.
  const char* plusLongue() const {
    std::size_t plus = 0;
    for (std::size_t j = 1; j < NombreColonnes<R>; ++j)
      if (champ(j).size() > champ(plus).size()) plus = j;
    return R::nomsTextes[plus];
  }

 private:
  const TexteCompact& champ(std::size_t j) const {
    return ListeChamps<R>::colonnes[j].membre(const_cast<R&>(r_))->valeur;
  }

  const R& r_;
  const bivar<std::int32_t>* entier_;
};


// A fingerprint of a record's values: equal values give equal fingerprints. A value held in
// place is its 8 bytes (value, zeros, length mark), one held in a block its length and bytes.
// Each step is one-to-one in what came before, so a record with a single short value changed
// always gets another fingerprint. Two chains, even and odd columns, run side by side.
template <class R>
std::uint64_t Empreinte(const R& r) {
  std::uint64_t chaines[2] = {0x243f6a8885a308d3u, 0x13198a2e03707344u};
  const auto mot = [&chaines](std::size_t c, std::uint64_t m) {
    chaines[c] = (chaines[c] ^ m) * (c == 0 ? 0x9e3779b97f4a7c15u : 0xc2b2ae3d27d4eb4fu);
  };
  R& record = const_cast<R&>(r);
  for (std::size_t j = 0; j < NombreColonnes<R>; ++j) {
    const TexteCompact& valeur = ListeChamps<R>::colonnes[j].membre(record)->valeur;
    std::uint64_t brut;
    std::memcpy(&brut, static_cast<const void*>(&valeur), sizeof brut);
    if ((brut >> 56) != 0xF7) {
      mot(j & 1, brut);
      continue;
    }
    std::string_view morceau = valeur.vue();
    mot(j & 1, morceau.size() | std::uint64_t{1} << 63);
    for (; !morceau.empty(); morceau.remove_prefix(std::min<std::size_t>(8, morceau.size()))) {
      std::uint64_t m = 0;
      std::memcpy(&m, morceau.data(), std::min<std::size_t>(8, morceau.size()));
      mot(j & 1, m);
    }
  }
  if (const bivar<std::int32_t>* entier = EntierDe(r))
    mot(NombreColonnes<R> & 1, static_cast<std::uint32_t>(entier->valeur) | std::uint64_t{1} << 40);
  return chaines[0] ^ (chaines[1] * 0xff51afd7ed558ccdu);
}

// Whether VerifierValeurs surely finds nothing to report about the record's line, its prefix
// and key `longueurCle` bytes long: no value empty or holding a blank, and a line that cannot
// be too long. False tells nothing.
template <class R>
bool SansFaute(std::size_t longueurCle, const R& r) {
  R& record = const_cast<R&>(r);
  std::size_t longueur = longueurCle + 16;  // the integer at most 11 characters
  for (std::size_t j = 0; j < NombreColonnes<R>; ++j) {
    const TexteCompact& champ = ListeChamps<R>::colonnes[j].membre(record)->valeur;
    std::uint64_t brut;
    std::memcpy(&brut, static_cast<const void*>(&champ), sizeof brut);
    const auto marque = static_cast<unsigned>(brut >> 56);
    // A value in place is read from the word itself (see TexteCompact).
    const std::string_view valeur = marque == 0xF7 ? champ.vue() : std::string_view();
    const std::size_t taille = marque == 0xF7 ? valeur.size() : marque >= 0xF8 ? marque - 0xF8 : 8;
    if (taille == 0) return false;
    for (std::size_t k = 0; k < taille; ++k) {
      const char c = marque == 0xF7 ? valeur[k] : static_cast<char>(brut >> (8 * k));
      if (EstBlanc(c)) return false;
    }
    longueur += taille + 1;
  }
  return longueur <= LongueurMaxLigne;
}

// Where value `j` stands on a line, read as the reader reads it; false when the line has run
// out. A text value is a whole token. An integer is its sign and digits ("2.5" gives 2, the
// rest is left); a token that is no number leaves the value unread, and is where to write it.
template <class R>
bool Place(Jetons& jetons, const Valeurs<R>& valeurs, std::size_t j, const char* finLigne,
           const char*& debut, const char*& fin) {
  if (!valeurs.estEntier(j)) {
    std::string_view jeton;
    if (!jetons.texte(jeton)) return false;
    debut = jeton.data();
    fin = debut + jeton.size();
    return true;
  }
  debut = jetons.position();
  while (debut < finLigne && EstBlanc(*debut)) ++debut;
  if (debut == finLigne) return false;
  std::int32_t n = 0;
  if (jetons.entier(n)) {
    fin = jetons.position();
  } else {
    fin = debut;
    while (fin < finLigne && !EstBlanc(*fin)) ++fin;
  }
  return true;
}

// The changes that make `ligne`, the last line of a record, give `courant`'s values where a
// fresh read gives `neuf`'s. Returns the line's length after them.
template <class R>
std::size_t CorrigerLigne(std::string_view texte, const LigneDonnees& ligne,
                          const Valeurs<R>& courant, const Valeurs<R>& neuf,
                          std::vector<Remplacement>& remplacements) {
  const char* const base = texte.data();
  const char* const finLigne = base + ligne.fin;
  const auto decalage = [base](const char* p) { return static_cast<std::size_t>(p - base); };
  std::size_t longueur = ligne.fin - ligne.debut;
  Jetons jetons(texte.substr(ligne.valeurs, ligne.fin - ligne.valeurs));
  std::size_t apresValeurs = ligne.valeurs;
  std::size_t j = 0;
  for (; j < courant.nombre(); ++j) {
    const char *debut = nullptr, *fin = nullptr;
    if (!Place(jetons, courant, j, finLigne, debut, fin)) break;
    apresValeurs = decalage(fin);
    if (!courant.differe(neuf, j)) continue;
    std::string valeur = courant.texte(j);
    longueur = longueur - static_cast<std::size_t>(fin - debut) + valeur.size();
    remplacements.push_back(
        {decalage(debut), static_cast<std::size_t>(fin - debut), std::move(valeur)});
  }
  // A short line: what it lacks comes from earlier lines or the stock text, and is appended up
  // to the last value that differs.
  std::size_t derniere = courant.nombre();
  for (std::size_t k = j; k < courant.nombre(); ++k)
    if (courant.differe(neuf, k)) derniere = k;
  if (derniere == courant.nombre()) return longueur;
  std::string ajout;
  for (std::size_t k = j; k <= derniere; ++k) ajout.append(" ").append(courant.texte(k));
  longueur += ajout.size();
  remplacements.push_back({apresValeurs, 0, std::move(ajout)});
  return longueur;
}

// The appended lines as one insertion: before a final ";" line, else at the end. They take the
// line end of the file's last line (CR LF when it has none); a file without a final line end
// keeps none.
Remplacement BlocAjoute(std::string_view texte, const std::vector<std::string>& lignes) {
  const std::size_t dernierLf = texte.rfind('\n');
  const std::string_view finDeLigne =
      dernierLf == std::string_view::npos || (dernierLf > 0 && texte[dernierLf - 1] == '\r')
          ? "\r\n"
          : "\n";
  const bool termine = texte.ends_with('\n');
  const std::string_view sansFin = termine ? texte.substr(0, texte.size() - 1) : texte;
  const std::size_t lf = sansFin.rfind('\n');
  const std::size_t debutDerniere = lf == std::string_view::npos ? 0 : lf + 1;
  std::string_view derniere = sansFin.substr(debutDerniere);
  if (termine && derniere.ends_with('\r')) derniere.remove_suffix(1);

  std::string bloc;
  if (derniere == ";" || termine) {
    for (const std::string& ligne : lignes) bloc.append(ligne).append(finDeLigne);
    return {derniere == ";" ? debutDerniere : texte.size(), 0, std::move(bloc)};
  }
  for (const std::string& ligne : lignes) {
    if (!bloc.empty() || !texte.empty()) bloc.append(finDeLigne);
    bloc.append(ligne);
  }
  return {texte.size(), 0, std::move(bloc)};
}

std::string Assembler(std::string_view texte, std::vector<Remplacement> remplacements) {
  // Changes on one line are made in column order; the appended block comes last of all.
  std::stable_sort(
      remplacements.begin(), remplacements.end(),
      [](const Remplacement& a, const Remplacement& b) { return a.position < b.position; });
  std::string sortie;
  std::size_t taille = texte.size();
  for (const Remplacement& r : remplacements) taille += r.texte.size();
  sortie.reserve(taille);
  std::size_t lu = 0;
  for (const Remplacement& r : remplacements) {
    sortie.append(texte.substr(lu, r.position - lu));
    sortie.append(r.texte);
    lu = r.position + r.longueur;
  }
  sortie.append(texte.substr(lu));
  return sortie;
}

struct Conservation {
  std::string texte;
  std::vector<ChampFautif> fautifs;  // records whose changed line would be too long
  bool aVerifier = true;             // VerifierValeurs may find something
};

// The line of a record that differs from what a fresh read gives.
template <class R>
void NoterFautif(std::string_view prefixe, std::string_view cle, const Valeurs<R>& courant,
                 Conservation& resultat) {
  std::string enregistrement(cle);
  if constexpr (std::is_same_v<R, ANIMGROUP>) enregistrement.insert(0, prefixe);
  resultat.fautifs.push_back({std::move(enregistrement), courant.plusLongue()});
}

template <class R>
std::string LigneAjoutee(std::string_view prefixe, std::string_view cle, const R& r) {
  std::string ajout(prefixe);
  ajout.append(cle).push_back(' ');
  InsererRecord(ajout, r);
  return ajout;
}

void Terminer(std::string_view texte, std::vector<Remplacement>& remplacements,
              const std::vector<std::string>& ajouts, Conservation& resultat) {
  if (!ajouts.empty()) remplacements.push_back(BlocAjoute(texte, ajouts));
  resultat.texte = Assembler(texte, std::move(remplacements));
}

// Through a fresh read of the stock text and the file.
Conservation ConserverEnRelisant(const Catalogue& catalogue) {
  LectureNeuve neuf;
  LireNeuf(catalogue, neuf);
  const std::string_view texte = catalogue.TexteFichier;
  std::vector<Remplacement> remplacements;
  std::vector<std::string> ajouts;
  Conservation resultat;
  // A car record shared by two special records is written once.
  std::unordered_set<const CAISSE*> vues;
  vues.reserve(catalogue.Voitures.size() + catalogue.Motos.size() + catalogue.Avions.size() +
               catalogue.Bateaux.size());
  PourChaqueLigne(catalogue, [&](std::string_view prefixe, std::string_view cle, const auto& r) {
    using R = std::decay_t<decltype(r)>;
    if constexpr (std::is_same_v<R, CAISSE>) {
      if (!vues.insert(&r).second) return;
    }
    const Valeurs<R> courant(r);
    const R* homologue = TrouverRecord<R>(neuf.catalogue, cle);
    const auto ligne = homologue ? neuf.derniere.find(homologue) : neuf.derniere.end();
    if (ligne != neuf.derniere.end()) {
      // A record as the file gives it keeps its line as it is (a line the reader took is
      // not too long): most of a save, no need to go through its tokens.
      const Valeurs<R> lu(*homologue);
      if (!courant.differe(lu)) return;
      if (CorrigerLigne(texte, *ligne->second, courant, lu, remplacements) > LongueurMaxLigne)
        NoterFautif(prefixe, cle, courant, resultat);
    } else if (!homologue || courant.differe(Valeurs<R>(*homologue))) {
      ajouts.push_back(LigneAjoutee(prefixe, cle, r));
    }
  });
  Terminer(texte, remplacements, ajouts, resultat);
  return resultat;
}

// The type of a note's record, as NoteRecord::sorte.
template <class R>
constexpr std::uint8_t SorteDe() {
  if constexpr (std::is_same_v<R, CAISSE>) return 0;
  if constexpr (std::is_same_v<R, MOTO>) return 1;
  if constexpr (std::is_same_v<R, AVION>) return 2;
  if constexpr (std::is_same_v<R, BATEAU>) return 3;
  if constexpr (std::is_same_v<R, ANIMGROUP>) return 4;
}

std::uint64_t EmpreinteDe(const NoteRecord& note) {
  switch (note.sorte) {
    case SorteDe<CAISSE>():
      return Empreinte(*static_cast<const CAISSE*>(note.record));
    case SorteDe<MOTO>():
      return Empreinte(*static_cast<const MOTO*>(note.record));
    case SorteDe<AVION>():
      return Empreinte(*static_cast<const AVION*>(note.record));
    case SorteDe<BATEAU>():
      return Empreinte(*static_cast<const BATEAU*>(note.record));
    default:
      return Empreinte(*static_cast<const ANIMGROUP*>(note.record));
  }
}

// Through the notes of the read: only the records changed since are looked at. False when the
// notes cannot tell (none kept, records added, taken out or moved since the read, a changed
// record whose last line does not hold all its values).
bool ConserverSelonNotes(const Catalogue& catalogue, Conservation& resultat) {
  if (!catalogue.Notes || !catalogue.Notes->pretes) return false;
  const NotesLecture& lecture = *catalogue.Notes;
  const std::vector<NoteRecord>& notes = lecture.records;
  // The records changed since the read, found in memory order (a record's memory is the
  // catalogue's until it goes, so a note's record can be read whatever became of it).
  resultat.aVerifier = false;
  std::vector<std::uint32_t> changes;
  for (const std::uint32_t k : lecture.parAdresse) {
    const NoteRecord& note = notes[k];
    if (EmpreinteDe(note) != note.empreinte) {
      changes.push_back(k);
    } else if (!note.ecrivable) {
      resultat.aVerifier = true;
    }
  }
  std::sort(changes.begin(), changes.end());
  changes.push_back(NoteRecord::SansLigne);

  const std::string_view texte = catalogue.TexteFichier;
  std::vector<Remplacement> remplacements;
  std::vector<std::string> ajouts;
  bool valides = true;
  std::size_t i = 0, prochain = 0;
  // The catalogue's records must be those noted, in the same places: no record read.
  const auto ligne = [&](std::string_view prefixe, std::string_view cle, const auto& r) {
    using R = std::decay_t<decltype(r)>;
    if (!valides) return;
    if (i == notes.size() || notes[i].record != &r) {
      valides = false;
      return;
    }
    if (i++ != changes[prochain]) return;
    const NoteRecord& note = notes[changes[prochain++]];
    if (!SansFaute(prefixe.size() + cle.size(), r)) resultat.aVerifier = true;
    if (note.debut == NoteRecord::SansLigne) {
      // Under the notes, a record no line names has the values it had right after the read.
      ajouts.push_back(LigneAjoutee(prefixe, cle, r));
      return;
    }
    // A line holding all the values gives them all, whatever came before it.
    R neuf;
    Jetons jetons(texte.substr(note.valeurs, note.fin - note.valeurs));
    ExtraireRecord(jetons, neuf, ModeLecture::Valeurs);
    if (jetons.echec()) {
      valides = false;
      return;
    }
    const Valeurs<R> courant(r), lu(neuf);
    if (!courant.differe(lu)) return;
    const LigneDonnees donnees{&r, note.debut, note.valeurs, note.fin};
    if (CorrigerLigne(texte, donnees, courant, lu, remplacements) > LongueurMaxLigne)
      NoterFautif(prefixe, cle, courant, resultat);
  };
  PourChaqueLigne(catalogue, ligne, false);
  if (!valides || i != notes.size()) {
    resultat = {};
    return false;
  }
  Terminer(texte, remplacements, ajouts, resultat);
  return true;
}

Conservation Conserver(const Catalogue& catalogue) {
  Conservation resultat;
  if (ConserverSelonNotes(catalogue, resultat)) return resultat;
  return ConserverEnRelisant(catalogue);
}

}  // namespace

void CommencerNotes(Catalogue& catalogue, std::size_t tailleTexte) {
  if (tailleTexte >= NoteRecord::SansLigne) return;
  const std::size_t nombre = NombreRecords(catalogue);
  const Catalogue::Stockage& stockage = *catalogue.stockage_;
  // A catalogue that read nothing, or the stock text alone and changed nothing since.
  const bool vierge = nombre == 0 && catalogue.TexteDefauts.empty();
  if (vierge || (stockage.stockConnu && nombre == stockage.recordsStock &&
                 EmpreinteCatalogue(catalogue) == stockage.empreinteStock))
    catalogue.Notes = std::make_unique<NotesLecture>();
}

std::size_t NombreRecords(const Catalogue& catalogue) {
  return catalogue.Voitures.size() + catalogue.Motos.size() + catalogue.Avions.size() +
         catalogue.Bateaux.size() + catalogue.AnimGroups.size();
}

std::uint64_t EmpreinteCatalogue(const Catalogue& catalogue) {
  std::uint64_t h = 0x452821e638d01377u;
  const auto mot = [&h](std::uint64_t m) { h = (h ^ m) * 0x9e3779b97f4a7c15u; };
  const auto carte = [&](const auto& c) {
    mot(c.size());
    for (const auto& [cle, record] : c) {
      if constexpr (std::is_same_v<std::decay_t<decltype(cle)>, std::int32_t>) {
        mot(static_cast<std::uint32_t>(cle));
      } else {
        std::string_view reste = cle;
        mot(reste.size());
        for (; !reste.empty(); reste.remove_prefix(std::min<std::size_t>(8, reste.size()))) {
          std::uint64_t m = 0;
          std::memcpy(&m, reste.data(), std::min<std::size_t>(8, reste.size()));
          mot(m);
        }
      }
      mot(Empreinte(*record));
    }
  };
  carte(catalogue.Voitures);
  carte(catalogue.Motos);
  carte(catalogue.Avions);
  carte(catalogue.Bateaux);
  carte(catalogue.AnimGroups);
  return h;
}

void TerminerNotes(Catalogue& catalogue) {
  NotesLecture& notes = *catalogue.Notes;
  // The records in writing order, none of them read: the maps go in name order, the records
  // lie in reading order, and reading them that way is mostly waiting for memory.
  std::vector<std::uint32_t> longueursCles;
  std::unordered_set<const CAISSE*> vues;  // car records of special records, met once
  std::size_t voitures = catalogue.Voitures.size();
  notes.records.reserve(NombreRecords(catalogue) + catalogue.Motos.size() +
                        catalogue.Avions.size() + catalogue.Bateaux.size());
  const auto noter = [&](std::string_view prefixe, std::string_view cle, const auto& r) {
    using R = std::decay_t<decltype(r)>;
    NoteRecord note{&r, 0, NoteRecord::SansLigne, 0, 0, false, true, SorteDe<R>()};
    // A plain car's record is filed once; a special record's car record may be met again.
    if constexpr (std::is_same_v<R, CAISSE>) {
      if (voitures > 0) {
        --voitures;
      } else {
        note.repete = !vues.insert(&r).second;
      }
    }
    notes.records.push_back(note);
    longueursCles.push_back(static_cast<std::uint32_t>(prefixe.size() + cle.size()));
  };
  PourChaqueLigne(catalogue, noter, false);
  for (std::uint32_t k = 0; k < notes.records.size(); ++k)
    if (!notes.records[k].repete) notes.parAdresse.push_back(k);
  const auto avant = [](const MorvaneStruct* a, const MorvaneStruct* b) {
    return std::less<const MorvaneStruct*>()(a, b);
  };
  std::sort(notes.parAdresse.begin(), notes.parAdresse.end(),
            [&](std::uint32_t a, std::uint32_t b) {
              return avant(notes.records[a].record, notes.records[b].record);
            });
  // The lines by record, each record's last line last.
  std::stable_sort(notes.lignes.begin(), notes.lignes.end(),
                   [&](const LigneDonnees& a, const LigneDonnees& b) {
                     return avant(a.record, b.record);
                   });
  // Then both in memory order, side by side.
  auto ligne = notes.lignes.begin();
  for (const std::uint32_t k : notes.parAdresse) {
    NoteRecord& note = notes.records[k];
    while (ligne != notes.lignes.end() && avant(ligne->record, note.record)) ++ligne;
    while (ligne != notes.lignes.end() && ligne->record == note.record) {
      note.debut = static_cast<std::uint32_t>(ligne->debut);
      note.valeurs = static_cast<std::uint32_t>(ligne->valeurs);
      note.fin = static_cast<std::uint32_t>(ligne->fin);
      ++ligne;
    }
    const auto lire = [&](const auto& r) {
      note.empreinte = Empreinte(r);
      // Without the key at hand, a line that may be too long is left to VerifierValeurs.
      note.ecrivable = SansFaute(longueursCles[k], r);
    };
    switch (note.sorte) {
      case SorteDe<CAISSE>():
        lire(*static_cast<const CAISSE*>(note.record));
        break;
      case SorteDe<MOTO>():
        lire(*static_cast<const MOTO*>(note.record));
        break;
      case SorteDe<AVION>():
        lire(*static_cast<const AVION*>(note.record));
        break;
      case SorteDe<BATEAU>():
        lire(*static_cast<const BATEAU*>(note.record));
        break;
      default:
        lire(*static_cast<const ANIMGROUP*>(note.record));
    }
  }
  std::vector<LigneDonnees>().swap(notes.lignes);
  notes.pretes = true;
}

std::string TexteConserve(const Catalogue& catalogue, std::vector<ChampFautif>* tropLongues) {
  Conservation conservation = Conserver(catalogue);
  if (tropLongues) *tropLongues = std::move(conservation.fautifs);
  return std::move(conservation.texte);
}

TexteAEcrire PreparerEcritureConservee(const Catalogue& catalogue) {
  TexteAEcrire aEcrire;
  Conservation conservation = Conserver(catalogue);
  // The notes tell when no value can be refused: most saves, no pass over every value.
  if (conservation.aVerifier) {
    aEcrire.fautifs = VerifierValeurs(catalogue);
    if (!aEcrire.fautifs.empty()) return aEcrire;
  }
  aEcrire.fautifs = std::move(conservation.fautifs);
  if (aEcrire.fautifs.empty()) aEcrire.texte = std::move(conservation.texte);
  return aEcrire;
}
