#pragma once
#include <QObject>
#include <filesystem>
#include <string>

#include "EcrivainDiffere.h"
#include "Recuperation.h"
#include "ValeursRecuperation.h"

class Document;
class QTimer;

// Keeps the document's unsaved changes in a recovery file of its own (Recuperation.h), brought
// up to date a moment after every step: a burst of typing is written once, at most
// kDelaiMs after its first keystroke, on a thread of its own so typing never waits for the
// disk. The file is locked while this object lives and removed when nothing is left unsaved
// (a save, an undo back to the saved values), when the document is closed by the person, and
// when another file is read. A program that ends without a close leaves it, to be offered back.
class SuiviRecuperation : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDelaiMs = 500;

  SuiviRecuperation(Document& document, QObject* parent = nullptr);
  ~SuiviRecuperation() override;

  // After a save (to any path): what was written is what the next changes are compared with.
  void enregistre();
  // The person closed the document: its changes were saved or let go on purpose.
  void fermer();
  // Does now what the timer would do a moment later: the changed values handed to the writer
  // thread, without waiting for the disk.
  void deposer();
  // Waits until what was handed to the writer thread is on disk.
  void attendre();
  // deposer(), then attendre().
  void ecrireMaintenant();
  // This document's recovery file (it may not exist yet).
  const std::filesystem::path& fichier() const { return fichier_; }

 private:
  void fichierLu();
  void retirer();

  Document& document_;
  QTimer* minuterie_;
  std::string chemin_;  // the open file's absolute path
  std::filesystem::path fichier_;
  VerrouRecuperation verrou_;
  EcrivainDiffere ecrivain_;
};
