/*
 * Checks where FindProgramDataIn looks for a data file and which directory UserStateDir gives. The
 * fixture builds a fresh temporary tree for each test, and Put adds files to it before the lookup
 * runs. The state directory test uses no files but changes the environment of the whole process,
 * so it puts the old values back at its end.
 */
#include "lib/program_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch tree laid out as a build tree (bin/ with data beside the
// programs) or an installation (bin/ and share/<folder>/).
class ProgramDataTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern must be a modifiable buffer and
    // holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "program_data_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FRoot = pattern;
    fs::create_directories(FRoot / "bin");
  }
  void TearDown() override { fs::remove_all(FRoot); }

  fs::path Put(const fs::path& Relative) {
    const fs::path file = FRoot / Relative;
    fs::create_directories(file.parent_path());
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before its path is returned.
    std::ofstream(file) << "x";
    return file;
  }
  std::string Bin() const { return (FRoot / "bin").string(); }

  fs::path FRoot;
};

TEST_F(ProgramDataTest, InstalledFileIsFoundUnderTheSharedDataOfThePrefix) {
  const fs::path file = Put("share/velmora/Velmora.wt");
  EXPECT_EQ(FindProgramDataIn(Bin(), "velmora", "Velmora.wt"), file.string());
  // A trailing slash on the program directory must not show up in the result, which is compared as
  // text.
  EXPECT_EQ(FindProgramDataIn(Bin() + "/", "velmora", "Velmora.wt"), file.string());
}

TEST_F(ProgramDataTest, FileBesideTheProgramWinsOverTheInstalledOne) {
  Put("share/velmora/Velmora.wt");
  const fs::path beside = Put("bin/Velmora.wt");
  EXPECT_EQ(FindProgramDataIn(Bin(), "velmora", "Velmora.wt"), beside.string());
}

TEST_F(ProgramDataTest, MissingFileOrOtherProgramsFolderGivesEmpty) {
  // This file exists, but in the folder of ostrel, so a lookup for velmora must not return it.
  Put("share/ostrel/ostrel.INI");
  fs::create_directories(FRoot / "share/velmora/velmora.html");  // a directory, not a file
  EXPECT_EQ(FindProgramDataIn(Bin(), "velmora", "ostrel.INI"), "");
  EXPECT_EQ(FindProgramDataIn(Bin(), "velmora", "velmora.html"), "");
  EXPECT_EQ(FindProgramDataIn(Bin(), "velmora", "Velmora.wt"), "");
}

// The state directory follows XDG_STATE_HOME when it is an absolute path
// (a relative one is no valid setting), else lies under HOME.
TEST(UserStateDirTest, FollowsXdgStateHomeElseHome) {
  const char* oldState = std::getenv("XDG_STATE_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because a later setenv may invalidate what getenv returned; the old pointers serve only
  // to tell unset from empty.
  const std::string keptState = oldState != nullptr ? oldState : "";
  const std::string keptHome = oldHome != nullptr ? oldHome : "";
  struct TCase {
    const char* State;  // nullptr: unset
    std::string Expected;
  };
  for (const TCase& c : {TCase{"/s/state", "/s/state/velmora"},
                         TCase{"relative/state", "/h/home/.local/state/velmora"},
                         TCase{"", "/h/home/.local/state/velmora"},
                         TCase{nullptr, "/h/home/.local/state/velmora"}}) {
    ::setenv("HOME", "/h/home", 1);
    // Unset and empty are separate cases, though both must fall back to HOME.
    if (c.State != nullptr)
      ::setenv("XDG_STATE_HOME", c.State, 1);
    else
      ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(UserStateDir("velmora"), c.Expected) << (c.State ? c.State : "(unset)");
  }
  // The checks above are EXPECT, not ASSERT, so a failed case still reaches this restore.
  if (oldState != nullptr)
    ::setenv("XDG_STATE_HOME", keptState.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  if (oldHome != nullptr)
    ::setenv("HOME", keptHome.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
