#include "SuiviRecuperation.h"

#include <QTimer>
#include <chrono>
#include <system_error>

#include "Document.h"

SuiviRecuperation::SuiviRecuperation(Document& document, QObject* parent)
    : QObject(parent),
      document_(document),
      minuterie_(new QTimer(this)),
      ecrivain_([](const std::filesystem::path& chemin, const std::string& texte) {
        // No text: nothing is left unsaved, the file goes (its lock stays held).
        if (texte.empty()) {
          std::error_code ec;
          std::filesystem::remove(chemin, ec);
          return ec ? ec.message() : std::string();
        }
        return EcrireRecuperation(chemin, texte);
      }) {
  minuterie_->setSingleShot(true);
  minuterie_->setInterval(kDelaiMs);
  connect(minuterie_, &QTimer::timeout, this, &SuiviRecuperation::deposer);
  // Started by the first step of a burst and not pushed back by the next ones: a person typing
  // without a pause is still saved every kDelaiMs.
  connect(&document_, &Document::modifie, this, [this] {
    if (!minuterie_->isActive()) minuterie_->start();
  });
  connect(&document_, &Document::fichierLu, this, &SuiviRecuperation::fichierLu);
  if (document_.ouvert()) fichierLu();
}

// The document may already be gone (both are children of the window): it is not read here. A
// write already handed over still reaches the disk.
SuiviRecuperation::~SuiviRecuperation() = default;

void SuiviRecuperation::fichierLu() {
  minuterie_->stop();
  retirer();
  // Made absolute once, against the folder the file was opened from.
  std::error_code ec;
  chemin_ = std::filesystem::absolute(document_.chemin(), ec).string();
}

void SuiviRecuperation::enregistre() {
  // What is on disk is the reference now, under the path it was saved to.
  fichierLu();
}

void SuiviRecuperation::fermer() {
  minuterie_->stop();
  retirer();
}

void SuiviRecuperation::attendre() {
  ecrivain_.attendre();
}

void SuiviRecuperation::ecrireMaintenant() {
  deposer();
  attendre();
}

void SuiviRecuperation::retirer() {
  if (fichier_.empty()) return;
  ecrivain_.annuler();
  SupprimerRecuperation(fichier_);
  verrou_.liberer();
  fichier_.clear();
}

void SuiviRecuperation::deposer() {
  minuterie_->stop();
  if (!document_.ouvert()) return;
  Recuperation r;
  r.valeurs = document_.valeursSauvees().differences();
  if (r.valeurs.empty()) {
    // Typing back to the saved values: removed on the writer thread too, never waited for here.
    if (!fichier_.empty()) ecrivain_.deposer(fichier_, {});
    return;
  }
  if (chemin_.empty() || chemin_.find('\n') != std::string::npos) return;  // no line can hold it
  if (fichier_.empty()) {
    fichier_ = NouveauFichierRecuperation(DossierRecuperation(), chemin_);
    if (!verrou_.prendre(fichier_)) {
      fichier_.clear();
      return;
    }
  }
  r.fichier = chemin_;
  r.taille = document_.empreinte().taille;
  r.hash = document_.empreinte().hash;
  r.date = std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count();
  ecrivain_.deposer(fichier_, TexteRecuperation(r));
}
