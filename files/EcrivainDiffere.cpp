#include "EcrivainDiffere.h"

#include <utility>

EcrivainDiffere::EcrivainDiffere(Ecriture ecrire)
    : ecrire_(std::move(ecrire)), fil_([this] { boucle(); }) {}

EcrivainDiffere::~EcrivainDiffere() {
  {
    const std::lock_guard verrou(mutex_);
    fin_ = true;
  }
  signal_.notify_all();
  fil_.join();
}

void EcrivainDiffere::deposer(const std::filesystem::path& chemin, std::string texte) {
  {
    const std::lock_guard verrou(mutex_);
    enAttente_.emplace(chemin, std::move(texte));
  }
  signal_.notify_all();
}

void EcrivainDiffere::annuler() {
  std::unique_lock verrou(mutex_);
  enAttente_.reset();
  signal_.wait(verrou, [this] { return !occupe_; });
}

void EcrivainDiffere::attendre() {
  std::unique_lock verrou(mutex_);
  signal_.wait(verrou, [this] { return !occupe_ && !enAttente_; });
}

std::string EcrivainDiffere::derniereErreur() const {
  const std::lock_guard verrou(mutex_);
  return erreur_;
}

void EcrivainDiffere::boucle() {
  std::unique_lock verrou(mutex_);
  while (true) {
    signal_.wait(verrou, [this] { return fin_ || enAttente_; });
    // The last text given is written even when the end is asked: it may be the only copy.
    if (!enAttente_) return;
    auto [chemin, texte] = std::move(*enAttente_);
    enAttente_.reset();
    occupe_ = true;
    verrou.unlock();
    std::string erreur = ecrire_(chemin, texte);
    verrou.lock();
    occupe_ = false;
    erreur_ = std::move(erreur);
    signal_.notify_all();
  }
}
