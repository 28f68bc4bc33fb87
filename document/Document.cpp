/*
 * Keeps the catalogue, the open file's path and on-disk bytes, and the undo stack together, and
 * turns every value change into a CommandeValeurs pushed on the stack. Each command's callback
 * goes through annoncer, which updates the saved-values reference before emitting modifie. ouvrir
 * and enregistre reset the disk bytes, the hash and that reference, and mark the stack clean;
 * disqueFusionne replaces only the disk bytes. Steps pushed between two terminerSaisie calls share
 * one run number, which lets keystrokes merge.
 */
#include "Document.h"

#include <QUndoStack>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "Commandes.h"
#include "EcrituresFusion.h"

Document::Document(QObject* parent) : QObject(parent), pile_(new QUndoStack(this)) {
  pile_->setObjectName("PileModifications");
}

Document::~Document() {
  // The steps point into the catalogue's records: gone before the records are. Nobody is told:
  // the owner is being destroyed too.
  pile_->blockSignals(true);
  pile_->clear();
}

void Document::lireDefauts(std::string_view texte) {
  // Defaults only: nonEnregistre reports nothing until a later ouvrir sets this.
  ouvert_ = false;
  ReadHandlingText(catalogue_, texte, ModeLecture::Defauts);
}

RapportLecture Document::ouvrir(const std::string& chemin, std::string_view contenu) {
  // Cleared before OuvrirTexteHandling, not after: once the read runs, the old steps could write
  // through released records.
  pile_->clear();
  RapportLecture rapport = OuvrirTexteHandling(catalogue_, contenu);
  ouvert_ = true;
  chemin_ = chemin;
  pasHandling_ = PasUnFichierHandling(contenu, rapport);
  // The read kept the bytes in the catalogue: no second copy of a large file.
  disqueEstLu_ = catalogue_.TexteFichier == contenu;
  octetsDisque_.clear();
  // When the bytes match, the own copy stays empty and octetsDisque() returns the catalogue's text
  // instead.
  if (!disqueEstLu_) octetsDisque_.assign(contenu);
  // Dropped so the next empreinte() call hashes the new bytes.
  empreinte_.reset();
  // The saved reference and the clean mark now both match the values just read.
  sauvees_.relever(catalogue_);
  pile_->setClean();
  emit fichierLu();
  return rapport;
}

void Document::enregistre(const std::string& chemin, std::string octets) {
  chemin_ = chemin;
  pasHandling_ = false;
  // The catalogue's text is what was read, not what was written, so the written bytes are kept as
  // their own copy.
  disqueEstLu_ = false;
  octetsDisque_ = std::move(octets);
  empreinte_.reset();
  sauvees_.relever(catalogue_);
  pile_->setClean();
}

void Document::disqueFusionne(std::string_view octets) {
  // Neither sauvees_ nor the clean mark moves: the values still differ from the file, so
  // nonEnregistre keeps its answer.
  disqueEstLu_ = false;
  octetsDisque_.assign(octets);
  empreinte_.reset();
}

const EmpreinteFichier& Document::empreinte() const {
  // The optional is mutable so this const getter can fill it on first use.
  if (!empreinte_) empreinte_ = Empreinte(octetsDisque());
  return *empreinte_;
}

bool Document::changeSurDisque() const {
  return ChangeSurDisque(chemin_, octetsDisque());
}

bool Document::nonEnregistre() const {
  // Without an open file, nothing counts as unsaved.
  return ouvert_ && sauvees_.change();
}

void Document::ecrire(TexteCompact& champ, std::string valeur, Cellule cellule, bool saisie,
                      const QString& texte) {
  // An unchanged value pushes no step, so the history gains no empty entry and no signal is sent.
  if (champ == valeur) return;
  std::vector<Ecriture> e{Ecriture::DeTexte(champ, std::move(valeur), cellule)};
  pile_->push(new CommandeValeurs(texte, std::move(e), saisie, run_,
                                  [this](const Changement& c) { annoncer(c); }));
}

void Document::ecrire(std::int32_t& champ, std::int32_t valeur, Cellule cellule,
                      const QString& texte) {
  // Integer steps pass saisie as false, so they never merge as keystrokes.
  if (champ == valeur) return;
  std::vector<Ecriture> e{Ecriture::DEntier(champ, valeur, cellule)};
  pile_->push(new CommandeValeurs(texte, std::move(e), false, run_,
                                  [this](const Changement& c) { annoncer(c); }));
}

void Document::terminerSaisie() {
  // The next command carries another run number, so the merge of keystrokes refuses to join it to
  // the step before.
  ++run_;
}

void Document::reinitialiserTout() {
  std::vector<Ecriture> ecritures = RemisesTout(catalogue_);
  if (ecritures.empty()) return;
  pile_->push(new CommandeValeurs(QString::fromUtf8("Tout réinitialiser"), std::move(ecritures),
                                  false, run_,
                                  // Many records at once: everything is shown again.
                                  [this](const Changement& c) {
                                    // The same change marked tout, so listeners redraw everything
                                    // instead of single cells.
                                    Changement tout;
                                    tout.tout = true;
                                    tout.historique = c.historique;
                                    tout.ecritures = c.ecritures;
                                    tout.fait = c.fait;
                                    annoncer(tout);
                                  }));
}

void Document::appliquer(const QString& texte, std::vector<Ecriture> ecritures) {
  if (ecritures.empty()) return;
  pile_->push(new CommandeValeurs(texte, std::move(ecritures), false, run_,
                                  [this](const Changement& c) { annoncer(c); }));
}

BilanFusion Document::fusionner(const QString& texte,
                                const std::vector<ChangementFusion>& changements,
                                std::vector<Ecriture> autres) {
  std::vector<Ecriture> ecritures = std::move(autres);
  std::vector<Ecriture> fusion = EcrituresDeFusion(catalogue_, changements);
  ecritures.insert(ecritures.end(), std::make_move_iterator(fusion.begin()),
                   std::make_move_iterator(fusion.end()));
  // Built from the same changes: it takes exactly those whose record EcrituresDeFusion skipped.
  auto ajouts = std::make_unique<AjoutsRecords>(catalogue_, changements);
  BilanFusion bilan;
  bilan.valeurs = ecritures.size();
  // Distinct records by pointer: e.g. three writes, two into one car and one into a bike, give
  // valeurs 3 and records 2.
  std::set<const MorvaneStruct*> records;
  for (const Ecriture& e : ecritures) records.insert(e.cellule.enregistrement);
  bilan.records = records.size();
  bilan.vehicules = ajouts->vehicules();
  bilan.groupes = ajouts->groupes();
  // Nothing to do: ajouts is destroyed here, still out of the maps, so its records are released.
  if (ecritures.empty() && ajouts->vide()) return bilan;
  auto* commande = new CommandeValeurs(texte, std::move(ecritures), false, run_,
                                       [this](const Changement& c) { annoncer(c); });
  if (!ajouts->vide()) commande->ajouter(std::move(ajouts));
  pile_->push(commande);
  return bilan;
}

void Document::annoncer(const Changement& changement) {
  // Updated before the signal, so a listener calling nonEnregistre sees this change.
  sauvees_.toucher(changement);
  emit modifie(changement);
}
