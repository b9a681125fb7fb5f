#include "servermanager/sim/registration_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace {

constexpr mode_t kFileMode = 0644;  // readable by Ostrel of every user, narrowed by the umask
constexpr int kNameAttempts = 100;

std::string Reason(const std::string& FileName, int Error) {
  return "cannot write " + FileName + ": " + std::strerror(Error);
}

// A hidden name beside FileName, free at the moment it is made.
std::string HiddenName(const std::string& FileName) {
  static thread_local std::mt19937 random{std::random_device{}()};
  const size_t slash = FileName.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  return dir + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(random());
}

bool WriteAll(int Fd, const std::string& Bytes) {
  for (size_t done = 0; done < Bytes.size();) {
    const ssize_t n = ::write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

TRegistrationFile::~TRegistrationFile() {
  Remove();
}

bool TRegistrationFile::Create(const std::string& FileName, const std::string& Bytes,
                               std::string& Error) {
  Remove();
  // 1. The content under a hidden name of its own (O_EXCL: never an
  //    existing file, never through a link).
  std::string hidden;
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    hidden = HiddenName(FileName);
    fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    Error = Reason(FileName, errno);
    return false;
  }
  struct stat made {};
  const bool written = WriteAll(fd, Bytes) && ::fstat(fd, &made) == 0;
  const int writeError = errno;
  if (!written) {
    ::close(fd);
    ::unlink(hidden.c_str());
    Error = Reason(FileName, writeError);
    return false;
  }
  // 2. The complete file at its name; link() never follows nor replaces
  //    what is there. A regular file of a killed simulator is removed
  //    once; anything else at the name is refused.
  int error = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::link(hidden.c_str(), FileName.c_str()) == 0) {
      error = 0;
      break;
    }
    error = errno;
    struct stat there {};
    if (error != EEXIST || attempt > 0 || ::lstat(FileName.c_str(), &there) != 0 ||
        !S_ISREG(there.st_mode) || ::unlink(FileName.c_str()) != 0)
      break;
  }
  ::unlink(hidden.c_str());
  if (error != 0) {
    ::close(fd);
    struct stat there {};
    Error = error == EEXIST && ::lstat(FileName.c_str(), &there) == 0 && S_ISLNK(there.st_mode)
                ? "cannot write " + FileName + ": a symbolic link is in its place"
                : Reason(FileName, error);
    return false;
  }
  FFileName = FileName;
  FHandle = fd;
  FDevice = made.st_dev;
  FInode = made.st_ino;
  return true;
}

void TRegistrationFile::Remove() {
  if (FFileName.empty()) return;
  struct stat there {};
  if (::lstat(FFileName.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
      there.st_dev == FDevice && there.st_ino == FInode)
    ::unlink(FFileName.c_str());
  FFileName.clear();
  ::close(FHandle);
  FHandle = -1;
}
