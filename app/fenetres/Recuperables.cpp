/*
 * Lists the recovery files kept in the recovery folder, one row each with the file it keeps
 * changes of, when it was saved, how many values it holds and its state, and lets one be opened or
 * several be deleted. `actualiser` reads them into `gardees_` and rebuilds the list in the same
 * order, so list item i stands for `gardees_[i]`; `choisies` relies on this. Each action reads the
 * selection through `choisies`, acts on those entries, and then calls `actualiser` again, which
 * replaces `gardees_` and drops any pointers taken from it.
 */
#include "Recuperables.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Dialogues.h"

namespace {

// Column indices in the order of the header labels set in the constructor.
enum Colonne { ColFichier, ColDate, ColValeurs, ColEtat };

// Turns bytes into text with the file-name encoding QFile uses.
QString Nom(const std::string& octets) {
  return QFile::decodeName(octets.c_str());
}

// The first check that holds wins, so a file in use shows that even if it is also unreadable;
// empty when no check holds.
QString Etat(const RecuperationGardee& g) {
  if (g.enUsage) return QString::fromUtf8("en cours d'utilisation");
  if (!g.contenu) return QString::fromUtf8("illisible");
  if (!g.fichierExiste) return QString::fromUtf8("fichier introuvable");
  if (g.aPart) return QString::fromUtf8("mis de côté");
  return {};
}

// What the list and the question call it: the file it keeps changes of, else its own name.
QString Designation(const RecuperationGardee& g) {
  // An unreadable file has no content to name the file it keeps changes of, so its own file name
  // is shown instead.
  return g.contenu ? Nom(g.contenu->fichier) : Nom(g.chemin.filename().string());
}

}  // namespace

FenetreRecuperables::FenetreRecuperables(std::function<void(const std::string&)> ouvrir,
                                         QWidget* parent)
    : QDialog(parent),
      ouvrir_(std::move(ouvrir)),
      liste_(new QTreeWidget(this)),
      aucune_(new QLabel(QString::fromUtf8("Aucune modification récupérable."), this)) {
  setObjectName("FormRecuperables");
  setModal(false);
  setWindowTitle(QString::fromUtf8("Modifications récupérables"));
  liste_->setObjectName("ListeRecuperables");
  liste_->setRootIsDecorated(false);
  liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  liste_->setHeaderLabels({QString::fromUtf8("Fichier"), QString::fromUtf8("Enregistrées le"),
                           QString::fromUtf8("Valeurs"), QString::fromUtf8("État")});
  // The file column takes the spare width; the other three keep only the width their contents
  // need.
  liste_->header()->setSectionResizeMode(ColFichier, QHeaderView::Stretch);
  liste_->header()->setStretchLastSection(false);
  for (int c : {ColDate, ColValeurs, ColEtat})
    liste_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  aucune_->setObjectName("AucuneRecuperable");

  auto* boutons = new QDialogButtonBox(this);
  boutonOuvrir_ = boutons->addButton(QString::fromUtf8("&Ouvrir"), QDialogButtonBox::ActionRole);
  boutonOuvrir_->setObjectName("BoutonOuvrir");
  boutonSupprimer_ =
      boutons->addButton(QString::fromUtf8("&Supprimer"), QDialogButtonBox::DestructiveRole);
  boutonSupprimer_->setObjectName("BoutonSupprimer");
  QPushButton* fermer =
      boutons->addButton(QString::fromUtf8("&Fermer"), QDialogButtonBox::RejectRole);
  fermer->setObjectName("BoutonFermer");
  connect(boutonOuvrir_, &QPushButton::clicked, this, &FenetreRecuperables::ouvrirChoisie);
  connect(boutonSupprimer_, &QPushButton::clicked, this, &FenetreRecuperables::supprimerChoisies);
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);
  // Keeps the buttons' enabled state in step with the selection.
  connect(liste_, &QTreeWidget::itemSelectionChanged, this, &FenetreRecuperables::choixChange);
  connect(liste_, &QTreeWidget::itemDoubleClicked, this, &FenetreRecuperables::ouvrirChoisie);

  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(liste_);
  disposition->addWidget(aucune_);
  disposition->addWidget(boutons);
  resize(640, 300);
  // Must come after the buttons are made, because `choixChange` enables or disables them.
  actualiser();
}

