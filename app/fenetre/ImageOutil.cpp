/*
 * Loads the eight tool pictures from the resources on demand and shows them on clickable labels.
 * Each label switches to the picture after its normal one while pressed. It calls `Click` on a
 * left release inside its bounds, then restores its normal picture, so the pressed look lasts
 * through the command.
 */
#include "ImageOutil.h"

#include <QFile>
#include <QMouseEvent>
#include <stdexcept>
#include <string>

namespace {

QString CheminImage(int index) {
  return QStringLiteral(":/imagelist/%1.png").arg(index);
}

}  // namespace

ListeImages::ListeImages(QObject* parent) : QObject(parent) {
  setObjectName("ImageList1");
  // All Count resource paths are checked up front, so a missing picture throws at startup rather
  // than at first display.
  for (int i = 0; i < Count; ++i)
    if (!QFile::exists(CheminImage(i)))
      throw std::runtime_error("image d'outil manquante : " + std::to_string(i));
}

const QPixmap& ListeImages::image(int index) const {
  // at() throws for an index outside 0 to Count-1, and a picture is decoded only the first time it
  // is requested.
  QPixmap& image = images_.at(index);
  if (image.isNull() && !image.load(CheminImage(index)))
    throw std::runtime_error("image d'outil illisible : " + std::to_string(index));
  return image;
}

ImageOutil::ImageOutil(QWidget* parent, const ListeImages& liste, int normale)
    : QLabel(parent), liste_(liste), normale_(normale) {
  setScaledContents(true);
  setPixmap(liste_.image(normale_));
}

void ImageOutil::MouseDown() {
  enfoncee_ = true;
  setPixmap(liste_.image(normale_ + 1));
  // An immediate repaint shows the pressed picture before a command that may block.
  repaint();
}

void ImageOutil::MouseUp() {
  enfoncee_ = false;
  setPixmap(liste_.image(normale_));
  repaint();
}

void ImageOutil::mousePressEvent(QMouseEvent* e) {
  MouseDown();
  e->accept();
}

void ImageOutil::mouseReleaseEvent(QMouseEvent* e) {
  // Only a left button released over the picture is a click.
  const bool clic = e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  // `Click` runs before MouseUp, so the normal picture comes back only when the command returns. A
  // release outside the label, or with another button, only restores the picture.
  if (clic && Click) Click();
  MouseUp();
  e->accept();
}
