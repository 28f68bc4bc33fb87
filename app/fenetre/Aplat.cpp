/*
 * Paints a filled rectangle, rounded when `rayon` is positive, under other controls while letting
 * mouse events through, and decodes colours kept in BGR order.
 */
#include "Aplat.h"

#include <QPainter>

Aplat::Aplat(QWidget* parent, QColor fond, QColor trait, int rayon)
    : QWidget(parent), fond_(fond), trait_(trait), rayon_(rayon) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Aplat::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, rayon_ > 0);
  p.setPen(trait_);
  p.setBrush(fond_);
  // The half-pixel inset puts the one-pixel outline on pixel centres, inside the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (rayon_ > 0)
    p.drawRoundedRect(r, rayon_, rayon_);
  else
    p.drawRect(r);
}

QColor CouleurBGR(unsigned valeur) {
  // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(valeur & 0xFF, (valeur >> 8) & 0xFF, (valeur >> 16) & 0xFF);
}
