/*
 * Binds a check box to one bit, either of one hexadecimal digit inside a text field or of an
 * integer field. Each init binds with Actif false, so the toggled signal that setChecked may raise
 * (toggled → Click → ApplyLink) writes nothing, then turns Actif on and colours the box. After
 * that, each tick by the user goes through Click and ApplyLink into the field via Ecrire, and is
 * recoloured against the default. Rafraichir shows a value written elsewhere with Actif off, and
 * Ctrl+Z calls reinit to return to the default.
 */
#include "Morvanecheckbox.h"

#include <QKeyEvent>
#include <QPalette>
#include <cctype>
#include <utility>

#include "Touches.h"

TMorvaneCheckBox::TMorvaneCheckBox(QWidget* owner) : QCheckBox(owner) {
  connect(this, &QCheckBox::toggled, this, [this] { Click(); });
}

// Worked values: '7' gives 7, and 'B' becomes 'b' (98), which gives 98 - 87 = 11.
std::int16_t TMorvaneCheckBox::hex(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::int16_t>(c - '0');
  // Only ASCII letters have a lower-case form here; every other byte keeps its own code.
  const unsigned char octet = static_cast<unsigned char>(c);
  const int minuscule = (octet >= 'A' && octet <= 'Z') ? octet - 'A' + 'a' : octet;
  return static_cast<std::int16_t>(minuscule - 87);
}

void TMorvaneCheckBox::init(std::string defaut, TexteCompact* courant, std::int32_t position,
                            std::int16_t masque) {
  ModeEntier = false;
  Actif = false;
  Texte = courant;
  Position = position;
  Masque = masque;
  // defaut.at throws std::out_of_range before anything is bound when Position lies past the
  // default text.
  EtatOrigine = (hex(defaut.at(Position)) & Masque) != 0;
  // Still inactive: the toggle this may raise must not write into the record.
  setChecked((hex(Texte->at(Position)) & Masque) != 0);
  Actif = true;
  // Verifs does nothing while Actif is false, so the colour can only be set after binding.
  Verifs();
}

void TMorvaneCheckBox::init(std::int32_t defaut, std::int32_t* courant, std::int32_t masque) {
  ModeEntier = true;
  Actif = false;
  Entier = courant;
  Masque = static_cast<std::int16_t>(masque);
  EtatOrigine = (defaut & Masque) != 0;
  setChecked((*Entier & Masque) != 0);
  Actif = true;
  Verifs();
}

void TMorvaneCheckBox::Verifs() {
  if (!Actif) return;
  const QColor& couleur = isChecked() == EtatOrigine ? CoulOrigine : CoulModif;
  Colorer(*this, couleur, {QPalette::WindowText, QPalette::ButtonText});
}

void TMorvaneCheckBox::ApplyLink() {
  if (!Actif) return;
  if (ModeEntier) {
    const std::int32_t masque = Masque;
    Ecrire.ecrire(*Entier, isChecked() ? (*Entier | masque) : (*Entier & ~masque));
  } else {
    // The edit is made on a copy, so the writer still sees the old text in the field and gets the
    // new text whole.
    std::string texte = *Texte;
    char& chiffre = texte.at(Position);
    int v = hex(chiffre);
    v = isChecked() ? (v | Masque) : (v & ~Masque);
    // Worked value: digit 'a' (10) with Masque 4 ticked gives 14, written as 87 + 14 = 'e'; digit
    // '5' with Masque 4 unticked gives 1, written as '1'.
    chiffre = static_cast<char>(v < 10 ? 48 + v : 87 + v);
    Ecrire.ecrire(*Texte, std::move(texte), false);
  }
  Verifs();
}

void TMorvaneCheckBox::reinit() {
  setChecked(EtatOrigine);
  // QCheckBox raises toggled only on a real change, so this explicit write also covers a tick that
  // was already at the default.
  ApplyLink();
}

void TMorvaneCheckBox::Rafraichir() {
  if (!Actif) return;
  const bool coche = ModeEntier ? (*Entier & Masque) != 0 : (hex(Texte->at(Position)) & Masque) != 0;
  Actif = false;  // showing is no tick: nothing is written
  setChecked(coche);
  Actif = true;
  Verifs();
}

void TMorvaneCheckBox::Click() {
  ApplyLink();
}

void TMorvaneCheckBox::KeyDown(quint16& key, Qt::KeyboardModifiers shift) {
  if (controls::EstCtrlZ(key, shift)) reinit();
}

void TMorvaneCheckBox::keyPressEvent(QKeyEvent* e) {
  controls::TraiterTouche(
      *e, [this](quint16& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); },
      [this](QKeyEvent* reste) { QCheckBox::keyPressEvent(reste); });
}

bool TMorvaneCheckBox::event(QEvent* e) {
  // The menu's undo and redo keys are refused here, so QCheckBox never claims them as a shortcut.
  return controls::LaisserAuMenu(*e) || QCheckBox::event(e);
}
