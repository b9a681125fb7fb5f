/*
 * Checks where a program keeps its temporary and application data, and how files are cleared,
 * copied and opened there. The environment decides the directories, so tests either restore the
 * variables afterwards or change them in a child process. The program's temporary directory is
 * fixed on first use and cleaned up at exit, which is why its life cycle is tested in children
 * whose parent inspects what remains. The remaining tests work on real files in scratch
 * directories, and run the buffered open both directly and through a temporary copy.
 */
#include "lib/file_utilities.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>

#include "lib/directory_reader.h"
#include "lib/stream_errors.h"
#include "lib/temp_dir_stream.h"
#include "tests/lib/test_streams.h"

namespace {

// The name of this test program, as the program directories use it.
const std::string kProgram = "lib_tests";

// Sets environment variables for one test and restores them afterwards.
class TEnvironmentGuard {
 public:
  // A value of nullopt removes the variable, which is a different case from setting it to an empty
  // text.
  void Set(const std::string& Name, const std::optional<std::string>& Value) {
    // Saves just the first old value, so that setting a name twice still restores what was there
    // before the test.
    if (!FSaved.contains(Name)) {
      // The value is copied into a string, because the pointer from getenv need not survive a
      // later setenv.
      const char* old = std::getenv(Name.c_str());
      FSaved[Name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    Apply(Name, Value);
  }
  ~TEnvironmentGuard() {
    for (const auto& [name, value] : FSaved) Apply(name, value);
  }

 private:
  static void Apply(const std::string& Name, const std::optional<std::string>& Value) {
    if (Value) {
      ::setenv(Name.c_str(), Value->c_str(), 1);
    } else {
      ::unsetenv(Name.c_str());
    }
  }
  std::map<std::string, std::optional<std::string>> FSaved;
};

// Uses lstat, so a link reports its own mode. The mask drops the file type and keeps the
// permission bits; if the call fails, the zeroed structure gives 0.
mode_t ModeOf(const std::string& Name) {
  struct stat st {};
  ::lstat(Name.c_str(), &st);
  return st.st_mode & 07777;
}

// Catches EFOpenError alone; another exception type passes through and fails the test.
std::string OpenError(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EFOpenError& e) {
    return e.what();
  }
  return "(no EFOpenError)";
}

TEST(ProgramDirectories, ExeDirectoryHoldsThisProgram) {
  const std::string dir = GetExeDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(FileExists(dir + kProgram));
}

TEST(ProgramDirectories, TempDirectoryPathComesFromTempElseIsTheUsersOwn) {
  struct Case {
    std::optional<std::string> Temp, Runtime, TmpDir;
    std::string Expected;
  };
  // For user id 1000 this is "-1000/". The suffix belongs to names under TMPDIR or /tmp, which
  // users share; TEMP and XDG_RUNTIME_DIR do without it.
  const std::string user = "-" + std::to_string(::geteuid()) + "/";
  // An empty variable counts as unset, and a relative XDG_RUNTIME_DIR is passed over in favour of
  // TMPDIR.
  const std::vector<Case> cases = {
      {"/data/t", "/run/user/7", "/ignored", "/data/t/" + kProgram + "/"},
      {"/data/t/", std::nullopt, std::nullopt, "/data/t/" + kProgram + "/"},
      // Without TEMP: a directory of this user, never one another user may
      // own, never next to the program.
      {std::nullopt, "/run/user/7", "/var/tmp", "/run/user/7/" + kProgram + "/"},
      {"", "/run/user/7/", std::nullopt, "/run/user/7/" + kProgram + "/"},
      {std::nullopt, "relative", "/var/tmp", "/var/tmp/" + kProgram + user},
      {std::nullopt, std::nullopt, "/var/tmp/", "/var/tmp/" + kProgram + user},
      {std::nullopt, std::nullopt, std::nullopt, "/tmp/" + kProgram + user},
      {"", "", "", "/tmp/" + kProgram + user},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that each case starts from the original environment.
    TEnvironmentGuard env;
    env.Set("TEMP", c.Temp);
    env.Set("XDG_RUNTIME_DIR", c.Runtime);
    env.Set("TMPDIR", c.TmpDir);
    EXPECT_EQ(DetermineTempDirectory(), c.Expected) << c.Temp.value_or("(unset)");
  }
}

TEST(ProgramDirectories, TempDirectoryIsMadePrivateOnDemandAndAgainWhenRemoved) {
  const std::string dir = GetTempDirectory();
  // The test run must have TEMP set, because the expected name is built from it.
  EXPECT_EQ(dir, std::string(std::getenv("TEMP")) + "/" + kProgram + "/");
  EXPECT_EQ(ModeOf(dir), 0700u);
  // rmdir needs an empty directory, and ClearDirectory leaves hidden files, so the lock file has
  // to be removed separately.
  ClearDirectory(dir, true);
  // The hidden lock file the running programs share the directory by.
  ASSERT_EQ(::unlink((dir + ".instances").c_str()), 0);
  ASSERT_EQ(::rmdir(dir.c_str()), 0);
  EXPECT_EQ(GetTempDirectory(), dir);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

// Gives each test an empty base directory that parent and child both know. Work that must happen
// once, such as preparing files, belongs under Parent, since the child runs the test body as well.
class ProgramTempDirectoryDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fresh process per child, so that the program temp directory is not
    // fixed yet there. The child runs the test from its start again: the
    // parent makes the directory, prepares it and hands its name on through
    // the environment; only the parent prepares and removes it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A set variable marks the child: it takes over the name and leaves Parent false.
    if (const char* inherited = std::getenv(kBaseKey)) {
      Base = inherited;
      return;
    }
    // mkdtemp replaces the six X characters in place, so the text must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "lib_exit_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Base = pattern;
    // Set after the directory exists, so that a failed SetUp leaves TearDown nothing to remove.
    Parent = true;
    ::setenv(kBaseKey, Base.c_str(), 1);
  }
  // The variable must go too, or the next test in this process would take itself for a child and
  // use a base that is already removed.
  void TearDown() override {
    if (!Parent) return;
    std::error_code ignored;
    std::filesystem::remove_all(Base, ignored);
    ::unsetenv(kBaseKey);
  }
  static constexpr const char* kBaseKey = "LIB_TEST_TEMP_BASE";
  std::string Base;
  bool Parent = false;
};

TEST_F(ProgramTempDirectoryDeathTest, IsEmptiedAndRemovedAtProgramEnd) {
  // The block runs in the child, so its change to TEMP never reaches the parent. std::exit
  // matters: it runs the clean-up registered for program end, and its code tells the parent
  // whether the name was right.
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        const std::string dir = GetTempDirectory();
        WriteFile(dir + "a.tmp", "a");
        ::mkdir((dir + "sub").c_str(), 0700);
        WriteFile(dir + "sub/b.tmp", "b");
        ::chmod((dir + "sub/b.tmp").c_str(), 0444);
        std::exit(dir == Base + "/" + kProgram + "/" ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // AllEntries reports hidden names too, so this also shows that the lock file is gone.
  EXPECT_EQ(AllEntries(Base), std::vector<std::string>{});
}

TEST_F(ProgramTempDirectoryDeathTest, WithoutTempLivesInThePlatformTempDirectory) {
  // XDG_RUNTIME_DIR is removed as well, because it would win over TMPDIR.
  EXPECT_EXIT(
      {
        ::unsetenv("TEMP");
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", Base.c_str(), 1);
        const std::string dir = GetTempDirectory();
        WriteFile(dir + "a.tmp", "a");
        const std::string own = Base + "/" + kProgram + "-" + std::to_string(::geteuid()) + "/";
        std::exit(dir == own && FileExists(dir + "a.tmp") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(AllEntries(Base), std::vector<std::string>{});
}

TEST_F(ProgramTempDirectoryDeathTest, ANamedDirectoryIsSharedAndOnlyTheLastProgramEmptiesIt) {
  const std::string dir = Base + "/shared/";
  // Stays -1 in the child, where the close further down then has no effect.
  int otherProgram = -1;
  if (Parent) {
    // Another program that uses the directory and still runs.
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    // O_CLOEXEC closes the descriptor when the child starts its fresh process, so the lock remains
    // the parent's alone.
    otherProgram = ::open((dir + ".instances").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(otherProgram, 0);
    // A shared lock marks a program as using the directory; several can hold one at the same time.
    ASSERT_EQ(::flock(otherProgram, LOCK_SH), 0);
  }
  // The child joins the directory and ends while the parent still holds its lock, so its clean-up
  // must leave a.tmp behind. The second child runs after the close and finds no other user.
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        SetProgramTempName("shared");
        const std::string used = GetTempDirectory();
        WriteFile(used + "a.tmp", "a");
        std::exit(used == dir ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(FileExists(dir + "a.tmp"));
  ::close(otherProgram);
  // Now the one that ends last empties and removes it.
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        SetProgramTempName("shared");
        std::exit(GetTempDirectory() == dir ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(AllEntries(Base), std::vector<std::string>{});
}

TEST_F(ProgramTempDirectoryDeathTest, HiddenFilesAndTheDirectoriesHoldingThemStay) {
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        const std::string dir = GetTempDirectory();
        WriteFile(dir + "a.tmp", "a");
        ::mkdir((dir + "sub").c_str(), 0700);
        WriteFile(dir + "sub/.keep", "k");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  const std::string dir = Base + "/" + kProgram + "/";
  // a.tmp and even the hidden lock file are gone. sub stays because .keep is in it, and so the
  // program directory stays as well.
  EXPECT_EQ(AllEntries(dir), std::vector<std::string>{"sub"});
  EXPECT_EQ(AllEntries(dir + "sub"), std::vector<std::string>{".keep"});
}

TEST_F(ProgramTempDirectoryDeathTest, RaisesWhenTheDirectoryCannotBeMade) {
  // TEMP names a regular file here, so no directory can be made beneath it.
  if (Parent) WriteFile(Base + "/file", "");
  EXPECT_EXIT(
      {
        ::setenv("TEMP", (Base + "/file").c_str(), 1);
        try {
          GetTempDirectory();
        } catch (const EFCreateError& e) {
          // EXPECT_EXIT compares its pattern with the child's standard error, so the message has
          // to be printed there. Reaching exit code 1 means that nothing was raised.
          std::fputs(e.what(), stderr);
          std::exit(0);
        }
        std::exit(1);
      },
      testing::ExitedWithCode(0), "不能建立临时磁盘路径 .*/file/lib_tests/");
}

TEST_F(ProgramTempDirectoryDeathTest, RefusesALinkInItsPlaceAndLeavesItsTargetAlone) {
  // The target is a private directory of the same user, so owner and mode give no reason to
  // refuse; the link itself must be the reason.
  if (Parent) {
    ::mkdir((Base + "/victim").c_str(), 0700);
    WriteFile(Base + "/victim/precious", "p");
    ASSERT_EQ(::symlink((Base + "/victim").c_str(), (Base + "/" + kProgram).c_str()), 0);
  }
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        try {
          GetTempDirectory();
        } catch (const EFCreateError& e) {
          std::fputs(e.what(), stderr);
          std::exit(0);  // and the clean-up at exit must not touch the victim
        }
        std::exit(1);
      },
      testing::ExitedWithCode(0), "不能建立临时磁盘路径");
  EXPECT_EQ(ReadFile(Base + "/victim/precious"), "p");
}

TEST_F(ProgramTempDirectoryDeathTest, ADirectoryOfAnotherUserInItsPlaceIsRefusedSayingWhy) {
  // Changing the owner needs root, and root could use the directory regardless of its mode, so the
  // refusal has to come from comparing owners.
  if (::geteuid() != 0) GTEST_SKIP() << "making a directory of another user needs root";
  if (Parent) {
    ::mkdir((Base + "/" + kProgram).c_str(), 0777);
    ASSERT_EQ(::chown((Base + "/" + kProgram).c_str(), 4242, 4242), 0);
  }
  EXPECT_EXIT(
      {
        ::setenv("TEMP", Base.c_str(), 1);
        try {
          GetTempDirectory();
        } catch (const EFCreateError& e) {
          std::fputs(e.what(), stderr);
          std::exit(0);
        }
        std::exit(1);
      },
      testing::ExitedWithCode(0), "不能建立临时磁盘路径 .*: 它属于另一个用户 \\(uid 4242\\)");
}

TEST(ProgramDirectories, AppDataDirectoryComesFromAppDataThenXdgThenHome) {
  TScratchDirectory dir;
  struct Case {
    std::optional<std::string> AppData, Xdg, Home;
    std::string Expected;
  };
  // Empty and relative values are passed over, as for the temporary directory. The test makes
  // neither appdata, xdg nor home, so missing parents must be created too.
  const std::vector<Case> cases = {
      {dir / "appdata", dir / "xdg", dir / "home", dir / "appdata/" + kProgram + "/"},
      {"", dir / "xdg", dir / "home", dir / "xdg/" + kProgram + "/"},
      {std::nullopt, "relative/xdg", dir / "home", dir / "home/.local/share/" + kProgram + "/"},
      {std::nullopt, std::nullopt, dir / "home", dir / "home/.local/share/" + kProgram + "/"},
  };
  for (const auto& c : cases) {
    TEnvironmentGuard env;
    env.Set("APPDATA", c.AppData);
    env.Set("XDG_DATA_HOME", c.Xdg);
    env.Set("HOME", c.Home);
    EXPECT_EQ(GetAppDataDirectory(), c.Expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.Expected)) << c.Expected;
  }
  // Returned even when it cannot be made.
  TEnvironmentGuard env;
  // A regular file stands where the parent directory should be, so creation fails and the name
  // alone comes back.
  WriteFile(dir / "file", "");
  env.Set("APPDATA", dir / "file");
  EXPECT_EQ(GetAppDataDirectory(), dir / "file/" + kProgram + "/");
}

TEST(ClearDirectory, DeletesFilesAndSubDirectoriesButKeepsHiddenOnesAndLinkTargets) {
  TScratchDirectory dir;
  TScratchDirectory outside;
  WriteFile(dir / "a", "a");
  WriteFile(dir / "readonly", "r");
  ::chmod((dir / "readonly").c_str(), 0444);
  WriteFile(dir / ".hidden", "h");
  ::mkdir((dir / "sub").c_str(), 0755);
  WriteFile(dir / "sub/b", "b");
  ::mkdir((dir / "keep").c_str(), 0755);
  WriteFile(dir / "keep/.hidden", "h");
  WriteFile(outside / "precious", "p");
  ASSERT_EQ(::symlink(outside.Path().c_str(), (dir / "link").c_str()), 0);

  // With false, just the visible files at the top level go. The link stays because it points to a
  // directory, and the contents of sub are untouched.
  ClearDirectory(dir.Path(), false);
  EXPECT_EQ(AllEntries(dir.Path()), (std::vector<std::string>{".hidden", "keep", "link", "sub"}));
  EXPECT_EQ(AllEntries(dir / "sub"), std::vector<std::string>{"b"});

  // With true, sub goes with its contents, while keep survives because of the hidden file in it.
  ClearDirectory(dir.Path(), true);
  EXPECT_EQ(AllEntries(dir.Path()), (std::vector<std::string>{".hidden", "keep"}));
  EXPECT_EQ(AllEntries(dir / "keep"), std::vector<std::string>{".hidden"});
  EXPECT_EQ(ReadFile(outside / "precious"), "p") << "a link is removed, not followed";
}

TEST(CopyFileToTemp, ReplacesAReadOnlyTargetAndLeavesNothingWhenTheSourceFails) {
  TScratchDirectory dir;
  WriteFile(dir / "source", "new content");
  WriteFile(dir / "target", "old");
  ::chmod((dir / "target").c_str(), 0444);
  // The target is read-only, and its old content must be replaced all the same.
  EXPECT_TRUE(CopyFileToTemp(dir / "source", dir / "target"));
  EXPECT_EQ(ReadFile(dir / "target"), "new content");

  // A failed copy still costs the old target, so a caller cannot fall back on its earlier content.
  EXPECT_FALSE(CopyFileToTemp(dir / "missing", dir / "target"));
  EXPECT_FALSE(Exists(dir / "target")) << "the old target is deleted first";
  // /proc/self/mem opens but cannot be read from its start.
  EXPECT_FALSE(CopyFileToTemp("/proc/self/mem", dir / "partial"));
  // The target may already have been created when reading fails; it must not remain as a partial
  // copy.
  EXPECT_FALSE(Exists(dir / "partial"));
  // A pipe is no file to copy, and asking must not wait for a writer.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(CopyFileToTemp(dir / "pipe", dir / "partial"));
  EXPECT_FALSE(Exists(dir / "partial"));
}

TEST(NewTempFileName, CreatesDistinctEmptyFilesInTheProgramTempDirectory) {
  const std::string a = NewTempFileName("clt");
  const std::string b = NewTempFileName("clt");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  // Searching backwards from position 0 can match at the start alone, so this tests for the
  // prefix.
  EXPECT_EQ(a.rfind(GetTempDirectory() + "clt", 0), 0u) << a;
  EXPECT_TRUE(FileExists(a) && FileExists(b));
  EXPECT_EQ(ReadFile(a), "");
  // A refused prefix gives an empty name, not an exception, so callers have to check the result.
  EXPECT_EQ(NewTempFileName("../escape"), "") << "the prefix cannot leave the directory";
  ::unlink(a.c_str());
  ::unlink(b.c_str());
}

TEST(OpenBufferedFile, RefusesMissingAndReadOnlyFilesWithTheirMessages) {
  TScratchDirectory dir;
  const std::string missing = dir / "missing.dat";
  // Both ways of opening must give the same messages.
  for (const bool temp : {false, true}) {
    EXPECT_EQ(OpenError([&] { OpenBufferedFile(missing, fmOpenRead, temp); }),
              "无法找到需要打开的档案 " + missing + "。");
    EXPECT_EQ(OpenError([&] { OpenBufferedFile(missing, fmOpenReadWrite, temp); }),
              "无法找到需要打开的档案 " + missing + "。");
  }
  // Root may write to a file of mode 0444, so under root the refusal cannot come from a failing
  // open.
  const std::string readOnly = dir / "ro.dat";
  WriteFile(readOnly, "ro");
  ::chmod(readOnly.c_str(), 0444);
  // fmCreate is refused as well: an existing read-only file is not replaced.
  for (const TFileMode mode : {fmOpenWrite, fmOpenReadWrite, fmCreate}) {
    EXPECT_EQ(OpenError([&] { OpenBufferedFile(readOnly, mode, false); }),
              "不能写入档案. 档案 " + readOnly + " 是只读的。");
  }
  auto reader = OpenBufferedFile(readOnly, fmOpenRead, false);
  char buf[4] = {};
  // Two of the four bytes asked for exist, and the short count is no error.
  EXPECT_EQ(reader->Read(buf, 4), 2);
  EXPECT_EQ(ReadFile(readOnly), "ro");
}

TEST(OpenBufferedFile, CreatesAndWritesThroughAPlainOrATemporaryCopy) {
  TScratchDirectory dir;
  for (const bool temp : {false, true}) {
    const std::string name = dir / (temp ? "temp.dat" : "plain.dat");
    {
      auto stream = OpenBufferedFile(name, fmCreate, temp);
      // The cast gives null unless the buffer sits on a temporary copy, which shows that the flag
      // chose the right stream.
      EXPECT_EQ(dynamic_cast<TTempDirStream*>(stream->Stream()) != nullptr, temp);
      stream->Write("content", 7);
    }
    // Read after the inner scope, because destroying the stream is what brings the written bytes
    // into the named file.
    EXPECT_EQ(ReadFile(name), "content");
    {
      auto stream = OpenBufferedFile(name, fmOpenReadWrite, temp);
      // Opening starts at 0; without this seek the "!" would replace the "c" of "content".
      stream->Seek(0, TSeekOrigin::soEnd);
      stream->Write("!", 1);
    }
    EXPECT_EQ(ReadFile(name), "content!");
  }
  // No working copy is left beside the target.
  EXPECT_EQ(AllEntries(dir.Path()), (std::vector<std::string>{"plain.dat", "temp.dat"}));
}

TEST(OpenBufferedFile, WriteModeKeepsTheBytesAroundAWrite) {
  TScratchDirectory dir;
  for (const bool temp : {false, true}) {
    const std::string name = dir / "w.dat";
    // Written anew each round, since the first one changes the content.
    WriteFile(name, "0123456789");
    {
      // Changing two bytes in the middle means loading the block around them, so a file opened for
      // writing must be readable underneath. Size 10 shows that opening does not empty it.
      auto stream = OpenBufferedFile(name, fmOpenWrite, temp);
      EXPECT_EQ(stream->Size(), 10);
      stream->SetPosition(5);
      stream->Write("ab", 2);
    }
    // Positions 5 and 6 changed from "56" to "ab"; the digits on both sides are the original ones.
    EXPECT_EQ(ReadFile(name), "01234ab789") << (temp ? "temp copy" : "plain");
  }
}

}  // namespace