// Reads the folder again each time the dialog is shown, since files may have been added or removed
// while it was hidden.
void FenetreRecuperables::showEvent(QShowEvent* e) {
  actualiser();
  QDialog::showEvent(e);
}

void FenetreRecuperables::actualiser() {
  // Clearing the list right after replacing `gardees_` keeps item indices equal to vector indices.
  gardees_ = RecuperationsGardees(DossierRecuperation());
  liste_->clear();
  for (const RecuperationGardee& g : gardees_) {
    // `g.date` counts seconds since the epoch.
    const QDateTime quand = QDateTime::fromSecsSinceEpoch(g.date);
    auto* ligne = new QTreeWidgetItem(
        liste_, {Designation(g), quand.toString("dd/MM/yyyy HH:mm"),
                 g.contenu ? QString::number(g.contenu->valeurs.size()) : QString(), Etat(g)});
    ligne->setTextAlignment(ColValeurs, Qt::AlignRight | Qt::AlignVCenter);
    ligne->setToolTip(ColFichier, Nom(g.chemin.string()));
    // Another program's own: shown, greyed, never chosen.
    if (g.enUsage) ligne->setFlags(ligne->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  }
  // Either the list or the "none" label is shown, never both.
  liste_->setVisible(!gardees_.empty());
  aucune_->setVisible(gardees_.empty());
  choixChange();
}

// The pointers stay valid only until the next `actualiser`.
std::vector<const RecuperationGardee*> FenetreRecuperables::choisies() const {
  std::vector<const RecuperationGardee*> choix;
  for (int i = 0; i < liste_->topLevelItemCount(); ++i)
    if (liste_->topLevelItem(i)->isSelected())
      choix.push_back(&gardees_[static_cast<std::size_t>(i)]);
  return choix;
}

void FenetreRecuperables::choixChange() {
  const auto choix = choisies();
  // Opening needs exactly one readable entry whose file exists and that no other program is using;
  // deleting needs any selection.
  boutonOuvrir_->setEnabled(choix.size() == 1 && choix[0]->contenu && choix[0]->fichierExiste &&
                            !choix[0]->enUsage);
  boutonSupprimer_->setEnabled(!choix.empty());
}

void FenetreRecuperables::ouvrirChoisie() {
  const auto choix = choisies();
  // The checks are repeated because a double-click reaches here without going through the button's
  // enabled state.
  if (choix.size() != 1 || !choix[0]->contenu || !choix[0]->fichierExiste || choix[0]->enUsage)
    return;
  // A file set aside because its file was gone is offered again now that it is back.
  ReprendreRecuperation(choix[0]->chemin);
  // Copied so the path no longer depends on `gardees_`, which the following `actualiser` replaces.
  const std::string fichier = choix[0]->contenu->fichier;
  ouvrir_(fichier);
  actualiser();
}

void FenetreRecuperables::supprimerChoisies() {
  const auto choix = choisies();
  if (choix.empty()) return;
  const QString question =
      choix.size() == 1 ? QString::fromUtf8(
                              "Supprimer les modifications récupérables de « %1 » ?\nElles "
                              "seront perdues.")
                              .arg(Designation(*choix[0]))
                        : QString::fromUtf8(
                              "Supprimer ces %1 fichiers de modifications récupérables ?\nLes "
                              "modifications qu'ils gardent seront perdues.")
                              .arg(choix.size());
  // Nothing is deleted unless the answer is yes.
  if (platform::AfficherMessage(this, platform::Style::Question, "Quintrel", question) !=
      platform::Reponse::Oui)
    return;
  QStringList refusees;
  // A failed deletion does not stop the rest; the failures are gathered and reported together.
  for (const RecuperationGardee* g : choix)
    if (!SupprimerRecuperationLibre(g->chemin)) refusees << Designation(*g);
  if (!refusees.isEmpty())
    platform::AfficherMessage(
        this, platform::Style::Erreur, "Erreur",
        QString::fromUtf8("Ces modifications récupérables n'ont pas pu être supprimées (un "
                          "Quintrel ouvert les garde, ou le dossier le refuse) :\n") +
            refusees.join("\n"));
  // Refreshes even after partial failure, so the list shows what remains.
  actualiser();
}
