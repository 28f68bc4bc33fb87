#include "HandlingReader.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueStockage.h"
#include "Champs.h"
#include "Jetons.h"
#include "NotesLecture.h"

namespace {

struct Lecture {
  Catalogue& catalogue;
  Catalogue::Stockage& stockage;
  ModeLecture mode;
  RapportLecture& rapport;
  // Every record this read added for a name or number the catalogue lacked.
  std::vector<const MorvaneStruct*> ajoutes = {};
  // A line that updated a record after this read began adding some: if it updated one of those,
  // the record's defaults follow it and, for a special record, the line goes with the record
  // should it find no car line. Rare (a name given twice), so settled once at the end.
  struct MiseAJour {
    MorvaneStruct* record;
    void (*adopter)(MorvaneStruct&);
    std::vector<Catalogue::Stockage::LigneAjout>* lignes;
    Catalogue::Stockage::LigneAjout ligne;
  };
  std::vector<MiseAJour> misesAJour = {};
  // The line being read.
  std::size_t numero = 0;
  std::string_view ligne = {};
  bool signalee = false;
  // Set when the caller wants the data lines noted.
  std::vector<LigneDonnees>* notes = nullptr;
  const char* texte = nullptr;

  void noter(const MorvaneStruct* record, const char* valeurs) {
    if (!notes) return;
    const auto decalage = [this](const char* p) { return static_cast<std::size_t>(p - texte); };
    notes->push_back(
        {record, decalage(ligne.data()), decalage(valeurs), decalage(ligne.data() + ligne.size())});
  }

  // One report a line: the first reason found.
  void ignorer(RaisonIgnoree raison) {
    if (signalee) return;
    signalee = true;
    ++rapport.nombreIgnorees;
    if (rapport.lignes.size() < MaxLignesIgnorees)
      rapport.lignes.push_back({numero, raison, std::string(ligne.substr(0, LongueurDebutLigne))});
  }

  // The line went into a record: kept, maybe only in part.
  void gardee(const Jetons& jetons) {
    ++rapport.lignesGardees;
    if (jetons.echec()) {
      ignorer(RaisonIgnoree::LigneIncomplete);
    } else if (!jetons.fini()) {
      ignorer(RaisonIgnoree::ValeursEnTrop);
    }
  }

  template <class R>
  std::vector<Catalogue::Stockage::LigneAjout>* lignesAjoutees() {
    if constexpr (std::is_same_v<R, MOTO>) return &stockage.motosAjoutees;
    if constexpr (std::is_same_v<R, AVION>) return &stockage.avionsAjoutes;
    if constexpr (std::is_same_v<R, BATEAU>) return &stockage.bateauxAjoutes;
    return nullptr;
  }

  Catalogue::Stockage::LigneAjout ligneAjout(const std::string& nom) const {
    return {nom, numero, std::string(ligne.substr(0, LongueurDebutLigne))};
  }

  // A special line about a record this read added is dropped with it if no car line is found.
  template <class R, class Cle>
  void noterLigneAjout(const Cle& cle) {
    if constexpr (!std::is_same_v<Cle, std::int32_t>) {
      if (auto* lignes = lignesAjoutees<R>()) lignes->push_back(ligneAjout(cle));
    }
  }

  template <class R, class Cle>
  void noterAjout(R* record, const Cle& cle) {
    ajoutes.push_back(record);
    noterLigneAjout<R>(cle);
  }

  template <class R, class Cle>
  void noterMiseAJour(R* record, const Cle& cle) {
    // Before the first addition, no record can be one this read added.
    if (ajoutes.empty()) return;
    MiseAJour m{record, [](MorvaneStruct& r) { AdopterValeurs(static_cast<R&>(r)); },
                lignesAjoutees<R>(), {}};
    if constexpr (!std::is_same_v<Cle, std::int32_t>) {
      if (m.lignes) m.ligne = ligneAjout(cle);
    }
    misesAJour.push_back(std::move(m));
  }

