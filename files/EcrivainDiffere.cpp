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
  bool reveiller = false;
  {
    const std::lock_guard verrou(mutex_);
    enAttente_.emplace(chemin, std::move(texte));
    reveiller = !eveille_;
    eveille_ = true;
  }
  if (reveiller) signal_.notify_all();
}

void EcrivainDiffere::annuler() {
  std::unique_lock verrou(mutex_);
  enAttente_.reset();
  signal_.wait(verrou, [this] { return !occupe_; });
}

void EcrivainDiffere::attendre() {
  // Whoever waits does not wait for the thread's next look.
  signal_.notify_all();
  std::unique_lock verrou(mutex_);
  signal_.wait(verrou, [this] { return !occupe_ && !enAttente_; });
}

std::string EcrivainDiffere::derniereErreur() const {
  const std::lock_guard verrou(mutex_);
  return erreur_;
}

void EcrivainDiffere::boucle() {
  std::unique_lock verrou(mutex_);
  const auto pret = [this] { return fin_ || enAttente_; };
  while (true) {
    if (!eveille_) {
      signal_.wait(verrou, pret);
    } else if (!signal_.wait_for(verrou, Regard, pret)) {
      // Nothing came for a while: the next text wakes the thread again.
      eveille_ = false;
      continue;
    }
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
