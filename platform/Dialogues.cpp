#include "Dialogues.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <array>

namespace platform {
namespace {

struct FormeBoite {
  QMessageBox::Icon icone;
  QMessageBox::StandardButtons boutons;
  QMessageBox::StandardButton parDefaut;
};

// Indexed by Style, the three-answer box aside.
const std::array<FormeBoite, 3> kFormes = {{
    {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
    {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
    {QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
}};

void Preparer(QFileDialog& dialogue, const QString& nomInitial) {
  // Any name is accepted, existing or not: the caller deals with a file it cannot read.
  dialogue.setFileMode(QFileDialog::AnyFile);
#ifndef Q_OS_WIN
  // Qt's own dialog speaks the program's French and accepts a missing file in an open dialog,
  // which desktop dialogs on Linux do not all allow.
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
#endif
  if (!nomInitial.isEmpty()) {
    const QFileInfo info(nomInitial);
    dialogue.setDirectory(info.absolutePath());
    dialogue.selectFile(info.fileName());
  }
}

std::optional<QString> Executer(QFileDialog& dialogue) {
  if (dialogue.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList choisis = dialogue.selectedFiles();
  if (choisis.isEmpty()) return std::nullopt;
  return choisis.first();
}

// Three answers named by what they do, as desktop editors word them, rather than Yes, No and
// Cancel; left to right in this order, the first the default, the Escape one last in the row.
struct TroisReponses {
  Style style;
  std::array<const char*, 3> textes;
  std::array<Reponse, 3> reponses;
  std::array<QMessageBox::ButtonRole, 3> roles;
  int echappement;  // the button Escape and the close box answer
};
const std::array<TroisReponses, 2> kTroisReponses = {{
    {Style::Enregistrement,
     {"Enregistrer", "Ne pas enregistrer", "Annuler"},
     {Reponse::Oui, Reponse::Non, Reponse::Annuler},
     {QMessageBox::AcceptRole, QMessageBox::DestructiveRole, QMessageBox::RejectRole},
     2},
    {Style::Recuperation,
     {"&Récupérer", "&Plus tard", "&Supprimer"},
     {Reponse::Oui, Reponse::Annuler, Reponse::Non},
     // Roles that keep this order on every desktop's button layout.
     {QMessageBox::AcceptRole, QMessageBox::AcceptRole, QMessageBox::AcceptRole},
     1},
}};

Reponse DemanderTrois(const TroisReponses& forme, QWidget* parent, const QString& titre,
                      const QString& texte) {
  QMessageBox boite(QMessageBox::Question, titre, texte, QMessageBox::NoButton, parent);
  boite.setTextFormat(Qt::PlainText);
  std::array<QPushButton*, 3> boutons{};
  for (std::size_t i = 0; i < 3; ++i)
    boutons[i] = boite.addButton(QString::fromUtf8(forme.textes[i]), forme.roles[i]);
  boite.setDefaultButton(boutons[0]);
  boite.setEscapeButton(boutons[static_cast<std::size_t>(forme.echappement)]);
  boite.exec();
  for (std::size_t i = 0; i < 3; ++i)
    if (boite.clickedButton() == boutons[i]) return forme.reponses[i];
  return forme.reponses[static_cast<std::size_t>(forme.echappement)];
}

Reponse DemanderRechargement(QWidget* parent, const QString& titre, const QString& texte) {
  QMessageBox boite(QMessageBox::Question, titre, texte, QMessageBox::NoButton, parent);
  boite.setTextFormat(Qt::PlainText);
  QPushButton* recharger = boite.addButton("Recharger", QMessageBox::AcceptRole);
  QPushButton* ignorer = boite.addButton("Ignorer", QMessageBox::RejectRole);
  boite.setDefaultButton(recharger);
  boite.setEscapeButton(ignorer);
  boite.exec();
  return boite.clickedButton() == recharger ? Reponse::Oui : Reponse::Non;
}

}  // namespace

Seams& seams() {
  static Seams lesSeams;
  return lesSeams;
}

Reponse AfficherMessage(QWidget* parent, Style style, const QString& titre, const QString& texte) {
  if (seams().message) return seams().message(Message{style, titre, texte});
  for (const TroisReponses& forme : kTroisReponses)
    if (forme.style == style) return DemanderTrois(forme, parent, titre, texte);
  if (style == Style::Rechargement) return DemanderRechargement(parent, titre, texte);

  const FormeBoite& forme = kFormes[static_cast<std::size_t>(style)];
  QMessageBox boite(forme.icone, titre, texte, forme.boutons, parent);
  boite.setTextFormat(Qt::PlainText);  // texts are shown as written, never read as markup
  boite.setDefaultButton(forme.parDefaut);
  const int choix = boite.exec();
  if (style != Style::Question) return Reponse::Ok;
  // Escape and the close button count as No, as for any unanswered question.
  return choix == QMessageBox::Yes ? Reponse::Oui : Reponse::Non;
}

std::optional<QString> DemanderFichierAOuvrir(QWidget* parent, const QString& nomInitial,
                                              const QString& filtre) {
  if (seams().ouvrir) return seams().ouvrir(nomInitial);

  QFileDialog dialogue(parent);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  dialogue.setNameFilter(filtre);
  Preparer(dialogue, nomInitial);
  return Executer(dialogue);
}

std::optional<QString> DemanderFichierAEnregistrer(QWidget* parent, const QString& nomInitial) {
  if (seams().enregistrer) return seams().enregistrer(nomInitial);

  QFileDialog dialogue(parent);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  Preparer(dialogue, nomInitial);
  return Executer(dialogue);
}

}  // namespace platform
