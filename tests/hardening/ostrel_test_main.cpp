// Ostrel tests on the offscreen platform; QSettings and the program temp
// directory are moved into a directory of the test run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "servermanager/net/local_machine_info.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.filePath("config"));
  qputenv("TEMP", scratch.filePath("temp").toUtf8());
  qputenv("APPDATA", scratch.filePath("appdata").toUtf8());
  InstallLocalMachineSource();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
