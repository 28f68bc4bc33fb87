#pragma once
#include <QUndoCommand>
#include <functional>
#include <memory>
#include <vector>

#include "Changement.h"

class AjoutsRecords;  // EcrituresFusion.h

// One step of the document: a set of values written together (a keystroke, a tick, a pick, a
// field's stock value, a reset). `annonce` tells the document's listeners after each write.
class CommandeValeurs final : public QUndoCommand {
 public:
  // `saisie`: a keystroke, merged into the step before when that is a keystroke in the same
  // field of the same run (`run`: the document counts runs, a new one when the focus moves).
  CommandeValeurs(const QString& texte, std::vector<Ecriture> ecritures, bool saisie, int run,
                  std::function<void(const Changement&)> annonce);
  ~CommandeValeurs() override;

  // Whole records the step adds too: in before its values are written, out after they are
  // written back. Before the step is pushed.
  void ajouter(std::unique_ptr<AjoutsRecords> ajouts);

  void redo() override;
  void undo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* autre) override;

  const std::vector<Ecriture>& ecritures() const { return ecritures_; }

 private:
  void ecrire(bool apres);

  std::vector<Ecriture> ecritures_;
  bool saisie_;
  bool fait_ = false;  // redone once: every later redo is one from the history
  int run_;
  std::function<void(const Changement&)> annonce_;
  std::unique_ptr<AjoutsRecords> ajouts_;
};
