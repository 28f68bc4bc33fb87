/*
 * Watches one file and its folder and turns every change notice from either into a single
 * `change()` signal. The signal comes 200 ms after the last notice of a burst. The single-shot
 * timer is restarted by each notice, and when it fires, the file is watched again if a rename has
 * replaced it.
 */
#include "Surveillance.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

Surveillance::Surveillance(QObject* parent)
    : QObject(parent), veilleur_(new QFileSystemWatcher(this)), delai_(new QTimer(this)) {
  delai_->setSingleShot(true);
  // At 200 ms, a save that writes, renames and touches the folder within that time yields one
  // signal.
  delai_->setInterval(200);
  connect(veilleur_, &QFileSystemWatcher::fileChanged, this, &Surveillance::noter);
  connect(veilleur_, &QFileSystemWatcher::directoryChanged, this, &Surveillance::noter);
  connect(delai_, &QTimer::timeout, this, [this] {
    // A file replaced by a rename is a new file: watched again.
    if (!chemin_.isEmpty() && !veilleur_->files().contains(chemin_) && QFileInfo::exists(chemin_))
      veilleur_->addPath(chemin_);
    emit change();
  });
}

void Surveillance::surveiller(const QString& chemin) {
  // The path is made absolute so that the same file given two ways compares equal to `chemin_`.
  const QString complet = chemin.isEmpty() ? chemin : QFileInfo(chemin).absoluteFilePath();
  if (complet == chemin_) return;
  // Both lists are checked first because Qt warns when removePaths is given an empty list.
  if (!veilleur_->files().isEmpty()) veilleur_->removePaths(veilleur_->files());
  if (!veilleur_->directories().isEmpty()) veilleur_->removePaths(veilleur_->directories());
  chemin_ = complet;
  if (chemin_.isEmpty()) return;
  veilleur_->addPath(chemin_);
  // The folder is watched as well, because a file replaced by a rename drops out of the file
  // watch.
  veilleur_->addPath(QFileInfo(chemin_).absolutePath());
}

void Surveillance::noter() {
  // Restarting a running single-shot timer pushes its timeout back, so only the last notice of a
  // burst counts.
  delai_->start();
}
