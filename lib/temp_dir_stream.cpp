#include "lib/temp_dir_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "lib/directory_reader.h"
#include "lib/file_utilities.h"
#include "lib/stream_errors.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr int32_t kCopyBlockSize = 1 << 16;  // bytes
constexpr int kMaxNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file

// Creates a new file beside Target under a hidden random name (so that a
// directory scan never picks up a half-written file). Returns the open
// handle or -1; Name receives the file's name.
int CreateSibling(const std::string& Target, std::string& Name) {
  const size_t slash = Target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : Target.substr(0, slash + 1);
  std::random_device random;
  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    Name = dir + "." + ExtractFileName(Target) + "." + Format("%08x", random()) + ".tmp";
    const int fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int Handle, const char* Data, int32_t Count) {
  int32_t done = 0;
  while (done < Count) {
    const ssize_t n = ::write(Handle, Data + done, static_cast<size_t>(Count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<int32_t>(n);
  }
  return true;
}

}  // namespace

TTempDirStream::TTempCopy::~TTempCopy() {
  if (!Name.empty()) ::unlink(Name.c_str());
}

TTempDirStream::TTempCopy TTempDirStream::MakeTempCopy(const std::string& AFilename,
                                                       TFileMode Mode) {
  if (!IsCreateMode(Mode) && !FileExists(AFilename))
    throw EFOpenError(Format(Translate("TempDirStream", "无法找到需要打开的档案 %s。").c_str(),
                             AFilename.c_str()));
  TTempCopy copy(NewTempFileName(""));
  if (!IsCreateMode(Mode) && (copy.Name.empty() || !CopyFileToTemp(AFilename, copy.Name)))
    throw EFOpenError(
        Format(Translate("TempDirStream", "进入档案 %s 被拒").c_str(), AFilename.c_str()));
  return copy;
}

TTempDirStream::TTempDirStream(const std::string& AFilename, TFileMode Mode)
    : TTempDirStream(AFilename, Mode, MakeTempCopy(AFilename, Mode)) {}

// When opening the copy throws, Copy deletes it on the way out.
TTempDirStream::TTempDirStream(const std::string& AFilename, TFileMode Mode, TTempCopy Copy)
    : TFileStream(Copy.Name, Mode), FOrgName(AFilename), FTempName(Copy.Name), FOpenMode(Mode) {
  Copy.Name.clear();  // the stream owns the copy now
  FErrorRaised = false;
}

TTempDirStream::~TTempDirStream() {
  Commit();
  Close();
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
}

bool TTempDirStream::Commit() {
  if (FCommitted) return FCommitResult;
  FCommitted = true;
  if (FErrorRaised || !IsWritingMode(FOpenMode)) {
    Close();
    FCommitResult = true;
    return true;
  }
  // A file that cannot be deleted (read-only, as the system sees it) keeps
  // its content; the changes are discarded.
  struct stat original {};
  const bool exists = ::stat(FOrgName.c_str(), &original) == 0;
  if (exists && (FileIsReadOnly(FOrgName) || S_ISDIR(original.st_mode))) {
    Close();
    return false;
  }
  std::string sibling;
  const int out = CreateSibling(FOrgName, sibling);
  if (out < 0) {
    Close();
    return false;
  }
  // Read the copy through a handle of its own (the stream may be open for
  // writing only); /proc/self/fd reaches it even when its name is gone.
  int in = Handle() >= 0
               ? ::open(Format("/proc/self/fd/%d", Handle()).c_str(), O_RDONLY | O_CLOEXEC)
               : -1;
  if (in < 0) in = ::open(FTempName.c_str(), O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0 && (!exists || ::fchmod(out, original.st_mode & 07777) == 0);
  std::vector<char> block(kCopyBlockSize);
  while (ok) {
    const ssize_t got = ::read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = WriteAll(out, block.data(), static_cast<int32_t>(got));
  }
  if (in >= 0) ::close(in);
  ok = ::fsync(out) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  ok = Close() && ok;
  // The one step that replaces the file: the old content stays whole until
  // the new one is complete.
  ok = ok && ::rename(sibling.c_str(), FOrgName.c_str()) == 0;
  if (!ok) ::unlink(sibling.c_str());
  FCommitResult = ok;
  return ok;
}
