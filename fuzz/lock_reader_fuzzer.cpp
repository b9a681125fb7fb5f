// Reads a lock file of arbitrary bytes where a catalogue's lock stands and
// takes the lock, as a program opening the catalogue does. Beyond "no crash,
// no hang, no huge allocation": the lock is taken or held, never
// unavailable in a directory the process may write; a holder that is named
// has a host and a process id; a lock taken is this process's and is gone
// once released.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "lib/lock_file.h"

namespace {

// A directory of this process, removed when the process ends (a plain
// array, so that it outlives every static object the end destroys).
char gDirectory[] = "/tmp/fuzz_lock_reader_XXXXXX";

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(gDirectory, ignored);
}

// The catalogue whose lock the inputs are, in that directory.
const std::string& Catalogue() {
  static const std::string catalogue = [] {
    if (::mkdtemp(gDirectory) == nullptr) __builtin_trap();
    std::atexit(RemoveDirectory);
    return std::string(gDirectory) + "/catalogue.wt";
  }();
  return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string lockName = TLockFile::LockFileName(Catalogue());
  const int fd = ::open(lockName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) __builtin_trap();
  if (::write(fd, Data, Size) != static_cast<ssize_t>(Size)) __builtin_trap();
  ::close(fd);

  TLockOwner owner;
  TLockFile lock;
  switch (lock.Acquire(Catalogue(), owner)) {
    case TLockFile::lrTaken:
      if (!lock.Held()) __builtin_trap();
      lock.Release();
      if (::access(lockName.c_str(), F_OK) == 0 && owner == TLockFile::ThisProcess())
        __builtin_trap();
      break;
    case TLockFile::lrHeld:
      if (lock.Held() || (owner.Pid != 0 && owner.Host.empty()) || owner.Pid < 0) __builtin_trap();
      break;
    case TLockFile::lrUnavailable:
      __builtin_trap();
  }
  ::unlink(lockName.c_str());
  return 0;
}
