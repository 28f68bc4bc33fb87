#pragma once
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Catalogue.h"
#include "Changement.h"
#include "Empreinte.h"
#include "Fusion.h"
#include "HandlingReader.h"
#include "Remises.h"
#include "ValeursRecuperation.h"

class QUndoStack;

// What a merge step did.
struct BilanFusion {
  std::size_t valeurs = 0;    // values written into records the catalogue had
  std::size_t records = 0;    // those records
  std::size_t vehicules = 0;  // vehicles added
  std::size_t groupes = 0;    // anim groups added
};

// The open document: the catalogue of every record, the file it was read from, what that file
// held on disk, and the stack of steps. Every change of a value is a step pushed on the stack
// (nothing else writes a record, except the flags padding that showing a car does), and every
// step, undo and redo announces what it changed with `modifie`. Owned by the main window; the
// stack is its child.
class Document : public QObject {
  Q_OBJECT

 public:
  explicit Document(QObject* parent = nullptr);
  ~Document() override;

  Catalogue& catalogue() { return catalogue_; }
  const Catalogue& catalogue() const { return catalogue_; }
  QUndoStack* pile() const { return pile_; }

  // The stock handling text: every value read becomes the default too. Before any open.
  void lireDefauts(std::string_view texte);
  // Reads `contenu`, the bytes of the file at `chemin`, over the stock values; the steps of the
  // file open before are dropped (they point into records the read may release).
  RapportLecture ouvrir(const std::string& chemin, std::string_view contenu);
  // A save wrote `octets` to `chemin`, which is now the open file.
  void enregistre(const std::string& chemin, std::string octets);

  bool ouvert() const { return ouvert_; }
  const std::string& chemin() const { return chemin_; }
  // The file looked like no handling file when it was opened (and was not saved since).
  bool pasHandling() const { return pasHandling_; }
  // Someone else changed the open file since it was read or written.
  bool changeSurDisque() const;
  // The bytes the open file held when it was last read or written.
  const std::string& octetsDisque() const {
    return disqueEstLu_ ? catalogue_.TexteFichier : octetsDisque_;
  }
  // The open file now holds `octets`, written by someone else and merged into the values: a
  // save no longer asks about that change. The values still differ from the file's.
  void disqueFusionne(std::string_view octets);
  // The open file's bytes as last read or written (hashed when first asked for).
  const EmpreinteFichier& empreinte() const;
  // The values as last read or written, as far as the steps since touched them.
  const ReferenceRecuperation& valeursSauvees() const { return sauvees_; }
  // A file is open and a save would write other values than were last read or written.
  bool nonEnregistre() const;

  // One value set as a step. `saisie`: a keystroke, merged with the following ones in the same
  // field. Nothing happens when the value is already that.
  // `texte` names the step ("fMass de ELSMERE").
  void ecrire(TexteCompact& champ, std::string valeur, Cellule cellule, bool saisie,
              const QString& texte);
  void ecrire(std::int32_t& champ, std::int32_t valeur, Cellule cellule, const QString& texte);
  // The run of typing on top of the stack ends: the next keystroke starts a step of its own.
  void terminerSaisie();
  // Every value of the record (with its car record for a bike, flying vehicle or boat) back to
  // its stock value, as one step named `texte`.
  template <class R>
  void reinitialiser(R& r, const QString& texte) {
    std::vector<Ecriture> ecritures;
    AjouterRemises(r, ecritures);
    appliquer(texte, std::move(ecritures));
  }
  // Every record back to its stock values, as one step.
  void reinitialiserTout();
  // Several values as one step named `texte` (nothing when none changes).
  void appliquer(const QString& texte, std::vector<Ecriture> ecritures);
  // The changes of a merge as one step named `texte`: values written into the records the
  // catalogue has, and the records it lacks added whole (nothing when nothing changes).
  // `autres`: writes of the same step made otherwise (a recovery's values of records the
  // catalogue has).
  BilanFusion fusionner(const QString& texte, const std::vector<ChangementFusion>& changements,
                        std::vector<Ecriture> autres = {});

 signals:
  // After every step, undo and redo.
  void modifie(const Changement& changement);
  // After a read of another file: every record may hold other values, or be another record.
  void fichierLu();

 private:
  void annoncer(const Changement& changement);

  Catalogue catalogue_;
  QUndoStack* pile_;
  std::string chemin_;
  bool ouvert_ = false;
  bool pasHandling_ = false;
  // The bytes on disk: the catalogue's text of the file read when the last read is what the
  // disk holds, else a copy of their own.
  bool disqueEstLu_ = false;
  std::string octetsDisque_;
  mutable std::optional<EmpreinteFichier> empreinte_;
  ReferenceRecuperation sauvees_;
  int run_ = 0;                // runs of typing, for the merge of keystrokes
};
