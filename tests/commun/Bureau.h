/*
 * Applies Fusion with a dark palette to the whole application while one object lives, when asked,
 * and puts back the style name and palette it recorded at construction when destroyed.
 */
#pragma once
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

// The desktop's colours for one test: Fusion with a dark scheme, or the tests' light one.
class Bureau {
 public:
  explicit Bureau(bool sombre)
      : style_(QApplication::style()->name()), palette_(QApplication::palette()) {
    // A light desktop changes nothing here, yet the destructor still resets style and palette from
    // the saved copies.
    if (!sombre) return;
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(p);
  }
  ~Bureau() {
    QApplication::setStyle(QStyleFactory::create(style_));
    QApplication::setPalette(palette_);
  }

 private:
  QString style_;
  QPalette palette_;
};
