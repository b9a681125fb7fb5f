#include "lib/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <random>

#include "lib/directory_reader.h"
#include "lib/file_stream.h"
#include "lib/file_utilities.h"
#include "lib/process_runs.h"
#include "lib/small_file.h"
#include "lib/system_reason.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr int kMaxNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;    // narrowed by the umask, as for any new file
constexpr mode_t kPrivateMode = 0600;    // a replacement until it has the old file's mode
constexpr size_t kRandomPartLength = 6;  // the XXXXXX of the temporary name
constexpr char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr char kFallbackProgram[] = "vesk";
constexpr char kProcSelfFd[] = "/proc/self/fd";
// "Cannot write FILE: REASON" in the interface language.
std::string CannotWriteText(const std::string& FileName, const std::string& Reason) {
  return Format(Translate("AtomicFile", "无法写入 %s: %s").c_str(), FileName.c_str(),
                Reason.c_str());
}

std::string ReadOnlyText(const std::string& FileName) {
  return Format(Translate("FileUtilities", "不能写入档案. 档案 %s 是只读的。").c_str(),
                FileName.c_str());
}

std::atomic<bool> UnnamedFilesAllowed{true};

[[noreturn]] void ThrowWriteError(const std::string& FileName, int Error) {
  throw EWriteError(CannotWriteText(FileName, SystemReason(Error)), Error);
}

[[noreturn]] void ThrowCreateError(const std::string& FileName, int Error) {
  throw EFCreateError(CannotWriteText(FileName, SystemReason(Error)), Error);
}

// The directory part of a path, "." for a bare name.
std::string DirectoryOf(const std::string& Path) {
  const size_t slash = Path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : Path.substr(0, slash);
}

std::string InDirectory(const std::string& Directory, const std::string& Name) {
  return Directory == "/" ? "/" + Name : Directory + "/" + Name;
}

// This program's name as it may stand in a file name: letters, digits,
// "_" and "." ("-" separates the parts of the temporary name).
std::string ProgramPart() {
  std::string name = program_invocation_short_name != nullptr ? program_invocation_short_name : "";
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') c = '_';
  return name.empty() ? std::string(kFallbackProgram) : name;
}

// ".NAME." — every temporary file of the target begins with it.
std::string TemporaryPrefix(const std::string& Target) {
  return "." + ExtractFileName(Target) + ".";
}

std::string NewTemporaryName(const std::string& Target) {
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kRandomAlphabet - 2);
  std::string tail;
  for (size_t i = 0; i < kRandomPartLength; ++i) tail += kRandomAlphabet[pick(random)];
  return InDirectory(DirectoryOf(Target), TemporaryPrefix(Target) + ProgramPart() + "-" +
                                              std::to_string(::getpid()) + "-" + tail);
}

// The process that made the temporary file Entry of a target whose files
// begin with Prefix ("PROGRAM-PID-XXXXXX" behind it), or 0 when Entry is
// no such file.
pid_t TemporaryFileOwner(const std::string& Entry, const std::string& Prefix) {
  if (Entry.size() <= Prefix.size() || Entry.compare(0, Prefix.size(), Prefix) != 0) return 0;
  const std::string rest = Entry.substr(Prefix.size());
  if (rest.size() < kRandomPartLength + 4 || rest[rest.size() - kRandomPartLength - 1] != '-')
    return 0;
  for (size_t i = rest.size() - kRandomPartLength; i < rest.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return 0;
  const std::string head = rest.substr(0, rest.size() - kRandomPartLength - 1);
  const size_t dash = head.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == head.size()) return 0;
  long long pid = 0;
  for (size_t i = dash + 1; i < head.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(head[i])) || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (head[i] - '0');
  }
  return static_cast<pid_t>(pid);
}

