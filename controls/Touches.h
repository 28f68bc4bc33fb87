#pragma once
#include <QKeyEvent>
#include <QtGlobal>

namespace controls {

// Key code handed to KeyDown: letters and digits keep their ASCII upper-case code (Qt::Key_Z is
// 90), keys Qt numbers above 16 bits have no such code and give 0.
inline quint16 CodeTouche(const QKeyEvent& e) {
  const int key = e.key();
  return (key >= 0 && key <= 0xFFFF) ? static_cast<quint16>(key) : 0;
}

// Ctrl+Z in any control returns its field to the default; other modifiers do not matter.
inline bool EstCtrlZ(quint16 key, Qt::KeyboardModifiers shift) {
  return key == Qt::Key_Z && shift.testFlag(Qt::ControlModifier);
}

// The document's undo and redo keys (Alt+Backspace; Ctrl+Y, Alt+Shift+Backspace) belong to the
// window's Edition menu: a control never runs its own undo on them.
inline bool EstToucheHistorique(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers() & ~Qt::KeypadModifier;
  if (e.key() == Qt::Key_Backspace)
    return m == Qt::AltModifier || m == (Qt::AltModifier | Qt::ShiftModifier);
  return e.key() == Qt::Key_Y && m == Qt::ControlModifier;
}

// A control's event(): true when it is the shortcut check of an undo or redo key, which is then
// left to the window's menu (the widget would otherwise claim it for its own undo).
inline bool LaisserAuMenu(QEvent& e) {
  if (e.type() != QEvent::ShortcutOverride ||
      !EstToucheHistorique(static_cast<const QKeyEvent&>(e)))
    return false;
  e.ignore();
  return true;
}

// The key handling the three bound controls share: KeyDown sees every key first; Ctrl+Z is ours
// alone and never reaches the widget's own handling (its undo), every other key then does, but
// for the undo and redo keys of the menu, which reach a control only when the menu's item is
// disabled and then do nothing.
template <class KeyDown, class Widget>
void TraiterTouche(QKeyEvent& e, KeyDown&& keyDown, Widget&& widget) {
  if (EstToucheHistorique(e)) {
    e.ignore();
    return;
  }
  quint16 key = CodeTouche(e);
  keyDown(key, e.modifiers());
  if (EstCtrlZ(CodeTouche(e), e.modifiers())) {
    e.accept();
    return;
  }
  widget(&e);
}

}  // namespace controls
