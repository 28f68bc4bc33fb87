#pragma once
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <functional>

// A list that raises Click for every click on an item, the current one included, and for every
// keyboard move of the current item, as a person's choice; choosing an item from code raises
// nothing. Vue is QListView or one of its subclasses.
template <class Vue>
class ListeCliquable : public Vue {
 public:
  using Vue::Vue;
  std::function<void()> Click;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    avant_ = Vue::currentIndex();
    Vue::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Vue::mouseReleaseEvent(e);
    const QModelIndex courant = Vue::currentIndex();
    // A left click on an item, or any button that moved the current item.
    const bool surCourant = courant.isValid() && Vue::indexAt(e->position().toPoint()) == courant;
    if ((e->button() == Qt::LeftButton && surCourant) || courant != avant_) Signaler();
    avant_ = courant;
  }
  void keyPressEvent(QKeyEvent* e) override {
    const QPersistentModelIndex avant = Vue::currentIndex();
    Vue::keyPressEvent(e);
    if (Vue::currentIndex() != avant) Signaler();
  }

 private:
  void Signaler() {
    if (Click) Click();
  }
  QPersistentModelIndex avant_;
};