// Removes the temporary files of Target left by processes that have ended
// (killed during a save). Files of running processes stay: they may be
// saving right now.
void RemoveStaleTemporaryFiles(const std::string& Target) {
  DIR* dir = ::opendir(DirectoryOf(Target).c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(Target);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryFileOwner(entry->d_name, prefix);
    if (owner <= 0 || ProcessRuns(owner)) continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

std::string KindText(ENotRegularFileError::TKind Kind) {
  switch (Kind) {
    case ENotRegularFileError::nkDirectory:
      return NotRegularReason(S_IFDIR);
    case ENotRegularFileError::nkFifo:
      return NotRegularReason(S_IFIFO);
    case ENotRegularFileError::nkDevice:
      return NotRegularReason(S_IFCHR);
    case ENotRegularFileError::nkSocket:
      return NotRegularReason(S_IFSOCK);
    case ENotRegularFileError::nkDanglingLink:
      return Translate("AtomicFile", "这是一个指向不存在的档案的符号链接");
    case ENotRegularFileError::nkLinkLoop:
      return Translate("AtomicFile", "这是一个符号链接的循环");
    case ENotRegularFileError::nkOther:
      break;
  }
  return NotRegularReason(0);
}

[[noreturn]] void Refuse(const std::string& FileName, ENotRegularFileError::TKind Kind, int Error) {
  throw ENotRegularFileError(CannotWriteText(FileName, KindText(Kind)), Kind, Error);
}

ENotRegularFileError::TKind KindOf(mode_t Mode) {
  if (S_ISDIR(Mode)) return ENotRegularFileError::nkDirectory;
  if (S_ISFIFO(Mode)) return ENotRegularFileError::nkFifo;
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return ENotRegularFileError::nkDevice;
  if (S_ISSOCK(Mode)) return ENotRegularFileError::nkSocket;
  return ENotRegularFileError::nkOther;
}

// The file that a save of FileName replaces: FileName itself, or the file
// its symbolic links lead to.
struct TTarget {
  std::string Path;
  bool Exists = false;
  struct stat Info {};
};

TTarget ResolveTarget(const std::string& FileName) {
  TTarget target;
  target.Path = FileName;
  if (::lstat(FileName.c_str(), &target.Info) != 0) {
    if (errno == ENOENT) return target;  // a new file; a missing directory fails on creation
    ThrowCreateError(FileName, errno);
  }
  if (S_ISLNK(target.Info.st_mode)) {
    if (::stat(FileName.c_str(), &target.Info) != 0) {
      const int error = errno;
      if (error == ELOOP) Refuse(FileName, ENotRegularFileError::nkLinkLoop, error);
      if (error == ENOENT) Refuse(FileName, ENotRegularFileError::nkDanglingLink, error);
      ThrowCreateError(FileName, error);
    }
    char* resolved = ::realpath(FileName.c_str(), nullptr);
    if (resolved == nullptr) ThrowCreateError(FileName, errno);
    target.Path = resolved;
    std::free(resolved);
  }
  target.Exists = true;
  if (!S_ISREG(target.Info.st_mode)) {
    const ENotRegularFileError::TKind kind = KindOf(target.Info.st_mode);
    Refuse(FileName, kind, kind == ENotRegularFileError::nkDirectory ? EISDIR : 0);
  }
  if (FileIsReadOnly(target.Path)) throw EReadOnlyFileError(ReadOnlyText(FileName), EACCES);
  return target;
}

// The replacement being written: unnamed (O_TMPFILE) until it is complete,
// or under its temporary name from the start where the file system has no
// unnamed files. Removes what it made unless Release()d.
class TReplacement {
 public:
  TReplacement(const TTarget& Target, const std::string& FileName)
      : FTarget(Target), FFileName(FileName) {
    const std::string dir = DirectoryOf(Target.Path);
    const mode_t mode = Target.Exists ? kPrivateMode : kNewFileMode;
    int fd = -1;
#ifdef O_TMPFILE
    // An unnamed file gets its name through /proc/self/fd; without /proc it
    // could not be linked (short of a privilege), so it is not made.
    if (UnnamedFilesAllowed.load() && ::access(kProcSelfFd, X_OK) == 0)
      fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#endif
    if (fd < 0) {
      // No unnamed files here (or no directory: the named attempt says why).
      for (int attempt = 0; attempt < kMaxNameAttempts && fd < 0; ++attempt) {
        FName = NewTemporaryName(Target.Path);
        fd = ::open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
      }
      if (fd < 0) {
        const int error = errno;
        FName.clear();
        ThrowCreateError(FileName, error);
      }
    }
    FStream = std::make_unique<TFileStream>(fd, FileName);
  }
  ~TReplacement() {
    FStream.reset();
    if (!FName.empty()) ::unlink(FName.c_str());
  }
  TReplacement(const TReplacement&) = delete;
  TReplacement& operator=(const TReplacement&) = delete;

  TFileStream& Stream() {
    return *FStream;
  }

  // The old file's owner, group and mode.
  void TakeOverAttributes() {
    if (!FTarget.Exists) return;
    const int fd = FStream->Handle();
    if (::fchown(fd, FTarget.Info.st_uid, FTarget.Info.st_gid) != 0) {
      // Only the super-user may give a file away; the group may still be
      // one the saver belongs to.
      if (::fchown(fd, static_cast<uid_t>(-1), FTarget.Info.st_gid) != 0) {
        // The saver's own group then; the mode below still holds.
      }
    }
    // After fchown, which may clear the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, FTarget.Info.st_mode & 07777) != 0) ThrowWriteError(FFileName, errno);
  }

  // Pushes the content to the disk, gives an unnamed file its temporary
  // name, closes it and renames it over the target.
  void Commit() {
    if (!FStream->FlushToDisk()) ThrowWriteError(FFileName, errno);
    if (FName.empty()) LinkUnnamed();
    if (!FStream->Close()) ThrowWriteError(FFileName, errno);
    if (::rename(FName.c_str(), FTarget.Path.c_str()) != 0) ThrowWriteError(FFileName, errno);
    FName.clear();  // it is the target now
    // Make the rename itself durable.
    const int dir = ::open(DirectoryOf(FTarget.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }

 private:
  // linkat cannot replace an existing name, so the complete content first
  // gets a fresh temporary name, which the rename then moves over the target.
  void LinkUnnamed() {
    const std::string self = Format("%s/%d", kProcSelfFd, FStream->Handle());
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
      const std::string name = NewTemporaryName(FTarget.Path);
      int rc = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      if (rc != 0 && errno == ENOENT)  // no /proc: the privileged way, where allowed
        rc = ::linkat(FStream->Handle(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      if (rc == 0) {
        FName = name;
        return;
      }
      if (errno != EEXIST) ThrowWriteError(FFileName, errno);
    }
    ThrowWriteError(FFileName, EEXIST);
  }

  const TTarget& FTarget;
  std::string FFileName;  // as the caller named it, for the messages
  std::string FName;      // the temporary name, empty while unnamed
  std::unique_ptr<TFileStream> FStream;
};

}  // namespace

void ReplaceFile(const std::string& FileName, const TFileContentWriter& Write) {
  const TTarget target = ResolveTarget(FileName);
  RemoveStaleTemporaryFiles(target.Path);
  TReplacement replacement(target, FileName);
  replacement.TakeOverAttributes();
  TFileStream& out = replacement.Stream();
  try {
    Write(out);
  } catch (const EStreamError& e) {
    // A short write surfaces as a plain stream error; the file stream knows
    // the system's reason (ENOSPC, EFBIG, ...).
    if (e.SystemError() == 0 && out.LastWriteError() != 0)
      ThrowWriteError(FileName, out.LastWriteError());
    throw;
  }
  // A writer that did not check every write must not replace the file.
  if (out.LastWriteError() != 0) ThrowWriteError(FileName, out.LastWriteError());
  replacement.Commit();
}

void ReplaceFile(const std::string& FileName, const void* Data, size_t Count) {
  ReplaceFile(FileName, [Data, Count](TStream& Out) {
    const auto* bytes = static_cast<const uint8_t*>(Data);
    constexpr size_t kChunk = size_t{1} << 30;  // WriteBuffer takes 32-bit counts
    for (size_t done = 0; done < Count;) {
      const size_t n = std::min(Count - done, kChunk);
      Out.WriteBuffer(bytes + done, static_cast<int32_t>(n));
      done += n;
    }
  });
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

void SetUnnamedTemporaryFilesAllowed(bool Allowed) {
  UnnamedFilesAllowed.store(Allowed);
}
