/*
 * Checks that ReadSmallFile returns a regular file whole up to a byte limit and throws
 * ESmallFileError for anything else. The fixture gives each test its own temporary directory,
 * where Write and Path place the files. Refusals run from a table whose Make functions create the
 * object and return its name. A last test covers the text SizeLimitText gives for a limit.
 */
#include "lib/small_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class SmallFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "small_file_XXXXXX").string();
    // On failure ASSERT leaves FDir empty, and GoogleTest skips the test body but still runs
    // TearDown.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }
  std::string Path(const std::string& Name) const { return FDir + "/" + Name; }
  std::string Write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(Path(Name), std::ios::binary) << Bytes;
    return Path(Name);
  }

  std::string FDir;
};

TEST_F(SmallFileTest, ReadsARegularFileUpToItsLimitWholeAndFollowsALinkWhenAllowed) {
  // The zero byte is added as its own string because a literal converted to std::string ends at
  // the first one. The file has 100 + 1 + 1 = 102 bytes, exactly the limit below.
  const std::string file = Write("a.json", std::string(100, 'x') + std::string(1, '\0') + "y");
  EXPECT_EQ(ReadSmallFile(file, 102), std::string(100, 'x') + std::string(1, '\0') + "y");
  // An empty file fits even a limit of 0.
  EXPECT_EQ(ReadSmallFile(Write("empty", ""), 0), "");
  ASSERT_EQ(::symlink(file.c_str(), Path("link").c_str()), 0);
  EXPECT_EQ(ReadSmallFile(Path("link"), 4096).size(), 102u);
}

// Each refused name, what the refusal says, and that it comes before a read
// (a FIFO without a writer and /dev/zero would block or never end).
TEST_F(SmallFileTest, RefusesWhatIsNotASmallRegularFileNamingTheFileAndTheReason) {
  struct TCase {
    const char* Label;
    // Called inside the loop, so each object is made only when its case runs.
    std::function<std::string()> Make;
    ESmallFileError::TFault Fault;
    std::string Reason;  // part of Reason()
    TLinkRule Links = TLinkRule::Follow;
  };
  // One byte more than the limit the loop passes.
  const std::string large = Write("large", std::string(64 * kKiB + 1, 'x'));
  const TCase cases[] = {
      {"missing", [&] { return Path("none"); }, ESmallFileError::sfCannotOpen,
       "档案或文件夹不存在"},
      {"directory", [&] { return FDir; }, ESmallFileError::sfNotRegular, "文件夹"},
      {"fifo",
       [&] {
         EXPECT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
         return Path("fifo");
       },
       ESmallFileError::sfNotRegular, "FIFO"},
      {"device", [] { return std::string("/dev/zero"); }, ESmallFileError::sfNotRegular, "设备"},
      {"over the limit", [&] { return large; }, ESmallFileError::sfTooLarge, "64 KiB"},
      {"link refused",
       [&] {
         // The target is itself too large, so expecting sfCannotOpen shows that the link is
         // refused before the size counts.
         EXPECT_EQ(::symlink(large.c_str(), Path("lock-link").c_str()), 0);
         return Path("lock-link");
       },
       ESmallFileError::sfCannotOpen, "符号链接", TLinkRule::Refuse},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string name = c.Make();
    try {
      ReadSmallFile(name, 64 * kKiB, c.Links);
      // Reached only if the call returned without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "read";
    } catch (const ESmallFileError& e) {
      EXPECT_EQ(e.Fault(), c.Fault);
      EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.Reason();
      EXPECT_EQ(std::string(e.what()), name + ": " + e.Reason());
    }
  }
}

TEST(SizeLimitTextTest, NamesTheLimitInItsUnit) {
  EXPECT_EQ(SizeLimitText(64 * kMiB), "64 MiB");
  EXPECT_EQ(SizeLimitText(64 * kKiB), "64 KiB");
  // 1000 is not a whole number of KiB, so the limit is given in bytes.
  EXPECT_EQ(SizeLimitText(1000), "1000 B");
}

}  // namespace
