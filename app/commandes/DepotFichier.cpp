#include "DepotFichier.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "Unit1.h"

namespace {

// The one local file a drag carries, or an empty string.
QString FichierUnique(const QMimeData* donnees) {
  if (!donnees || !donnees->hasUrls()) return {};
  const QList<QUrl> urls = donnees->urls();
  return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

}  // namespace

DepotFichier::DepotFichier(TForm1& fenetre) : fenetre_(fenetre) {
  fenetre_.setAcceptDrops(true);
  // On the application, not the window: a line edit under the cursor takes text drops itself
  // and would paste the file's name into the field.
  qApp->installEventFilter(this);
}

bool DepotFichier::eventFilter(QObject* objet, QEvent* evenement) {
  const QEvent::Type type = evenement->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  const auto* widget = qobject_cast<QWidget*>(objet);
  if (!widget || widget->window() != &fenetre_) return false;
  auto* depot = static_cast<QDropEvent*>(evenement);
  const QString fichier = FichierUnique(depot->mimeData());
  if (fichier.isEmpty()) return false;
  depot->acceptProposedAction();
  if (type == QEvent::Drop) fenetre_.OuvrirAutreFichier(QFile::encodeName(fichier).toStdString());
  return true;
}
