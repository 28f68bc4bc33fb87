/*
 * Provides an undoable step that writes a list of values to their after or before side, optionally
 * adding records and taking them out again. After each write it tells a callback what changed
 * through a Changement. All typing steps share one id, so QUndoStack offers to merge them. A merge
 * succeeds only between steps of the same run that each write the same single field. A merged run
 * that ends on its starting value becomes obsolete.
 */
#include "Commandes.h"

#include <utility>

#include "EcrituresFusion.h"

namespace {

// Every typing step shares this id; mergeWith tells fields apart.
constexpr int kIdSaisie = 1;

}  // namespace

CommandeValeurs::CommandeValeurs(const QString& texte, std::vector<Ecriture> ecritures,
                                 bool saisie, int run,
                                 std::function<void(const Changement&)> annonce)
    : QUndoCommand(texte),
      ecritures_(std::move(ecritures)),
      saisie_(saisie),
      run_(run),
      annonce_(std::move(annonce)) {}

CommandeValeurs::~CommandeValeurs() = default;

void CommandeValeurs::ajouter(std::unique_ptr<AjoutsRecords> ajouts) {
  ajouts_ = std::move(ajouts);
}

void CommandeValeurs::redo() {
  ecrire(true);
  fait_ = true;
}

void CommandeValeurs::undo() {
  ecrire(false);
}

void CommandeValeurs::ecrire(bool apres) {
  Changement changement;
  // The first redo, done when the step is pushed, is a new step; any undo, or any later redo,
  // comes from the history.
  changement.historique = !apres || fait_;
  changement.ecritures = &ecritures_;
  changement.fait = apres;
  changement.cellules.reserve(ecritures_.size());
  changement.champs.reserve(ecritures_.size());
  // Records go in before the writes on redo and come out after them on undo, so every write lands
  // in a record that is present.
  if (ajouts_ && apres) ajouts_->inserer();
  for (const Ecriture& e : ecritures_) {
    if (e.texte)
      *e.texte = apres ? e.texteApres : e.texteAvant;
    else
      *e.entier = apres ? e.entierApres : e.entierAvant;
    changement.champs.push_back(e.champ());
    changement.cellules.push_back(e.cellule);
  }
  if (ajouts_) {
    if (!apres) ajouts_->retirer();
    changement.records = true;
    // A record that went out is only a cell no one finds in the catalogue any more.
    for (const Cellule& c : ajouts_->cellules()) {
      changement.cellules.push_back(c);
      changement.champs.push_back(nullptr);
    }
  }
  if (annonce_) annonce_(changement);
}

int CommandeValeurs::id() const {
  // -1 keeps QUndoStack from ever merging steps other than typing.
  return saisie_ ? kIdSaisie : -1;
}

bool CommandeValeurs::mergeWith(const QUndoCommand* autre) {
  // QUndoStack calls mergeWith only when both ids match, and only typing steps return kIdSaisie.
  const auto* suite = static_cast<const CommandeValeurs*>(autre);
  if (!saisie_ || !suite->saisie_ || run_ != suite->run_ || ecritures_.size() != 1 || suite->ecritures_.size() != 1 ||
      ecritures_.front().champ() != suite->ecritures_.front().champ())
    return false;
  Ecriture& e = ecritures_.front();
  // texteAvant is kept from the first step. Typing "a", then "ab", then "abc" gives one step from
  // the value before "a" to "abc".
  e.texteApres = suite->ecritures_.front().texteApres;
  e.entierApres = suite->ecritures_.front().entierApres;
  // Typed and taken back: the run changed nothing and leaves no step.
  setObsolete(e.neutre());
  return true;
}
