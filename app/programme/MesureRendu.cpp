/*
 * Prints monotonic timestamps when the window is first exposed and after its repaints, for an
 * outside script, but only when an environment variable asks for it.
 */
#include "MesureRendu.h"

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

void InstallerMesureRendu(QWidget& fenetre) {
  const char* mode = std::getenv("QUINTREL_MESURE");
  if (!mode) return;
  const bool premier = std::strcmp(mode, "premier-rendu") == 0;
  // Any other value of the variable installs nothing.
  if (!premier && std::strcmp(mode, "rendus") != 0) return;
  // Owned by the application; it watches every widget, as a child's paint is not the window's.
  qApp->installEventFilter(new MesureRendu(fenetre, premier));
}

MesureRendu::MesureRendu(QWidget& fenetre, bool premierSeulement)
    : QObject(qApp), fenetre_(fenetre), premierSeulement_(premierSeulement) {}

namespace {

void Imprimer(const char* quoi) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  // Seconds times 10^9 plus nanoseconds, as one integer.
  std::printf("%s %lld\n", quoi, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(stdout);
}

}  // namespace

bool MesureRendu::eventFilter(QObject* objet, QEvent* evenement) {
  if (!montre_ && evenement->type() == QEvent::Expose && objet == fenetre_.windowHandle() &&
      fenetre_.windowHandle()->isExposed()) {
    montre_ = true;
    Imprimer("montre");
  }
  // enAttente_ folds the paints of every widget in one repaint into a single queued timer.
  if (evenement->type() == QEvent::Paint && !enAttente_ && objet->isWidgetType() &&
      static_cast<QWidget*>(objet)->window() == &fenetre_) {
    enAttente_ = true;
    QTimer::singleShot(0, this, &MesureRendu::signaler);
  }
  return false;
}

void MesureRendu::signaler() {
  // Cleared first, so a paint after this queues a new line.
  enAttente_ = false;
  Imprimer("rendu");
  // The process's end is no part of what a person waits for.
  if (premierSeulement_) ::_exit(0);
}
