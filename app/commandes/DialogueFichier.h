#pragma once
#include <QObject>
#include <QString>
#include <QWidget>
#include <optional>

#include "Dialogues.h"

// A file dialog the window keeps, as the form library keeps one as a component: the window
// finds it by its name and it holds the dialog's settings; the dialog itself exists only while
// Execute shows it (through platform/, so tests answer it).
class DialogueFichier : public QObject {
  Q_OBJECT

 public:
  enum class Sorte { Ouvrir, Enregistrer };
  DialogueFichier(QWidget* fenetre, const char* nom, Sorte sorte, QString filtre = {})
      : QObject(fenetre), fenetre_(fenetre), sorte_(sorte), filtre_(std::move(filtre)) {
    setObjectName(nom);
  }
  const QString& filtre() const { return filtre_; }

  // The name chosen, or nullopt when cancelled; the dialog opens preset to `nomInitial`.
  std::optional<QString> Execute(const QString& nomInitial) const {
    return sorte_ == Sorte::Ouvrir ? platform::DemanderFichierAOuvrir(fenetre_, nomInitial, filtre_)
                                   : platform::DemanderFichierAEnregistrer(fenetre_, nomInitial);
  }

 private:
  QWidget* fenetre_;
  Sorte sorte_;
  QString filtre_;
};
