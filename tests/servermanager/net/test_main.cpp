// The tests need an event loop (sockets, timer ticks) and must not touch the
// user's settings (MoveSettingsInto).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "tests/servermanager/net/scratch_settings.h"

int main(int argc, char** argv) {
  const QTemporaryDir scratch = ScratchDirectoryOf(argv[0]);
  QCoreApplication app(argc, argv);
  MoveSettingsInto(scratch);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
