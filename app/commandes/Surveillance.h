#pragma once
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

// Watches the open file and its folder (a program that saves by replacing the file changes
// the folder, and the old file's watch ends with it). A burst of changes is told once, a
// moment after the last one; whether the bytes really changed is the listener's question, so
// a save of our own, which the document already knows, passes unseen.
class Surveillance : public QObject {
  Q_OBJECT

 public:
  explicit Surveillance(QObject* parent);
  // Watches `chemin` from now on instead of what was watched; nothing for an empty name.
  void surveiller(const QString& chemin);

 signals:
  void change();

 private:
  void noter();

  QFileSystemWatcher* veilleur_;
  QTimer* delai_;
  QString chemin_;
};