  void reglerMisesAJour() {
    if (misesAJour.empty()) return;
    std::sort(ajoutes.begin(), ajoutes.end());
    for (MiseAJour& m : misesAJour) {
      if (!std::binary_search(ajoutes.begin(), ajoutes.end(), m.record)) continue;
      m.adopter(*m.record);
      if (m.lignes) m.lignes->push_back(std::move(m.ligne));
    }
  }
};

// A car line starts with the vehicle's name, so the writer can only give a new vehicle a name
// whose first character does not make the line a comment or another kind of line; the car line
// of " ;NAME ..." (read as a car line thanks to its leading blank) would come back as a comment.
bool NomEnDebutDeLigne(const std::string& nom) {
  return SorteDeLigne(nom) == SorteLigne::Voiture;
}

template <class R, class Carte>
void Classer(Lecture& lecture, Carte& carte, const typename Carte::key_type& cle, Jetons& jetons) {
  const char* valeurs = jetons.position();
  if (lecture.mode == ModeLecture::Defauts) {
    // A repeated name replaces the earlier record in the map; the catalogue still owns it.
    R* record = lecture.catalogue.template creer<R>();
    ExtraireRecord(jetons, *record, ModeLecture::Defauts);
    carte[cle] = record;
    lecture.noter(record, valeurs);
    lecture.gardee(jetons);
    return;
  }
  // One search serves both the update and, for a name the catalogue lacks, the insertion.
  const auto it = carte.lower_bound(cle);
  if (it != carte.end() && !carte.key_comp()(cle, it->first)) {
    ExtraireRecord(jetons, *it->second, ModeLecture::Valeurs);
    lecture.noterMiseAJour(it->second, cle);
    lecture.noter(it->second, valeurs);
    lecture.gardee(jetons);
    return;
  }
  // A vehicle or anim group the catalogue lacks is kept, but only from a complete line: a short
  // or broken one would leave empty values behind.
  if constexpr (std::is_same_v<typename Carte::key_type, std::string>) {
    if (!NomEnDebutDeLigne(cle)) return lecture.ignorer(RaisonIgnoree::NomReserve);
  }
  // Read straight into a new record rather than into a copy; a short line gives it back at
  // once (the record just created is the cheapest one to release).
  R* record = lecture.catalogue.template creer<R>();
  // An added vehicle's values are its only reference: its fields start unchanged.
  ExtraireRecord(jetons, *record, ModeLecture::Defauts);
  if (jetons.echec()) {
    lecture.catalogue.liberer(record);
    return lecture.ignorer(RaisonIgnoree::AjoutIncomplet);
  }
  carte.emplace_hint(it, cle, record);
  lecture.noterAjout(record, cle);
  lecture.noter(record, valeurs);
  lecture.gardee(jetons);
}

// "!x ..." reads "x" as the kind's token and the next one as the name.
void VerifierBlancApresType(Lecture& lecture, std::string_view ligne) {
  if (ligne.size() > 1 && !EstBlanc(ligne[1])) lecture.ignorer(RaisonIgnoree::SansBlancApresType);
}

// "!", "$" and "%" lines: the kind character, the vehicle name, then the values.
template <class R, class Carte>
void LireSpeciale(Lecture& lecture, Carte& carte, std::string_view ligne) {
  VerifierBlancApresType(lecture, ligne);
  Jetons jetons(ligne);
  std::string_view jeton;
  jetons.texte(jeton);
  if (!jetons.texte(jeton)) return lecture.ignorer(RaisonIgnoree::SansNom);
  Classer<R>(lecture, carte, std::string(jeton), jetons);
}

void LireAnimGroup(Lecture& lecture, std::string_view ligne) {
  VerifierBlancApresType(lecture, ligne);
  Jetons jetons(ligne);
  std::string_view jeton;
  jetons.texte(jeton);
  if (!jetons.texte(jeton)) return lecture.ignorer(RaisonIgnoree::SansNom);
  // The whole token must be the number: "7x" names no anim group.
  std::int32_t numero = 0;
  if (LireEntier(jeton, numero) != jeton.size())
    return lecture.ignorer(RaisonIgnoree::GroupeNonEntier);
  Classer<ANIMGROUP>(lecture, lecture.catalogue.AnimGroups, numero, jetons);
}

void LireVoiture(Lecture& lecture, std::string_view ligne) {
  Jetons jetons(ligne);
  std::string_view nom;
  if (!jetons.texte(nom)) return;
  Classer<CAISSE>(lecture, lecture.catalogue.Voitures, std::string(nom), jetons);
}

void LireLigne(Lecture& lecture, std::string_view ligne) {
  Catalogue& catalogue = lecture.catalogue;
  switch (SorteDeLigne(ligne)) {
    case SorteLigne::Commentaire:
      return;
    case SorteLigne::Moto:
      return LireSpeciale<MOTO>(lecture, catalogue.Motos, ligne);
    case SorteLigne::Avion:
      return LireSpeciale<AVION>(lecture, catalogue.Avions, ligne);
    case SorteLigne::Bateau:
      return LireSpeciale<BATEAU>(lecture, catalogue.Bateaux, ligne);
    case SorteLigne::AnimGroup:
      return LireAnimGroup(lecture, ligne);
    case SorteLigne::Voiture:
      return LireVoiture(lecture, ligne);
  }
}

void Lire(Catalogue& catalogue, Catalogue::Stockage& stockage, std::string_view texte,
          ModeLecture mode, RapportLecture& rapport, std::vector<LigneDonnees>* notes) {
  rapport = {};
  Lecture lecture{catalogue, stockage, mode, rapport};
  lecture.notes = notes;
  lecture.texte = texte.data();
  const char* debut = texte.data();
  const char* const fin = debut + texte.size();
  while (debut < fin) {
    const auto* lf = static_cast<const char*>(std::memchr(debut, '\n', fin - debut));
    const char* finLigne = lf ? lf : fin;
    std::string_view ligne(debut, static_cast<std::size_t>(finLigne - debut));
    // Files are read in binary mode: CR LF line ends read like LF ones.
    if (lf && !ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    debut = lf ? lf + 1 : fin;
    lecture.numero++;
    lecture.ligne = ligne;
    lecture.signalee = false;
    if (ligne.empty()) continue;
    if (ligne.size() > LongueurMaxLigne) {
      lecture.ignorer(RaisonIgnoree::LigneTropLongue);
      continue;
    }
    LireLigne(lecture, ligne);
  }
  lecture.reglerMisesAJour();
}

}  // namespace

void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                      RapportLecture& rapport) {
  catalogue.Notes.reset();
  Catalogue::Stockage& stockage = *catalogue.stockage_;
  const bool vide = NombreRecords(catalogue) == 0;
  if (mode == ModeLecture::Valeurs) CommencerNotes(catalogue, texte.size());
  (mode == ModeLecture::Defauts ? catalogue.TexteDefauts : catalogue.TexteFichier).assign(texte);
  Lire(catalogue, stockage, texte, mode, rapport,
       catalogue.Notes ? &catalogue.Notes->lignes : nullptr);
  if (mode == ModeLecture::Defauts) {
    stockage.stockConnu = vide;
    stockage.recordsStock = NombreRecords(catalogue);
    stockage.empreinteStock = vide ? EmpreinteCatalogue(catalogue) : 0;
  }
}

