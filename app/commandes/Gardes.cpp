/*
 * Builds the French text shown after an open. It holds a warning when the file does not look like
 * a handling file, then the count of lines a save would not keep, with up to ten of them by
 * number, reason and start. The parts are separated by a blank line, and the result is empty when
 * neither applies.
 */
#include "Gardes.h"
#include <QStringList>

#include <algorithm>
#include <functional>
#include <system_error>

#include "AtomicFile.h"
#include "Texte.h"

namespace {

constexpr std::size_t kLignesMontrees = 10;

// The start of a line as it can be shown: control characters (a UTF-16 file's NULs) as "?".
QString DebutMontrable(const std::string& debut) {
  QString texte = platform::VersQString(debut);
  for (QChar& c : texte)
    if (c.unicode() < 0x20) c = u'?';
  return texte;
}

}  // namespace

QString TexteRapportOuverture(const RapportLecture& rapport, bool pasHandling,
                              const QString& nomFichier) {
  QStringList parties;
  if (pasHandling)
    parties << QString::fromUtf8(
                   "Le fichier « %1 » ne ressemble pas à un fichier handling : il ne décrit aucun "
                   "véhicule ni aucun groupe d'animation. Quintrel demandera confirmation avant "
                   "de l'enregistrer par-dessus.")
                   .arg(nomFichier);
  if (rapport.nombreIgnorees > 0) {
    QString liste =
        rapport.nombreIgnorees == 1
            ? QString::fromUtf8("1 ligne du fichier ne sera pas gardée telle quelle par un "
                                "enregistrement :")
            : QString::fromUtf8("%1 lignes du fichier ne seront pas gardées telles quelles par "
                                "un enregistrement :")
                  .arg(rapport.nombreIgnorees);
    // Only stored lines can be listed, while the remainder counts from nombreIgnorees: 25 ignored
    // with at least ten stored give ten lines, then "... et 15 autres".
    const std::size_t montrees = std::min(rapport.lignes.size(), kLignesMontrees);
    for (std::size_t i = 0; i < montrees; ++i) {
      const LigneIgnoree& ligne = rapport.lignes[i];
      liste += QString::fromUtf8("\nligne %1 (%2) : %3")
                   .arg(ligne.numero)
                   .arg(QString::fromUtf8(TexteRaison(ligne.raison)), DebutMontrable(ligne.debut));
    }
    if (rapport.nombreIgnorees > montrees)
      liste += QString::fromUtf8("\n... et %1 autres").arg(rapport.nombreIgnorees - montrees);
    parties << liste;
  }
  return parties.join("\n\n");
}
