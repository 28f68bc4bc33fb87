#pragma once
#include <QObject>

class QWidget;

// Timings seen from outside the process (scripts/bench), switched on by the environment
// variable QUINTREL_MESURE; without it nothing is installed and nothing changes.
//   QUINTREL_MESURE=premier-rendu  after the window's first paint has been drawn and handed to
//                                  the display, prints "rendu NS" and ends the process at once
//   QUINTREL_MESURE=rendus         prints "rendu NS" after every paint of the window, and runs on
// Before its first "rendu" line, each mode prints "montre NS" once, when the display has mapped
// the window and told Qt it is exposed (the window is on screen, not yet drawn).
// NS is CLOCK_MONOTONIC in nanoseconds, the clock a benchmark script reads too. The line is
// printed from a zero timer queued by the paint, so it comes after the whole repaint (every
// widget painted, the picture flushed), not after the first widget's paint.
void InstallerMesureRendu(QWidget& fenetre);

class MesureRendu : public QObject {
 public:
  MesureRendu(QWidget& fenetre, bool premierSeulement);
  bool eventFilter(QObject* objet, QEvent* evenement) override;

 private:
  void signaler();

  QWidget& fenetre_;
  bool premierSeulement_;
  bool enAttente_ = false;
  bool montre_ = false;
};
