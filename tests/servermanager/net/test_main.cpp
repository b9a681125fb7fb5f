// The tests need an event loop (sockets, timer ticks) and must not touch the
// user's settings: QSettings and the program temp directory are moved into a
// directory of the test run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir scratch;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath("config"));
  qputenv("TEMP", scratch.filePath("temp").toUtf8());
  qputenv("APPDATA", scratch.filePath("appdata").toUtf8());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
