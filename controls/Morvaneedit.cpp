#include "Morvaneedit.h"

#include <QKeyEvent>
#include <QPalette>
#include <algorithm>

#include "Texte.h"
#include "Touches.h"

TMorvaneEdit::TMorvaneEdit(QWidget* owner) : QLineEdit(owner) {
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TMorvaneEdit::init(TexteCompact* valeur) {
  ValOrigine = *valeur;
  Valeur = valeur;
  setText(platform::VersQString(ValOrigine));
}

void TMorvaneEdit::init(const TexteCompact* defaut, TexteCompact* courant) {
  ValOrigine = *defaut;
  // Bind before the text changes: the change notification must write into the new record,
  // never into the one bound before.
  Valeur = courant;
  if (courant->empty()) *courant = *defaut;
  Verifs();
  setText(platform::VersQString(*courant));
}

void TMorvaneEdit::Change() {
  if (!Valeur) return;
  Ecrire.ecrire(*Valeur, platform::DepuisQString(text()), true);
  const QString montre = platform::VersQString(*Valeur);
  if (montre != text()) {
    // A character Windows-1252 lacks was stored as '?': show what will be saved. The nested
    // change this raises finds nothing more to fix and recolours.
    const int curseur = cursorPosition();
    setText(montre);
    setCursorPosition(std::min<int>(curseur, static_cast<int>(montre.size())));
    return;
  }
  Verifs();
}

void TMorvaneEdit::Verifs() {
  if (!Valeur) return;
  Colorer(*this, *Valeur == ValOrigine ? CoulOrigine : CoulModif, {QPalette::Text});
}

void TMorvaneEdit::Annuler() {
  if (!Valeur) return;
  Ecrire.ecrire(*Valeur, ValOrigine, false);
  setText(platform::VersQString(*Valeur));
  Verifs();
}

void TMorvaneEdit::Rafraichir() {
  if (!Valeur) return;
  const QString montre = platform::VersQString(*Valeur);
  if (montre != text()) {
    const int curseur = cursorPosition();
    setText(montre);
    setCursorPosition(std::min<int>(curseur, static_cast<int>(montre.size())));
  }
  Verifs();
}

void TMorvaneEdit::KeyDown(quint16& key, Qt::KeyboardModifiers shift) {
  if (controls::EstCtrlZ(key, shift)) Annuler();
}

void TMorvaneEdit::keyPressEvent(QKeyEvent* e) {
  controls::TraiterTouche(
      *e, [this](quint16& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); },
      [this](QKeyEvent* reste) { QLineEdit::keyPressEvent(reste); });
}

bool TMorvaneEdit::event(QEvent* e) {
  return controls::LaisserAuMenu(*e) || QLineEdit::event(e);
}
