// The velmora-cli program itself, started as a user starts it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "cli_test_support.h"

namespace {

TEST(CliProgramTest, ReportNeedsNoDisplayEvenWhenAnUnreachableOneIsNamed) {
  TScratchDir dir;
  const std::string file = dir.File("one.wt");
  {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 1));
    db.SaveToFile(file);
  }
  const std::string pdf = dir.File("r.pdf");
  // A stale forwarded display, as a shell over ssh may leave behind.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("WAYLAND_DISPLAY");
  env.insert("DISPLAY", ":9876");
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(VELMORA_CLI_PROGRAM, {"report", QString::fromStdString(file), "--entry", "1", "-o",
                                      QString::fromStdString(pdf)});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), kExitOk) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(ReadBytes(pdf).starts_with("%PDF")) << pdf;
}

}  // namespace
