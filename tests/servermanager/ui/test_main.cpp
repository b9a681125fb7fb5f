// Window tests on the offscreen platform; QSettings and the program temp
// directory are moved into a directory of the test run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "servermanager/net/local_machine_info.h"
#include "tests/servermanager/net/scratch_settings.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Made before the application, so that it is removed after the
  // application has written its settings at its end.
  const QTemporaryDir scratch = ScratchDirectoryOf(argv[0]);
  QApplication app(argc, argv);
  MoveSettingsInto(scratch);
  InstallLocalMachineSource();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
