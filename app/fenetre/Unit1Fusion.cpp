// Merging another file into the open document, and the open file changed by another program:
// read again, or merged with the unsaved changes.
#include <QFile>
#include <QStatusBar>
#include <utility>

#include "AtomicFile.h"
#include "DialogueFichier.h"
#include "Dialogues.h"
#include "Document.h"
#include "FormFusion.h"
#include "Fusion.h"
#include "Recents.h"
#include "Surveillance.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

// Shown when the open file changed on disk while there are unsaved edits; %1 takes the displayed
// file name.
const char* const kQuestionRecharger =
    "« %1 » a été modifié par un autre programme.\nVoulez-vous le recharger ? Vos "
    "modifications seront fusionnées avec les siennes.";

QString NomAffiche(const std::string& chemin) {
  // Only the part after the last slash or backslash is kept, so "dir/sub\a.txt" gives "a.txt"; a
  // path with neither separator is shown whole.
  const auto pos = chemin.find_last_of("/\\");
  return QFile::decodeName(pos == std::string::npos ? chemin.c_str() : chemin.c_str() + pos + 1);
}

// "1 véhicule", "2 véhicules".
QString Nombre(std::size_t n, const char* un, const char* plusieurs) {
  // The plural is used only above one, so zero takes the singular: "0 véhicule".
  return QString::number(n) + " " + QString::fromUtf8(n > 1 ? plusieurs : un);
}

}  // namespace

void TForm1::Fusionner1Click() {
  if (!document_->ouvert()) return;
  const auto choisi = OpenDialog1->Execute(DernierDossier());
  if (!choisi || choisi->isEmpty()) return;
  // QFile::encodeName turns the chosen name into local 8-bit bytes for the std::string-based
  // reader.
  const std::string chemin = QFile::encodeName(*choisi).toStdString();
  std::string contenu;
  // An empty reason means the read succeeded; anything else is shown to the user and nothing is
  // merged.
  const std::string raison = LireFichier(chemin, contenu);
  if (!raison.empty()) {
    platform::AfficherMessage(this, platform::Style::Erreur, "Erreur",
                              QString::fromUtf8("Impossible de lire le fichier : ") +
                                  QFile::decodeName(chemin.c_str()) + "\n" +
                                  QString::fromUtf8(raison));
    return;
  }
  // An empty base and false: the result is reported in a message box, and the conflict window's
  // label is "Stock".
  FusionnerFichier(NomAffiche(chemin), {}, contenu, false);
}

// Both other texts are read against the default handling text, then merged three ways with the
// document's catalogue as the middle side. Without conflicts the changes apply at once; otherwise
// a FormFusion window lets the user choose sides and later calls appliquer.
void TForm1::FusionnerFichier(const QString& nom, std::string_view base, const std::string& leur,
                              bool rechargement) {
  const std::string_view stock = DefaultHandlingText();
  Catalogue catalogueBase, catalogueLeur;
  LireCatalogue(catalogueBase, stock, base);
  LireCatalogue(catalogueLeur, stock, leur);
  Fusion fusion = Fusionner(catalogueBase, document_->catalogue(), catalogueLeur);
  const QString etape = QString::fromUtf8("Fusion de ") + nom;
  // Applied with the sides chosen: one step, whatever it holds.
  auto appliquer = [this, fusion, etape, nom, leur, rechargement](const std::vector<Cote>& choix) {
    // ChangementsChoisis keeps the changes for the sides in choix; with no conflicts choix is
    // empty.
    const BilanFusion bilan = document_->fusionner(etape, ChangementsChoisis(fusion, choix));
    if (rechargement) document_->disqueFusionne(leur);
    QString texte = QString::fromUtf8("Fusion de « %1 » : %2 dans %3.")
                        .arg(nom,
                             Nombre(bilan.valeurs, "valeur reprise", "valeurs reprises"),
                             Nombre(bilan.records, "véhicule ou groupe d'animations",
                                    "véhicules ou groupes d'animations"));
    // This second line appears only when the other file added vehicles or animation groups.
    if (bilan.vehicules + bilan.groupes > 0)
      texte += QString::fromUtf8("\nAjouts que seul « %1 » contient : %2 et %3.")
                   .arg(nom, Nombre(bilan.vehicules, "véhicule", "véhicules"),
                        Nombre(bilan.groupes, "groupe d'animations", "groupes d'animations"));
    // A reload reports in the status bar for 10000 ms, while a chosen merge opens a dialog.
    if (rechargement)
      statusBar()->showMessage(texte, 10000);
    else
      platform::AfficherMessage(this, platform::Style::Information, "Quintrel", texte);
  };
  if (fusion.conflits.empty()) {
    appliquer({});
    return;
  }
  // The window takes appliquer by move, so the lambda and its copy of fusion stay with it after
  // this method returns.
  auto* fenetre = new FormFusion(document_->catalogue(), fusion.conflits, nom,
                                 rechargement ? QString("Base") : QString("Stock"),
                                 std::move(appliquer), this);
  // show() does not wait, so the merge is applied later, when the window calls appliquer.
  fenetre->show();
}

void TForm1::FichierChangeAilleurs() {
  // The test returns at once while a reload runs or a merge window is open, so a second change
  // cannot start a merge over the first.
  if (!document_->ouvert() || rechargementEnCours_ || findChild<FormFusion*>()) return;
  if (!document_->changeSurDisque()) return;
  const std::string chemin = document_->chemin();
  std::string contenu;
  // Gone, or being written: the next change says more, and a save still asks.
  if (!LireFichier(chemin, contenu).empty()) return;
  const QString nom = NomAffiche(chemin);
  rechargementEnCours_ = true;
  // Without unsaved edits the file is simply reopened. Otherwise, after a yes, the document's
  // octetsDisque becomes the base for a three-way merge with the new contents.
  if (!document_->nonEnregistre()) {
    OpenHandlingFile(chemin);
    statusBar()->showMessage(
        QString::fromUtf8("« %1 » a été rechargé : un autre programme l'a modifié.").arg(nom),
        10000);
  } else if (platform::AfficherMessage(this, platform::Style::Rechargement, "Quintrel",
                                       QString::fromUtf8(kQuestionRecharger).arg(nom)) ==
             platform::Reponse::Oui) {
    const std::string base = document_->octetsDisque();
    FusionnerFichier(nom, base, contenu, true);
  }
  // The flag is cleared on every path, but a merge window may still be open; the findChild test
  // covers that case.
  rechargementEnCours_ = false;
}
