#include "lib/temp_dir_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lib/file_utilities.h"
#include "lib/stream_errors.h"
#include "tests/lib/test_streams.h"
#include "tests/lib/without_permission_override.h"

namespace {

class TempDirStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    Name = Dir / "clients.dat";
    TempBefore = AllEntries(GetTempDirectory());
  }
  // Nothing of ours may stay in the program temp directory, and nothing but
  // the file itself beside it.
  void ExpectNothingLeftBehind(const std::vector<std::string>& Beside) {
    EXPECT_EQ(AllEntries(GetTempDirectory()), TempBefore);
    EXPECT_EQ(AllEntries(Dir.Path()), Beside);
  }
  TScratchDirectory Dir;
  std::string Name;
  std::vector<std::string> TempBefore;
};

TEST_F(TempDirStreamTest, WorksOnACopyAndWritesItBackOnDestruction) {
  WriteFile(Name, "hello");
  ::chmod(Name.c_str(), 0640);
  std::string tempName;
  {
    TTempDirStream stream(Name, fmOpenReadWrite);
    tempName = stream.TempName();
    EXPECT_EQ(tempName.rfind(GetTempDirectory(), 0), 0u);
    EXPECT_EQ(stream.OrgName(), Name);
    char buf[5] = {};
    EXPECT_EQ(stream.Read(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    stream.Write(" world", 6);
    EXPECT_EQ(ReadFile(Name), "hello") << "the file itself is untouched while open";
  }
  EXPECT_EQ(ReadFile(Name), "hello world");
  EXPECT_EQ((::access(Name.c_str(), F_OK) == 0), true);
  struct stat st {};
  ::stat(Name.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
  EXPECT_FALSE(Exists(tempName));
  ExpectNothingLeftBehind({"clients.dat"});
}

TEST_F(TempDirStreamTest, WriteOnlyAndCreateModesWriteBackReadModeDoesNot) {
  {
    TTempDirStream created(Name, fmCreate);
    created.Write("new", 3);
  }
  EXPECT_EQ(ReadFile(Name), "new");
  {
    TTempDirStream writer(Name, fmOpenWrite);  // a handle that cannot read its copy
    writer.Write("N", 1);
  }
  EXPECT_EQ(ReadFile(Name), "New");
  {
    TTempDirStream reader(Name, fmOpenRead);
    EXPECT_EQ(reader.Write("x", 1), 0);
    WriteFile(Name, "changed meanwhile");
  }
  EXPECT_EQ(ReadFile(Name), "changed meanwhile") << "a reading stream writes nothing back";
  ExpectNothingLeftBehind({"clients.dat"});
}

TEST_F(TempDirStreamTest, RecreatesAFileDeletedMeanwhileAndSparesAReadOnlyOne) {
  WriteFile(Name, "v1");
  {
    TTempDirStream stream(Name, fmOpenReadWrite);
    stream.Write("v2", 2);
    ::unlink(Name.c_str());
    EXPECT_TRUE(stream.Commit());
    EXPECT_TRUE(stream.Commit()) << "later calls give the first result";
  }
  EXPECT_EQ(ReadFile(Name), "v2");
  {
    TTempDirStream stream(Name, fmOpenReadWrite);
    stream.Write("v3", 2);
    ::chmod(Name.c_str(), 0444);
    EXPECT_FALSE(stream.Commit()) << "a read-only file cannot be replaced";
  }
  EXPECT_EQ(ReadFile(Name), "v2");
  ExpectNothingLeftBehind({"clients.dat"});
}

TEST_F(TempDirStreamTest, FailedCreationLeavesTheFileAndNoCopy) {
  EXPECT_THROW(
      {
        try {
          TTempDirStream stream(Name, fmOpenRead);
        } catch (const EFOpenError& e) {
          EXPECT_EQ(std::string(e.what()), "无法找到需要打开的档案 " + Name + "。");
          throw;
        }
      },
      EFOpenError);
  ExpectNothingLeftBehind({});

  // The copy fails: the file opens but cannot be read.
  const std::string unreadable = "/proc/self/mem";
  try {
    TTempDirStream stream(unreadable, fmOpenReadWrite);
    ADD_FAILURE() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "进入档案 " + unreadable + " 被拒");
  }
  ExpectNothingLeftBehind({});
}

TEST_F(TempDirStreamTest, FailedOpenOfTheCopyDeletesTheCopy) {
  // The copy of a read-only file keeps that mode, so opening it for writing
  // fails once permissions are checked: for root too, without its override.
  WriteFile(Name, "x");
  ::chmod(Name.c_str(), 0400);
  const TWithoutPermissionOverride checked;
  ASSERT_TRUE(checked.Checked());
  EXPECT_THROW(TTempDirStream(Name, fmOpenReadWrite), EFOpenError);
  ExpectNothingLeftBehind({"clients.dat"});
}

}  // namespace
