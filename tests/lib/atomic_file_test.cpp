// Replacing a file by name: what may be replaced, what is refused, and that
// a failure at any point leaves the old file byte for byte and no litter.
#include "lib/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "lib/stream_errors.h"
#include "tests/lib/test_streams.h"
#include "tests/support/test_processes.h"

namespace {

const std::string kOld = "the old content";
const std::string kNew = "the new, longer content of the file";

mode_t ModeOf(const std::string& Name) {
  struct stat st {};
  ::lstat(Name.c_str(), &st);
  return st.st_mode;
}

mode_t DefaultNewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void WriteNew(const std::string& Name) {
  ReplaceFile(Name, kNew.data(), kNew.size());
}

// Makes Link a symbolic link to Target; a link that cannot be made fails
// the case instead of testing something else.
void MakeLink(const std::string& Target, const std::string& Link) {
  ASSERT_EQ(::symlink(Target.c_str(), Link.c_str()), 0) << Link << ": " << std::strerror(errno);
}

// How a save onto a kind of target ends.
enum TOutcome { toReplaced, toCreated, toReadOnly, toNotRegular, toCannotCreate };

struct TTargetCase {
  const char* Name;
  // Makes the target in Dir; returns the name to save to, or nothing when
  // the kind cannot be made here (the case is skipped).
  std::function<std::optional<std::string>(const TScratchDirectory& Dir)> Make;
  TOutcome Outcome;
  // Where the content lands (or stays) and the mode it then has, relative
  // to Dir; the saved name when empty.
  std::string ContentFile;
  mode_t Mode = 0;
  ENotRegularFileError::TKind Kind = ENotRegularFileError::nkOther;
  int SystemError = 0;
};

// Names the case in the test listing instead of gtest's dump of its bytes
// (which holds a std::function and differs between builds).
void PrintTo(const TTargetCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

std::optional<std::string> RegularFile(const TScratchDirectory& Dir, mode_t Mode) {
  WriteFile(Dir / "cat.wt", kOld);
  ::chmod((Dir / "cat.wt").c_str(), Mode);
  return Dir / "cat.wt";
}

std::vector<TTargetCase> TargetCases() {
  return {
      {"Regular", [](const auto& Dir) { return RegularFile(Dir, 0640); }, toReplaced, "cat.wt",
       0640},
      {"RegularWithUnusualMode", [](const auto& Dir) { return RegularFile(Dir, 0604); }, toReplaced,
       "cat.wt", 0604},
      {"Missing", [](const auto& Dir) { return Dir / "cat.wt"; }, toCreated, "cat.wt",
       DefaultNewFileMode()},
      {"ReadOnly", [](const auto& Dir) { return RegularFile(Dir, 0444); }, toReadOnly, "cat.wt",
       0444},
      {"SymbolicLink",
       [](const auto& Dir) -> std::optional<std::string> {
         ::mkdir((Dir / "real").c_str(), 0700);
         WriteFile(Dir / "real/target.wt", kOld);
         ::chmod((Dir / "real/target.wt").c_str(), 0600);
         MakeLink("real/target.wt", Dir / "cat.wt");
         return Dir / "cat.wt";
       },
       toReplaced, "real/target.wt", 0600},
      {"DanglingSymbolicLink",
       [](const auto& Dir) -> std::optional<std::string> {
         MakeLink("nowhere.wt", Dir / "cat.wt");
         return Dir / "cat.wt";
       },
       toNotRegular, "", 0, ENotRegularFileError::nkDanglingLink, ENOENT},
      {"SymbolicLinkLoop",
       [](const auto& Dir) -> std::optional<std::string> {
         MakeLink("b.wt", Dir / "cat.wt");
         MakeLink("cat.wt", Dir / "b.wt");
         return Dir / "cat.wt";
       },
       toNotRegular, "", 0, ENotRegularFileError::nkLinkLoop, ELOOP},
      {"Fifo",
       [](const auto& Dir) -> std::optional<std::string> {
         if (::mkfifo((Dir / "cat.wt").c_str(), 0644) != 0) return std::nullopt;
         return Dir / "cat.wt";
       },
       toNotRegular, "", 0, ENotRegularFileError::nkFifo},
      {"CharacterDevice",
       [](const auto& Dir) -> std::optional<std::string> {
         // The null device's numbers, made in the test's own directory;
         // only the super-user may make device nodes.
         if (::mknod((Dir / "cat.wt").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
           return std::nullopt;
         return Dir / "cat.wt";
       },
       toNotRegular, "", 0, ENotRegularFileError::nkDevice},
      {"Directory",
       [](const auto& Dir) -> std::optional<std::string> {
         ::mkdir((Dir / "cat.wt").c_str(), 0755);
         return Dir / "cat.wt";
       },
       toNotRegular, "", 0, ENotRegularFileError::nkDirectory, EISDIR},
      {"MissingDirectory", [](const auto& Dir) { return Dir / "no-such-folder/cat.wt"; },
       toCannotCreate, "", 0, ENotRegularFileError::nkOther, ENOENT},
  };
}

class TReplaceFileTargets : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(TReplaceFileTargets, ReplacesOnlyRegularFilesAndLeavesNoLitter) {
  const TTargetCase& c = GetParam();
  TScratchDirectory dir;
  const std::optional<std::string> name = c.Make(dir);
  if (!name) GTEST_SKIP() << "this kind of file cannot be made here";
  const std::vector<std::string> before = AllEntries(dir.Path());
  const mode_t typeBefore = ModeOf(*name) & S_IFMT;

  switch (c.Outcome) {
    case toReplaced:
    case toCreated:
      ASSERT_NO_THROW(WriteNew(*name));
      EXPECT_EQ(ReadFile(dir / c.ContentFile), kNew);
      EXPECT_EQ(ModeOf(dir / c.ContentFile) & 07777, c.Mode);
      EXPECT_EQ(ModeOf(*name) & S_IFMT, c.Outcome == toCreated ? S_IFREG : typeBefore);
      break;
    case toReadOnly:
      try {
        WriteNew(*name);
        ADD_FAILURE() << "a read-only file was replaced";
      } catch (const EReadOnlyFileError& e) {
        EXPECT_EQ(std::string(e.what()), "不能写入档案. 档案 " + *name + " 是只读的。");
      }
      EXPECT_EQ(ReadFile(dir / c.ContentFile), kOld);
      EXPECT_EQ(ModeOf(dir / c.ContentFile) & 07777, c.Mode);
      break;
    case toNotRegular:
      try {
        WriteNew(*name);
        ADD_FAILURE() << "a target that is not a regular file was replaced";
      } catch (const ENotRegularFileError& e) {
        EXPECT_EQ(e.Kind(), c.Kind);
        EXPECT_EQ(e.SystemError(), c.SystemError);
        EXPECT_NE(std::string(e.what()).find(*name), std::string::npos) << e.what();
      }
      EXPECT_EQ(ModeOf(*name) & S_IFMT, typeBefore);
      break;
    case toCannotCreate:
      try {
        WriteNew(*name);
        ADD_FAILURE() << "nothing was refused";
      } catch (const EFCreateError& e) {
        EXPECT_EQ(e.SystemError(), c.SystemError);
        EXPECT_NE(std::string(e.what()).find(*name), std::string::npos) << e.what();
      }
      break;
  }
  // Nothing beside the target: the same entries as before, plus a created file.
  std::vector<std::string> expected = before;
  if (c.Outcome == toCreated) expected = {"cat.wt"};
  EXPECT_EQ(AllEntries(dir.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TReplaceFileTargets, ::testing::ValuesIn(TargetCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A stream that takes only its first Limit bytes and then stores nothing,
// as a disk that fills up under the writer.
class TFillingUpStream : public TStream {
 public:
  TFillingUpStream(TStream& Target, int64_t Limit) : FTarget(Target), FLimit(Limit) {}
  int32_t Read(void*, int32_t) override { return 0; }
  int32_t Write(const void* Buffer, int32_t Count) override {
    const auto n = static_cast<int32_t>(std::min<int64_t>(Count, FLimit));
    FLimit -= n;
    return FTarget.Write(Buffer, n);
  }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override { return FTarget.Seek(Offset, Origin); }
  void SetSize(int64_t NewSize) override { FTarget.SetSize(NewSize); }

 private:
  TStream& FTarget;
  int64_t FLimit;
};

TEST(ReplaceFileFaults, DiskFullAtAnyByteLeavesTheOldFileAndNoLitter) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  ::chmod(name.c_str(), 0640);
  for (int64_t limit : {int64_t{0}, int64_t{1}, static_cast<int64_t>(kNew.size() / 2),
                        static_cast<int64_t>(kNew.size() - 1)}) {
    SCOPED_TRACE(limit);
    EXPECT_THROW(ReplaceFile(name,
                             [limit](TStream& Out) {
                               TFillingUpStream full(Out, limit);
                               full.WriteBuffer(kNew.data(), static_cast<int32_t>(kNew.size()));
                             }),
                 EWriteError);
    EXPECT_EQ(ReadFile(name), kOld);
    EXPECT_EQ(ModeOf(name) & 07777, 0640u);
    EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"cat.wt"});
  }
}

// How a replacement in a child process ended.
enum TChildResult { crFileTooLarge = 0, crReplaced = 1, crOtherError = 2 };

// ReplaceFile under a file-size limit of Limit bytes.
int ReplaceUnderFileSizeLimit(const std::string& Name, const std::string& Content, rlim_t Limit) {
  return RunUnderFileSizeLimit(Limit, [&] {
    try {
      ReplaceFile(Name, Content.data(), Content.size());
    } catch (const EWriteError& e) {
      const bool named = std::string(e.what()).find(Name) != std::string::npos;
      return e.SystemError() == EFBIG && named ? crFileTooLarge : crOtherError;
    } catch (...) {
      return crOtherError;
    }
    return crReplaced;
  });
}

TEST(ReplaceFileFaults, FileSizeLimitFailsWithEfbigAndLeavesTheOldFile) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  for (rlim_t limit : {rlim_t{0}, rlim_t{1}, static_cast<rlim_t>(kNew.size() - 1)}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(ReplaceUnderFileSizeLimit(name, kNew, limit), crFileTooLarge);
    EXPECT_EQ(ReadFile(name), kOld);
    EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"cat.wt"});
  }
  EXPECT_EQ(ReplaceUnderFileSizeLimit(name, kNew, kNew.size()), crReplaced);
  EXPECT_EQ(ReadFile(name), kNew);
}

TEST(ReplaceFileFaults, WriterThatIgnoresAShortWriteDoesNotReplaceTheFile) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  const int result = RunUnderFileSizeLimit(4, [&] {
    try {
      // Write, unlike WriteBuffer, reports a short write only by its count.
      ReplaceFile(name, [](TStream& Out) { Out.Write(kNew.data(), static_cast<int32_t>(10)); });
    } catch (const EWriteError& e) {
      return e.SystemError() == EFBIG ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(name), kOld);
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"cat.wt"});
}

TEST(ReplaceFileFaults, WriterExceptionPassesAndLeavesTheOldFile) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  EXPECT_THROW(ReplaceFile(name,
                           [](TStream& Out) {
                             Out.WriteBuffer(kNew.data(), 5);
                             throw std::runtime_error("the content could not be made");
                           }),
               std::runtime_error);
  EXPECT_EQ(ReadFile(name), kOld);
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"cat.wt"});
}