void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode,
                      RapportLecture& rapport, std::vector<LigneDonnees>& lignes) {
  catalogue.Notes.reset();
  if (mode == ModeLecture::Defauts) catalogue.stockage_->stockConnu = false;
  Lire(catalogue, *catalogue.stockage_, texte, mode, rapport, &lignes);
}

void ReadHandlingText(Catalogue& catalogue, std::string_view texte, ModeLecture mode) {
  RapportLecture rapport;
  ReadHandlingText(catalogue, texte, mode, rapport);
}

void ReadHandlingText(Catalogue& catalogue, std::istream& in, ModeLecture mode) {
  // A string stream holds the text already: read it where it is rather than copy it out, and
  // leave the stream as the copy would (at its end, eofbit and failbit set).
  if (auto* tampon = dynamic_cast<std::stringbuf*>(in.rdbuf()); tampon && in) {
    const std::streampos position = in.tellg();
    if (position != std::streampos(-1)) {
      ReadHandlingText(catalogue, tampon->view().substr(static_cast<std::size_t>(position)), mode);
      in.seekg(0, std::ios::end);
      in.setstate(std::ios::eofbit | std::ios::failbit);
      return;
    }
  }
  std::string texte;
  constexpr std::size_t bloc = std::size_t{1} << 16;
  while (in) {
    const std::size_t taille = texte.size();
    texte.resize(taille + bloc);
    in.read(texte.data() + taille, static_cast<std::streamsize>(bloc));
    texte.resize(taille + static_cast<std::size_t>(in.gcount()));
  }
  ReadHandlingText(catalogue, std::string_view(texte), mode);
}

RapportLecture OuvrirTexteHandling(Catalogue& catalogue, std::string_view texte) {
  // Before the first open no car record is attached: nothing to return then.
  ReturnCarRecords(catalogue);
  RapportLecture rapport;
  ReadHandlingText(catalogue, texte, ModeLecture::Valeurs, rapport);
  AttachCarRecords(catalogue, rapport);
  return rapport;
}
