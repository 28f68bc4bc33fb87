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

void NoterRecent(const QString& chemin) {
  const QString complet = QFileInfo(chemin).absoluteFilePath();
  EcrireRecents(AvecRecent(LireRecents(), complet));
  Reglages().setValue(kCleDossier, QFileInfo(complet).absolutePath());
}

QString DernierDossier() {
  const QString dossier = Reglages().value(kCleDossier).toString();
  return dossier.isEmpty() || dossier.endsWith('/') ? dossier : dossier + '/';
}
