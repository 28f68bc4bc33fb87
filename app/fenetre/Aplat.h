#pragma once
#include <QColor>
#include <QWidget>

// A flat area of colour drawn behind other controls: a rectangle, or one with rounded corners.
class Aplat : public QWidget {
 public:
  Aplat(QWidget* parent, QColor fond, QColor trait, int rayon);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor fond_, trait_;
  int rayon_;
};

// A colour stored the form library's way: 0x00BBGGRR.
QColor CouleurBGR(unsigned valeur);
