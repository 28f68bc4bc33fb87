#pragma once
#include <QColor>
#include <QLineEdit>
#include <string>

#include "Couleurs.h"
#include "Ecrivain.h"

// An edit bound to one text field of a record: shows the current value, writes every change of
// its text back through its writer, draws it in CoulModif while it differs from the reference and returns
// to the reference on Ctrl+Z. Owns neither value it points to.
class TMorvaneEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QColor CoulOrigine MEMBER CoulOrigine)
  Q_PROPERTY(QColor CoulModif MEMBER CoulModif)

 public:
  explicit TMorvaneEdit(QWidget* owner = nullptr);

  TexteCompact* Valeur = nullptr;  // bound current value; null while unbound
  std::string ValOrigine;         // copy of the reference text
  QColor CoulOrigine = clBlack;
  QColor CoulModif = clRed;
  Ecrivain Ecrire;  // where typing and Ctrl+Z write; the field itself when unset

  // Binds to the value and takes its present content as the reference.
  void init(TexteCompact* valeur);
  // Binds to a field's current value with its default as the reference; an empty current value
  // takes the default.
  void init(const TexteCompact* defaut, TexteCompact* courant);
  void Verifs();
  void Annuler();
  // Shows the bound value again after someone else wrote it (an undo, a reset); the text is set
  // only when it differs, so the cursor of a run of typing stays where it is.
  void Rafraichir();

 protected:
  virtual void Change();
  virtual void KeyDown(quint16& key, Qt::KeyboardModifiers shift);
  // Ctrl+Z is handled by KeyDown and never reaches QLineEdit's own undo.
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
};
