/*
 * Wraps each event delivery, so an exception thrown by a handler becomes an error box over the
 * active window, and that event counts as not handled.
 */
#include "Application.h"

#include <exception>

#include "Dialogues.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

QString Application::titre() {
  return QStringLiteral("Quintrel v" QUINTREL_VERSION);
}

bool Application::notify(QObject* destinataire, QEvent* evenement) {
  try {
    return QApplication::notify(destinataire, evenement);
  } catch (const std::exception& e) {
    platform::AfficherMessage(activeWindow(), platform::Style::Erreur, titre(),
                              QString::fromLocal8Bit(e.what()));
  } catch (...) {
    // Any other thrown value carries no text, so the box shows the title only.
    platform::AfficherMessage(activeWindow(), platform::Style::Erreur, titre(),
                              QString());
  }
  return false;
}
