// The window and its document: every bound control writes through the document, and every step
// the document makes shows on the controls, marks and lists.
#include <QApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <optional>
#include <type_traits>

#include "Champs.h"
#include "Document.h"
#include "ListeModifications.h"
#include "Morvanecheckbox.h"
#include "Morvanecombobox.h"
#include "ModeleNoms.h"
#include "Morvaneedit.h"
#include "Tables.h"
#include "Texte.h"
#include "Unit1.h"

namespace {

// Index of the member `champ` of `r` in its field list, the integer member last; -1 when `r`
// has no such member.
template <class R>
int ColonneDe(const R& r, const void* champ) {
  int colonne = 0;
  for (const bivar<std::string>* c : r.textes()) {
    if (&c->valeur == champ) return colonne;
    ++colonne;
  }
  if (const bivar<std::int32_t>* entier = EntierDe(r))
    if (&entier->valeur == champ) return colonne;
  return -1;
}

template <class R>
const char* NomDeColonne(int colonne) {
  const auto noms = NomsDe<R>();
  return static_cast<std::size_t>(colonne) < noms.size() ? noms[static_cast<std::size_t>(colonne)]
                                                         : ListeChamps<R>::nomEntier;
}

}  // namespace

void TForm1::BrancherEcritures() {
  const auto rassembler = [this](auto& liste) {
    using Controle = typename std::remove_reference_t<decltype(liste)>::value_type;
    const auto trouves = findChildren<Controle>();
    liste.assign(trouves.begin(), trouves.end());
  };
  rassembler(edits_);
  rassembler(cases_);
  rassembler(listes_);
  Ecrivain ecrivain;
  // A control showing a value writes it back as it binds: no step, so no name for one.
  ecrivain.texte = [this](TexteCompact& champ, std::string valeur, bool saisie) {
    if (champ == valeur) return;
    const auto [cellule, texte] = CelluleDe(&champ);
    document_->ecrire(champ, std::move(valeur), cellule, saisie, texte);
  };
  ecrivain.entier = [this](std::int32_t& champ, std::int32_t valeur) {
    if (champ == valeur) return;
    const auto [cellule, texte] = CelluleDe(&champ);
    document_->ecrire(champ, valeur, cellule, texte);
  };
  for (TMorvaneEdit* e : edits_) e->Ecrire = ecrivain;
  for (TMorvaneCheckBox* c : cases_) c->Ecrire = ecrivain;
  for (TMorvaneComboBox* c : listes_) c->Ecrire = ecrivain;
  // The caption's mark: after every step, undo and redo, and after a save or an open.
  minuterieTitre_ = new QTimer(this);
  minuterieTitre_->setSingleShot(true);
  minuterieTitre_->setInterval(50);
  connect(minuterieTitre_, &QTimer::timeout, this, &TForm1::MarquerTitre);
  connect(document_->pile(), &QUndoStack::indexChanged, minuterieTitre_,
          qOverload<>(&QTimer::start));
  connect(document_->pile(), &QUndoStack::cleanChanged, minuterieTitre_,
          qOverload<>(&QTimer::start));
  // A run of typing ends when the focus moves: the next keystroke is a step of its own.
  connect(qApp, &QApplication::focusChanged, document_, &Document::terminerSaisie);
}

std::pair<Cellule, QString> TForm1::CelluleDe(const void* champ) const {
  const auto chercher = [champ]<class R>(const R* r, const QString& nom)
      -> std::optional<std::pair<Cellule, QString>> {
    if (!r) return std::nullopt;
    const int colonne = ColonneDe(*r, champ);
    if (colonne < 0) return std::nullopt;
    return std::pair{Cellule{r, colonne},
                     QString::fromUtf8(NomDeColonne<R>(colonne)) + QString::fromUtf8(" de ") + nom};
  };
  const QString vehicule = EditID->text();
  if (auto trouve = chercher(selection_.caisse, vehicule)) return *trouve;
  if (const MorvaneStruct* propre = selection_.courante().propre) {
    const auto special = SelonEnregistrement(
        SortesVehicule().at(static_cast<std::size_t>(selection_.sorte)).enregistrement,
        [&]<class R>(std::type_identity<R>) {
          return chercher(static_cast<const R*>(propre), vehicule);
        });
    if (special) return *special;
  }
  const QListWidgetItem* item = ListGroups->currentItem();
  if (auto trouve = chercher(selection_.groupe, item ? item->text() : QString())) return *trouve;
  return {Cellule{}, QString()};
}

