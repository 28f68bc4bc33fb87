#pragma once
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <array>
#include <functional>

// ImageList1: the eight tool pictures, by index the normal and then the pressed look of quick
// open, save, reset and quit; each decoded once, when first shown (the pressed looks are not
// needed to start).
class ListeImages : public QObject {
  Q_OBJECT

 public:
  explicit ListeImages(QObject* parent);
  static constexpr int Count = 8;
  const QPixmap& image(int index) const;

 private:
  mutable std::array<QPixmap, Count> images_;
};

// A tool picture: shows its pressed picture while a mouse button is held on it, runs its
// command when the left button is released over it, and shows its normal picture again once
// the command has ended (so it stays pressed during a modal question). The pictures are
// `normale` and the one after it in `liste`, which must outlive the control.
class ImageOutil : public QLabel {
 public:
  ImageOutil(QWidget* parent, const ListeImages& liste, int normale);
  std::function<void()> Click;
  bool enfoncee() const { return enfoncee_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void MouseDown();
  void MouseUp();
  const ListeImages& liste_;
  int normale_;
  bool enfoncee_ = false;
};
