#include "lib/file_utilities.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "lib/directory_reader.h"
#include "lib/stream_errors.h"
#include "lib/system_reason.h"
#include "lib/temp_dir_stream.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr TFileMode kAccessMask = 0x3;  // the access bits of an open mode
// Parents are made as mkdir -p makes them; the program temp directory itself
// is private to the user.
constexpr mode_t kParentDirMode = 0777;
constexpr mode_t kPrivateDirMode = 0700;
constexpr size_t kCopyBlockSize = 1 << 16;
const char* const kFallbackProgramName = "vesk";

std::string Env(const char* Name) {
  const char* value = std::getenv(Name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string WithoutTrailingDelimiters(std::string Path) {
  while (Path.size() > 1 && Path.back() == '/') Path.pop_back();
  return Path;
}

// The program file's full name, empty when the system does not tell.
std::string ExeFileName() {
  std::vector<char> buf(PATH_MAX);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return {};
  return std::string(buf.data(), static_cast<size_t>(n));
}

// The program file's name without directory; never empty.
std::string ProgramFileName() {
  std::string name = ExtractFileName(ExeFileName());
  if (name.empty()) name = program_invocation_short_name;
  return name.empty() ? kFallbackProgramName : name;
}

// A name that is "" or only dots would turn the program directory into its
// parent; such names take the fallback.
std::string SafeProgramPart(std::string Name) {
  if (Name.empty() || Name == "." || Name == "..") return kFallbackProgramName;
  return Name;
}

// mkdir -p; the last element gets LastMode. True when Path is a directory
// afterwards.
bool ForceDirectories(const std::string& Path, mode_t LastMode) {
  const std::string path = WithoutTrailingDelimiters(Path);
  if (path.empty()) return false;
  size_t from = 1;
  while (true) {
    const size_t slash = path.find('/', from);
    const bool last = slash == std::string::npos;
    const std::string part = last ? path : path.substr(0, slash);
    if (::mkdir(part.c_str(), last ? LastMode : kParentDirMode) != 0 && errno != EEXIST)
      return false;
    if (last) break;
    from = slash + 1;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program temp directory must be a real directory of this user: a link
// or another user's directory put in its place would receive our temporary
// copies and have its content deleted at program end.
bool IsOwnDirectory(const std::string& Path) {
  struct stat st {};
  return ::lstat(WithoutTrailingDelimiters(Path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         st.st_uid == ::geteuid();
}

// Why Path cannot serve as this user's private directory, in the user's
// words: another local user may have made it first (in a shared /tmp).
std::string WhyNotOwnDirectory(const std::string& Path, int CreateError) {
  struct stat st {};
  if (::lstat(WithoutTrailingDelimiters(Path).c_str(), &st) != 0)
    return SystemReason(CreateError != 0 ? CreateError : errno);
  if (S_ISLNK(st.st_mode))
    return Translate("FileUtilities", "它是一个符号链接; 请删除它或设定 TEMP");
  if (!S_ISDIR(st.st_mode)) return Translate("FileUtilities", "它不是目录; 请删除它或设定 TEMP");
  if (st.st_uid != ::geteuid())
    return Format(
        Translate("FileUtilities", "它属于另一个用户 (uid %u); 请让它被删除或设定 TEMP").c_str(),
        static_cast<unsigned>(st.st_uid));
  return SystemReason(CreateError);
}

bool MakeWritable(const std::string& FileName) {
  struct stat st {};
  if (::lstat(FileName.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode) || (st.st_mode & kAnyWrite) != 0) return true;
  return ::chmod(FileName.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool IsSymbolicLink(const std::string& Path) {
  struct stat st {};
  return ::lstat(WithoutTrailingDelimiters(Path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string& ProgramTempName() {
  static std::string name;
  return name;
}

// Every running program that uses the directory holds a shared lock on this
// hidden file in it; the one that can turn its lock exclusive at the end is
// the last and empties the directory.
constexpr char kInstanceLockName[] = ".instances";

// Kept for the whole run once the path is fixed; its destructor runs at
// program end and removes the directory unless another program still uses it.
class TProgramTempDirectory {
 public:
  ~TProgramTempDirectory() {
    // Checked again: whatever took the place of our directory is not ours
    // to empty.
    if (FPath.empty() || !IsOwnDirectory(FPath)) return;
    if (FLockFd >= 0 && ::flock(FLockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(FLockFd);  // another program still works in it
      return;
    }
    ClearDirectory(FPath, true);
    if (FLockFd >= 0) {
      ::unlink((FPath + kInstanceLockName).c_str());
      ::close(FLockFd);
    }
    ::rmdir(FPath.c_str());  // fails, as it should, when hidden files stayed
  }

  std::string Get() {
    const std::lock_guard<std::mutex> lock(FLock);
    if (FPath.empty()) FPath = DetermineTempDirectory();
    errno = 0;
    if (!ForceDirectories(FPath, kPrivateDirMode) || !IsOwnDirectory(FPath))
      throw EFCreateError(Format(Translate("FileUtilities", "不能建立临时磁盘路径 %s: %s").c_str(),
                                 FPath.c_str(), WhyNotOwnDirectory(FPath, errno).c_str()));
    if (FLockFd < 0) {
      FLockFd = ::open((FPath + kInstanceLockName).c_str(),
                       O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (FLockFd >= 0) ::flock(FLockFd, LOCK_SH);
    }
    return FPath;
  }

 private:
  std::mutex FLock;
  std::string FPath;
  int FLockFd = -1;
};

}  // namespace

bool FileExists(const std::string& FileName) {
  struct stat st {};
  // Only regular files: opening a pipe of that name would wait forever.
  return !FileName.empty() && ::stat(FileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileIsReadOnly(const std::string& FileName) {
  struct stat st {};
  if (FileName.empty() || ::stat(FileName.c_str(), &st) != 0) return false;
  if ((st.st_mode & kAnyWrite) == 0) return true;
  return ::access(FileName.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

std::string GetExeDirectory() {
  const std::string exe = ExeFileName();
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string("./") : exe.substr(0, slash + 1);
}

void SetProgramTempName(const std::string& Name) {
  ProgramTempName() = Name;
}

std::string DetermineTempDirectory() {
  // The name set by the program, else the program's name cut before its
  // first ".".
  std::string name = ProgramTempName();
  if (name.empty()) name = ProgramFileName();
  name = SafeProgramPart(name.substr(0, name.find('.')));
  // Base/Folder/, whatever delimiters Base ends in.
  const auto under = [](const std::string& Base, const std::string& Folder) {
    return IncludeTrailingPathDelimiter(WithoutTrailingDelimiters(Base)) + Folder + "/";
  };
  const std::string temp = Env("TEMP");
  if (!temp.empty()) return under(temp, name);
  // Without TEMP the directory is the user's own, so that two users of one
  // machine never meet in it.
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  if (runtime.starts_with('/')) return under(runtime, name);
  std::string base = Env("TMPDIR");
  if (base.empty()) base = "/tmp";
  return under(base, name + "-" + std::to_string(::geteuid()));
}

std::string GetTempDirectory() {
  static TProgramTempDirectory directory;
  return directory.Get();
}

std::string GetAppDataDirectory() {
  std::string base = Env("APPDATA");
  // XDG_DATA_HOME counts only as an absolute path.
  if (base.empty() && Env("XDG_DATA_HOME").starts_with('/')) base = Env("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = Env("HOME");
    base = (home.empty() ? std::string(".") : WithoutTrailingDelimiters(home)) + "/.local/share";
  }
  // The program file name without its extension.
  std::string name = ProgramFileName();
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  const std::string path =
      IncludeTrailingPathDelimiter(WithoutTrailingDelimiters(base)) + SafeProgramPart(name) + "/";
  ForceDirectories(path, kParentDirMode);
  return path;
}

bool CopyFileToTemp(const std::string& Source, const std::string& Target) {
  struct stat st {};
  if (::lstat(Target.c_str(), &st) == 0) {
    if (!MakeWritable(Target) || ::unlink(Target.c_str()) != 0) return false;
  }
  // O_NONBLOCK: a pipe of that name must not hold us up; only regular files
  // are copied.
  const int in = ::open(Source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  struct stat sourceStat {};
  if (::fstat(in, &sourceStat) != 0 || !S_ISREG(sourceStat.st_mode)) {
    ::close(in);
    return false;
  }
  // O_EXCL: fails when something has taken the name meanwhile.
  const int out =
      ::open(Target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sourceStat.st_mode & 0777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  std::vector<char> block(kCopyBlockSize);
  while (ok) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ssize_t put = 0;
    while (ok && put < got) {
      const ssize_t n = ::write(out, block.data() + put, static_cast<size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;
      put += n > 0 ? n : 0;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) ::unlink(Target.c_str());
  return ok;
}

std::string NewTempFileName(const std::string& Prefix) {
  if (Prefix.find('/') != std::string::npos) return {};
  // mkstemps creates the file atomically under a random name.
  constexpr int kSuffixLength = 4;  // ".tmp"
  std::string name = GetTempDirectory() + Prefix + "XXXXXX.tmp";
  const int fd = ::mkstemps(name.data(), kSuffixLength);
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

void ClearDirectory(const std::string& ADir, bool WithSubdirs) {
  const std::string dir = WithoutTrailingDelimiters(ADir);
  if (dir.empty() || dir == "/") return;
  TDirectoryReader reader(dir);
  for (const auto& file : reader.Files()) {
    MakeWritable(file.Name);
    ::unlink(file.Name.c_str());
  }
  if (!WithSubdirs) return;
  for (const auto& sub : reader.SubDirectories()) {
    const std::string path = WithoutTrailingDelimiters(sub);
    // A link to a directory goes, what it points to stays.
    if (IsSymbolicLink(path)) {
      ::unlink(path.c_str());
      continue;
    }
    ClearDirectory(path, true);
    ::rmdir(path.c_str());
  }
}

std::unique_ptr<TBufferedStream> OpenBufferedFile(const std::string& FileName, TFileMode Mode,
                                                  bool UseTempCopy) {
  const bool exists = FileExists(FileName);
  if (exists && IsWritingMode(Mode) && FileIsReadOnly(FileName))
    throw EFOpenError(Format(Translate("FileUtilities", "不能写入档案. 档案 %s 是只读的。").c_str(),
                             FileName.c_str()));
  if (!exists && !IsCreateMode(Mode))
    throw EFOpenError(Format(Translate("FileUtilities", "无法找到需要打开的档案 %s。").c_str(),
                             FileName.c_str()));
  // The buffer reads each block before changing it: a write-only handle
  // would write back blocks it could not read and wipe the bytes around a
  // write. Write access therefore opens for reading and writing.
  TFileMode openMode = Mode;
  if (!IsCreateMode(Mode) && (Mode & kAccessMask) == fmOpenWrite)
    openMode = static_cast<TFileMode>((Mode & ~kAccessMask) | fmOpenReadWrite);
  std::unique_ptr<TStream> file;
  if (UseTempCopy) {
    file = std::make_unique<TTempDirStream>(FileName, openMode);
  } else {
    file = std::make_unique<TFileStream>(FileName, openMode);
  }
  return std::make_unique<TBufferedStream>(std::move(file));
}
