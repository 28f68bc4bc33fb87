#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

// Every widget test runs headless on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program's settings are never the user's.
  const QTemporaryDir reglages;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
  // Nor its recovery files: a window a test destroys with unsaved changes leaves one.
  qputenv("XDG_STATE_HOME", (reglages.path() + "/state").toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
