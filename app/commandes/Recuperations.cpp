/*
 * Finds the recovery files in the recovery folder and, for each one it can lock, either sets it
 * aside when it cannot be read or its file is gone, or asks whether to apply it when it belongs to
 * the open document. Applying turns the kept values into writes against the document's catalogue
 * and merges them, with any records to add again, as one document step. Answering yes or no
 * removes the recovery file, and any other answer keeps it. Outside Windows, interrupted in-place
 * saves are rolled back and reported together in one message.
 */
#include "Recuperations.h"

#include <QDateTime>
#include <QFile>
#include <filesystem>
#include <system_error>

#include "Dialogues.h"
#include "Document.h"
#include "Empreinte.h"
#ifndef _WIN32
#include "EnPlace.h"
#endif
#include "FichierEntier.h"
#include "Recuperation.h"
#include "ValeursRecuperation.h"

namespace fs = std::filesystem;

namespace {

QString Nom(const std::string& octets) {
  // The path's bytes are decoded the way Qt decodes local file names, so names that are not UTF-8
  // still show.
  return QFile::decodeName(octets.c_str());
}

void Informer(QWidget* parent, const QString& texte) {
  platform::AfficherMessage(parent, platform::Style::Information, "Quintrel", texte);
}

// The same file by the path it was opened from: both made absolute, "." and ".." taken out.
bool MemeFichier(const std::string& a, const std::string& b) {
  std::error_code ec;
  // A failure of either call leaves `ec` set but is not checked, and the two results are still
  // compared.
  const fs::path pa = fs::weakly_canonical(fs::absolute(a), ec);
  const fs::path pb = fs::weakly_canonical(fs::absolute(b), ec);
  return pa == pb;
}

}  // namespace

QString QuestionRecuperation(const std::string& nomFichier, std::size_t valeurs,
                             std::int64_t date, bool changeSurDisque) {
  // The kept date is in seconds since the epoch and is shown in local time, for example
  // "05/03/2024 à 14:07".
  const QDateTime quand = QDateTime::fromSecsSinceEpoch(date);
  QString texte = QString::fromUtf8("Des modifications non enregistrées de « %1 » ont été "
                                    "retrouvées (%2 %3, le %4 à %5).\n")
                      .arg(Nom(nomFichier))
                      .arg(valeurs)
                      .arg(valeurs == 1 ? "valeur" : "valeurs")
                      .arg(quand.toString("dd/MM/yyyy"), quand.toString("HH:mm"));
  // This sentence is added only when the file's size and hash on disk no longer match the ones the
  // recovery recorded.
  if (changeSurDisque)
    texte += QString::fromUtf8("Le fichier a changé sur le disque depuis : elles seront "
                               "reprises valeur par valeur.\n");
  return texte + QString::fromUtf8("Voulez-vous les récupérer ?");
}

bool ProposerRecuperations(QWidget* parent, Document& document) {
  bool appliquees = false;
  for (const fs::path& chemin : FichiersRecuperation(DossierRecuperation())) {
    VerrouRecuperation verrou;
    // The lock is taken for each file separately, and a file whose lock cannot be taken is skipped
    // silently, neither asked about nor moved.
    if (!verrou.prendre(chemin)) continue;  // a running program's own
    std::string texte;
    std::optional<Recuperation> r;
    // An empty result from the read means success. A read that fails or is larger than
    // TailleMaxRecuperation leaves `r` empty, so the file is set aside below.
    if (LireFichierEntier(chemin, TailleMaxRecuperation, texte).empty())
      r = LireTexteRecuperation(texte);
    if (!r) {
      const fs::path aPart = MettreRecuperationAPart(chemin);
      Informer(parent, QString::fromUtf8("Le fichier de récupération « %1 » est illisible : "
                                         "il a été mis de côté, sans rien reprendre.\n%2")
                           .arg(Nom(chemin.filename().string()), Nom(aPart.string())));
      continue;
    }
    std::error_code ec;
    // With the error_code overload, an error while checking counts as "does not exist", so the
    // values are set aside rather than lost.
    if (!fs::exists(r->fichier, ec)) {
      const fs::path aPart = MettreRecuperationAPart(chemin);
      Informer(parent, QString::fromUtf8("Des modifications non enregistrées de « %1 » ont été "
                                         "retrouvées, mais ce fichier n'existe plus.\nElles "
                                         "sont gardées dans %2.")
                           .arg(Nom(r->fichier), Nom(aPart.string())));
      continue;
    }
    // Recoveries of other files are left untouched for a later opening of those files.
    if (!document.ouvert() || !MemeFichier(r->fichier, document.chemin())) continue;

    // The fingerprint comparison decides only the wording of the question; the writes below are
    // built the same way in both cases.
    const bool change =
        document.empreinte() != EmpreinteFichier{r->taille, static_cast<std::size_t>(r->hash)};
    const std::string nom = fs::path(r->fichier).filename().string();
    const QString question = QuestionRecuperation(nom, r->valeurs.size(), r->date, change);
    switch (platform::AfficherMessage(parent, platform::Style::Recuperation, "Quintrel",
                                      question)) {
      case platform::Reponse::Oui: {
        std::size_t ignorees = 0;
        // Vehicles and anim groups a merge had added come back whole, in the same step.
        std::vector<ValeurRecuperee> absentes;
        // `ignorees` counts the values that match no vehicle or group, and `absentes` receives the
        // values of records the merge must add back.
        auto ecritures =
            EcrituresRecuperation(document.catalogue(), r->valeurs, ignorees, &absentes);
        document.fusionner(QString::fromUtf8("Modifications récupérées"),
                           AjoutsRecuperation(absentes, ignorees), std::move(ecritures));
        appliquees = true;
        // The file is removed only after the merge has been made, so a merge that throws leaves
        // the recovery on disk.
        SupprimerRecuperation(chemin);
        if (ignorees > 0)
          Informer(parent, QString::fromUtf8("%1 valeur(s) récupérée(s) ne correspondent à "
                                             "aucun véhicule ni groupe du fichier et n'ont pas "
                                             "été reprises.")
                               .arg(ignorees));
        break;
      }
      case platform::Reponse::Non:
        SupprimerRecuperation(chemin);
        break;
      default:
        // Any other answer, such as "Plus tard" or a closed dialog, falls here.
        break;  // kept for the next time
    }
  }
  return appliquees;
}

void RetablirEnregistrementsInterrompus(QWidget* parent) {
#ifndef _WIN32
  // Each returned string describes one rolled-back save and becomes one line of the message.
  const std::vector<std::string> dits = RetablirCopiesDeSecurite();
  if (dits.empty()) return;
  QString texte = QString::fromUtf8("Un enregistrement n'a pas pu se terminer :");
  for (const std::string& dit : dits) texte += "\n" + QString::fromUtf8(dit) + ".";
  Informer(parent, texte);
#else
  (void)parent;
#endif
}
