#pragma once
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>
#include <initializer_list>

// The two colours every bound control is given. clBlack, the colour of an unchanged value, is the
// text colour of a light desktop: it is drawn in the desktop's own text colour (see Colorer), so
// a dark desktop shows its light text. clRed is a red light enough to read on a dark grey and
// dark enough to read on white (about 3.5:1 on both: no single red reaches 4.5:1 on both).
inline const QColor clBlack{0, 0, 0};
inline const QColor clRed{255, 60, 60};

// The colour of that role the widget would have without a colour of its own: its parent's, or
// the application's for a window.
inline QColor CouleurHeritee(const QWidget& w, QPalette::ColorGroup groupe,
                             QPalette::ColorRole role) {
  const QWidget* parent = w.isWindow() ? nullptr : w.parentWidget();
  return (parent ? parent->palette() : QApplication::palette(&w)).color(groupe, role);
}

// Draws the widget's text in `couleur` for the given roles; clBlack means the inherited text
// colour. setPalette resolves the palette and sends change events even when nothing changes,
// and every binding of a vehicle recolours about a hundred controls, so nothing is set when the
// colours are already there.
inline void Colorer(QWidget& w, const QColor& couleur,
                    std::initializer_list<QPalette::ColorRole> roles) {
  QPalette pal = w.palette();
  bool change = false;
  for (QPalette::ColorRole role : roles)
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      const QColor voulue = couleur == clBlack ? CouleurHeritee(w, g, role) : couleur;
      if (pal.color(g, role) != voulue) {
        pal.setColor(g, role, voulue);
        change = true;
      }
    }
  if (change) w.setPalette(pal);
}