bool TForm1::EstMontre(const MorvaneStruct* r) const {
  if (!r) return false;
  // The anim group counts only while its page is the one shown.
  return r == selection_.caisse || r == selection_.courante().propre ||
         (r == selection_.groupe && PageControl1->currentWidget() == TabSheetAnimGroup);
}

void TForm1::DocumentModifie(const Changement& changement) {
  // First: the lists read the maps in place, and a record gone must not stay bound.
  if (changement.records) SuivreRecords();
  // An undo or a redo brings up where it happened, so the user sees what came back; a record
  // already shown needs only its page and field.
  if (changement.historique && !changement.tout && !changement.cellules.empty())
    if (const auto m = Localiser(document_->catalogue(), changement.cellules.front())) {
      if (EstMontre(changement.cellules.front().enregistrement))
        MontrerChamp(m->page, m->controle);
      else
        MontrerModification(*m);
    }
  const auto montre = [&](const void* champ) {
    if (changement.tout) return true;
    for (const void* c : changement.champs)
      if (c == champ) return true;
    return false;
  };
  // Showing pads the flags of the car on display; so does showing them again.
  if (changement.tout && selection_.caisse) {
    NormaliserFlags(selection_.caisse->mFlags.valeur);
    NormaliserFlags(selection_.caisse->hFlags.valeur);
  }
  for (TMorvaneEdit* e : edits_)
    if (e->Valeur && montre(e->Valeur)) e->Rafraichir();
  for (TMorvaneCheckBox* c : cases_)
    if (c->Actif && montre(c->ModeEntier ? static_cast<const void*>(c->Entier) : c->Texte))
      c->Rafraichir();
  for (TMorvaneComboBox* c : listes_)
    if (c->Valeur && montre(c->Valeur)) c->Rafraichir();
  const bool seulementMontres =
      !changement.tout &&
      std::all_of(changement.cellules.begin(), changement.cellules.end(),
                  [this](const Cellule& c) { return EstMontre(c.enregistrement); });
  if (seulementMontres)
    MarquerCourant();
  else
    MarquerTout();
}

void TForm1::SuivreRecords() {
  Catalogue& catalogue = document_->catalogue();
  const SorteVehicule& sorte = SortesVehicule().at(static_cast<std::size_t>(selection_.sorte));
  const MorvaneStruct* montre = selection_.courante().propre;
  const std::string nom = platform::DepuisQString(EditID->text());
  if (montre && sorte.trouver(catalogue, nom).propre == montre) {
    NomsVehicules->remplacer(sorte.lister(catalogue));
    for (int i = 0; i < NomsVehicules->rowCount(); ++i)
      if (NomsVehicules->nom(i) == nom) {
        ListBox1->setCurrentIndex(NomsVehicules->index(i));
        break;
      }
  } else {
    // Gone (or never shown): the kind's list as a click in the tree shows it.
    TreeView1Change(TreeView1->topLevelItem(selection_.sorte));
  }
  RemplirGroupes();
  if (!selection_.groupe) return;
  for (const auto& [numero, groupe] : catalogue.AnimGroups)
    if (groupe == selection_.groupe) {
      for (int i = 0; i < ListGroups->count(); ++i)
        if (NumeroGroupe(*ListGroups->item(i)) == numero) {
          const QSignalBlocker bloque(ListGroups);
          ListGroups->setCurrentRow(i);
        }
      return;
    }
  // The group on display went out: the first one takes its place.
  selection_.groupe = nullptr;
  {
    const QSignalBlocker bloque(ListGroups);
    ListGroups->setCurrentRow(0);
  }
  ListGroupsClick();
}

void TForm1::RemplirGroupes() {
  const QSignalBlocker bloque(ListGroups);
  const int libelles = static_cast<int>(LabelsAnimGroup.size());
  while (ListGroups->count() > libelles) delete ListGroups->takeItem(ListGroups->count() - 1);
  for (const auto& [numero, groupe] : document_->catalogue().AnimGroups)
    if (!LabelsAnimGroup.count(numero)) ListGroups->addItem(QString::number(numero));
}

std::optional<std::int32_t> TForm1::NumeroGroupe(const QListWidgetItem& item) const {
  const auto libelle = LabelsInverses.find(platform::DepuisQString(item.text()));
  if (libelle != LabelsInverses.end()) return libelle->second;
  bool nombre = false;
  const int numero = item.text().toInt(&nombre);
  if (!nombre) return std::nullopt;
  return numero;
}
