#include "lib/lock_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "lib/directory_reader.h"
#include "lib/process_runs.h"
#include "lib/small_file.h"

namespace {

constexpr size_t kMaxLockBytes = 64 * kKiB;  // a lock is a few short lines
constexpr mode_t kLockMode = 0644;      // others must read who holds it

std::string Serialise(const TLockOwner& Owner) {
  return "host=" + Owner.Host + "\nuser=" + Owner.User + "\npid=" + std::to_string(Owner.Pid) +
         "\n";
}

// The holder named by a lock file; false when it cannot be read (then it is
// held by someone unknown).
bool ReadOwner(const std::string& LockName, TLockOwner& Owner) {
  std::string text;
  try {
    text = ReadSmallFile(LockName, kMaxLockBytes, TLinkRule::Refuse);
  } catch (const ESmallFileError&) {
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  bool pid = false;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (key == "host") Owner.Host = value;
    if (key == "user") Owner.User = value;
    if (key == "pid") {
      char* end = nullptr;
      Owner.Pid = std::strtoll(value.c_str(), &end, 10);
      pid = end != value.c_str() && *end == '\0' && Owner.Pid > 0;
    }
  }
  return pid && !Owner.Host.empty();
}

// Creates the lock file with Me (this process) as its holder; false with
// errno set when it cannot (EEXIST: someone holds it).
bool CreateLock(const std::string& LockName, const TLockOwner& Me) {
  const int fd =
      ::open(LockName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kLockMode);
  if (fd < 0) return false;
  const std::string text = Serialise(Me);
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int error = errno;
  ::close(fd);
  if (!written) {
    ::unlink(LockName.c_str());
    errno = error;
  }
  return written;
}

}  // namespace

TLockFile::~TLockFile() {
  Release();
}

TLockFile::TLockFile(TLockFile&& Other) noexcept : FLockName(std::exchange(Other.FLockName, {})) {}

TLockFile& TLockFile::operator=(TLockFile&& Other) noexcept {
  if (this != &Other) {
    // The same lock taken again (the file opened anew) stays in place.
    if (FLockName != Other.FLockName) Release();
    FLockName = std::exchange(Other.FLockName, {});
  }
  return *this;
}

std::string TLockFile::LockFileName(const std::string& FileName) {
  const size_t slash = FileName.rfind('/');
  const std::string dir =
      slash == std::string::npos ? std::string() : FileName.substr(0, slash + 1);
  return dir + "." + ExtractFileName(FileName) + ".lock";
}

TLockOwner TLockFile::ThisProcess() {
  TLockOwner me;
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) == 0) me.Host = host;
  if (me.Host.empty()) me.Host = "localhost";
  if (const passwd* user = ::getpwuid(::geteuid()); user != nullptr && user->pw_name != nullptr)
    me.User = user->pw_name;
  else if (const char* name = std::getenv("USER"); name != nullptr)
    me.User = name;
  me.Pid = ::getpid();
  return me;
}

TLockFile::TResult TLockFile::Acquire(const std::string& FileName, TLockOwner& Owner) {
  Release();
  const std::string lockName = LockFileName(FileName);
  const TLockOwner me = ThisProcess();
  // Twice at most: once more after taking away a stale lock.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (CreateLock(lockName, me)) {
      FLockName = lockName;
      return lrTaken;
    }
    if (errno != EEXIST) return lrUnavailable;
    Owner = TLockOwner();
    const bool known = ReadOwner(lockName, Owner);
    if (known && Owner == me) {
      FLockName = lockName;  // this process's own lock
      return lrTaken;
    }
    const bool stale = known && Owner.Host == me.Host && !ProcessRuns(Owner.Pid);
    if (!stale) return lrHeld;
    ::unlink(lockName.c_str());
  }
  return lrHeld;
}

void TLockFile::Release() {
  if (FLockName.empty()) return;
  // Only a lock that still names this process is removed: someone may have
  // taken over a lock this process left behind.
  TLockOwner owner;
  if (ReadOwner(FLockName, owner) && owner == ThisProcess()) ::unlink(FLockName.c_str());
  FLockName.clear();
}