TEST(ReplaceFileTemporaries, NamedRecognisablyAndRemovedOnlyWhenTheirProcessHasEnded) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  const std::string dead = ".cat.wt.velmora-" + std::to_string(EndedProcess()) + "-Ab12Cd";
  const std::string running = ".cat.wt.ostrel-" + std::to_string(::getpid()) + "-xY34zW";
  const std::string other = ".cat.wt.notes";
  const std::string otherTarget = ".dog.wt.velmora-" + std::to_string(EndedProcess()) + "-Ab12Cd";
  for (const std::string& file : {dead, running, other, otherTarget}) WriteFile(dir / file, "x");

  // While the content is being written, the only new name (if any: an
  // unnamed file has none) is this process's temporary name.
  std::vector<std::string> during;
  ReplaceFile(name, [&](TStream& Out) {
    Out.WriteBuffer(kNew.data(), static_cast<int32_t>(kNew.size()));
    during = AllEntries(dir.Path());
  });
  const std::regex ours("\\.cat\\.wt\\.[A-Za-z0-9_.]+-" + std::to_string(::getpid()) +
                        "-[A-Za-z0-9]{6}");
  for (const std::string& entry : during) {
    if (entry == "cat.wt" || entry == running || entry == other || entry == otherTarget) continue;
    EXPECT_TRUE(std::regex_match(entry, ours)) << entry;
  }
  EXPECT_EQ(ReadFile(name), kNew);
  std::vector<std::string> expected = {"cat.wt", running, other, otherTarget};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(AllEntries(dir.Path()), expected);
}

// kill -9 in the middle of a save: the old file stays whole, and whatever
// the killed process left beside it is gone after the next save.
TEST(ReplaceFileTemporaries, SaveKilledMidwayLeavesNothingAfterTheNextSave) {
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  const pid_t child = ::fork();
  if (child == 0) {
    ReplaceFile(name, [](TStream& Out) {
      Out.WriteBuffer(kNew.data(), 10);
      ::raise(SIGKILL);
    });
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(name), kOld);
  WriteNew(name);
  EXPECT_EQ(ReadFile(name), kNew);
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"cat.wt"});
}

TEST(ReplaceFileAttributes, KeepsOwnerAndGroupWhereTheProcessMayGiveThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the super-user may give a file away";
  TScratchDirectory dir;
  const std::string name = dir / "cat.wt";
  WriteFile(name, kOld);
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 8765;
  ASSERT_EQ(::chown(name.c_str(), kOwner, kGroup), 0);
  ::chmod(name.c_str(), 02750);
  WriteNew(name);
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kOwner);
  EXPECT_EQ(st.st_gid, kGroup);
  EXPECT_EQ(st.st_mode & 07777, 02750u);
}

}  // namespace
