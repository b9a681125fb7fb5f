// The commands that replace a catalogue (build, convert, import-csv) and the
// lock of a program that has it open.

#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "lib/lock_file.h"
#include "tests/support/test_processes.h"

namespace {

TEST(CliLockTest, ReplacingACatalogueAnotherProgramHasOpenNeedsForce) {
  const TEnglishMessages english;
  const TLockOwner me = TLockFile::ThisProcess();
  TRunningProcess window;  // stands in for the program that has the file open
  TScratchDir dir;
  const std::string source = dir.File("source.wt");
  MixedCatalogue()->SaveToFile(source);
  const std::string json = dir.File("source.json");
  ASSERT_EQ(RunCli({"dump", source, "-o", json}).Status, kExitOk);
  const std::string table = dir.File("HV 150.csv");
  WriteBytes(table, "v;Std;P\r\n3;93,5;120\r\n4;95;300\r\n");
  const std::string target = dir.File("open.wt");

  const std::string liveLock =
      "host=" + me.Host + "\nuser=anna\npid=" + std::to_string(window.Pid()) + "\n";
  const std::string endedLock =
      "host=" + me.Host + "\nuser=anna\npid=" + std::to_string(EndedProcess()) + "\n";
  const struct {
    const char* Command;
    std::vector<std::string> Args;
  } commands[] = {
      {"build", {"build", json, target}},
      {"convert", {"convert", source, target}},
      {"import-csv", {"import-csv", target, table}},
  };
  const struct {
    const char* Name;
    const std::string* Lock;
    bool Force;
    bool Replaced;
  } cases[] = {
      {"held by a running program", &liveLock, false, false},
      {"held, --force", &liveLock, true, true},
      {"left by an ended program", &endedLock, false, true},
  };
  for (const auto& command : commands)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(command.Command) + ": " + c.Name);
      TTurbineDatabase().SaveToFile(target);  // not what any of the commands writes
      const std::string before = ReadBytes(target);
      const std::string lockFile = TLockFile::LockFileName(target);
      WriteBytes(lockFile, *c.Lock);
      std::vector<std::string> args = command.Args;
      if (c.Force) args.push_back("--force");
      const TCliRun run = RunCli(args);
      if (c.Replaced) {
        EXPECT_EQ(run.Status, kExitOk) << run.Err;
        EXPECT_NE(ReadBytes(target), before);
      } else {
        EXPECT_EQ(run.Status, kExitCannotRead) << run.Err;
        EXPECT_EQ(ReadBytes(target), before);
        for (const std::string& part : {std::string("anna"), me.Host, std::to_string(window.Pid()),
                                        std::string("--force")})
          EXPECT_NE(run.Err.find(part), std::string::npos) << part << " in " << run.Err;
      }
      // A lock of a running program stays; one of an ended program is gone
      // with the command's own.
      if (c.Lock == &liveLock) {
        EXPECT_EQ(ReadBytes(lockFile), liveLock);
      } else {
        EXPECT_FALSE(std::filesystem::exists(lockFile));
      }
      std::filesystem::remove(lockFile);
    }
}

}  // namespace
