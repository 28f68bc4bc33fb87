#include "Morvanecombobox.h"

#include <QKeyEvent>
#include <QPalette>
#include <QWheelEvent>

#include "Touches.h"

TMorvaneComboBox::TMorvaneComboBox(QWidget* owner) : QComboBox(owner) {
  setEditable(false);
  // A pointer passing over the box while the page scrolls must not change the record: the wheel
  // picks only once the box has the focus, which the wheel itself does not give.
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::activated, this, [this] { Select(); });
}

int TMorvaneComboBox::correspInv(std::int32_t nombre) const {
  if (!Corresp) return -1;
  for (int i = 0; i < count(); ++i)
    if (Corresp[i] == nombre) return i;
  return -1;
}

void TMorvaneComboBox::init(std::int32_t defaut, std::int32_t* courant, const std::int32_t* table) {
  Corresp = table;
  ValOrigine = defaut;
  Valeur = courant;
  setCurrentIndex(correspInv(*Valeur));
  Verifs();
}

void TMorvaneComboBox::Verifs() {
  if (!Valeur) return;
  const QColor& couleur = *Valeur == ValOrigine ? CoulOrigine : CoulModif;
  Colorer(*this, couleur, {QPalette::Text, QPalette::ButtonText});
}

void TMorvaneComboBox::reinit() {
  if (!Valeur) return;
  Ecrire.ecrire(*Valeur, ValOrigine);
  setCurrentIndex(correspInv(*Valeur));
  Verifs();
}

void TMorvaneComboBox::Rafraichir() {
  if (!Valeur) return;
  setCurrentIndex(correspInv(*Valeur));
  Verifs();
}

void TMorvaneComboBox::Select() {
  if (!Valeur) return;
  if (currentIndex() != -1 && Corresp) Ecrire.ecrire(*Valeur, Corresp[currentIndex()]);
  Verifs();
}

void TMorvaneComboBox::KeyDown(quint16& key, Qt::KeyboardModifiers shift) {
  if (controls::EstCtrlZ(key, shift)) reinit();
}

void TMorvaneComboBox::keyPressEvent(QKeyEvent* e) {
  controls::TraiterTouche(
      *e, [this](quint16& key, Qt::KeyboardModifiers shift) { KeyDown(key, shift); },
      [this](QKeyEvent* reste) { QComboBox::keyPressEvent(reste); });
}

void TMorvaneComboBox::wheelEvent(QWheelEvent* e) {
  if (!hasFocus()) {
    e->ignore();  // to the parent, as if the box were not there
    return;
  }
  QComboBox::wheelEvent(e);
}

bool TMorvaneComboBox::event(QEvent* e) {
  return controls::LaisserAuMenu(*e) || QComboBox::event(e);
}
