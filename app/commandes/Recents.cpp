/*
 * Keeps the recent-files list and the last folder in the application's settings under fixed keys;
 * each call opens its own settings object.
 */
#include "Recents.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QSettings Reglages() {
  return QSettings("quintrel", "quintrel");
}

const char* const kCleRecents = "fichiersRecents";
const char* const kCleDossier = "dernierDossier";

}  // namespace

// Moves or adds the path to the front and trims to kNombreRecents, so reopening the second entry
// makes it first without a duplicate.
QStringList AvecRecent(QStringList liste, const QString& chemin) {
  liste.removeAll(chemin);
  liste.prepend(chemin);
  while (liste.size() > kNombreRecents) liste.removeLast();
  return liste;
}

QStringList LireRecents() {
  return Reglages().value(kCleRecents).toStringList();
}

void EcrireRecents(const QStringList& liste) {
  Reglages().setValue(kCleRecents, liste);
}

bool NoterRecent(const QString& chemin) {
  const QString complet = QFileInfo(chemin).absoluteFilePath();
  // One settings object, written only where something changes: every save comes here.
  QSettings reglages = Reglages();
  const QStringList avant = reglages.value(kCleRecents).toStringList();
  const QStringList apres = AvecRecent(avant, complet);
  if (apres != avant) reglages.setValue(kCleRecents, apres);
  const QString dossier = QFileInfo(complet).absolutePath();
  if (reglages.value(kCleDossier).toString() != dossier) reglages.setValue(kCleDossier, dossier);
  // True only when the list itself changed; a new folder alone returns false.
  return apres != avant;
}

QString DernierDossier() {
  const QString dossier = Reglages().value(kCleDossier).toString();
  // A stored "/a/b" comes back as "/a/b/", and an empty value stays empty.
  return dossier.isEmpty() || dossier.endsWith('/') ? dossier : dossier + '/';
}
