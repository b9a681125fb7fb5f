#include "lib/lock_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <sstream>
#include <utility>

#include "lib/directory_reader.h"
#include "lib/process_runs.h"
#include "lib/small_file.h"

namespace {

constexpr size_t kMaxLockBytes = 64 * kKiB;  // a lock is a few short lines
constexpr mode_t kLockMode = 0644;      // others must read who holds it
constexpr int kAcquireAttempts = 3;     // a stale lock taken away, or put back, between

TLockFile::TTakeoverPause TakeoverPause = nullptr;

void Pause(TLockFile::TTakeoverStep Step) {
  if (TakeoverPause != nullptr) TakeoverPause(Step);
}

std::string Serialise(const TLockOwner& Owner) {
  std::string text = "host=" + Owner.Host + "\nuser=" + Owner.User +
                     "\npid=" + std::to_string(Owner.Pid) + "\n";
  if (Owner.StartTicks != 0) text += "started=" + std::to_string(Owner.StartTicks) + "\n";
  if (!Owner.Boot.empty()) text += "boot=" + Owner.Boot + "\n";
  return text;
}

// The bytes of a lock file (at most kMaxLockBytes); false when it cannot
// be read.
bool ReadLockText(const std::string& LockName, std::string& Text) {
  try {
    Text = ReadSmallFile(LockName, kMaxLockBytes, TLinkRule::Refuse);
  } catch (const ESmallFileError&) {
    return false;
  }
  return !Text.empty();
}

// The holder a lock's text names; false when it names none (then it is
// held by someone unknown).
bool ParseOwner(const std::string& Text, TLockOwner& Owner) {
  std::istringstream lines(Text);
  std::string line;
  bool pid = false;
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    char* end = nullptr;
    if (key == "host") Owner.Host = value;
    if (key == "user") Owner.User = value;
    if (key == "boot") Owner.Boot = value;
    if (key == "pid") {
      Owner.Pid = std::strtoll(value.c_str(), &end, 10);
      pid = end != value.c_str() && *end == '\0' && Owner.Pid > 0;
    }
    if (key == "started") {
      const unsigned long long ticks = std::strtoull(value.c_str(), &end, 10);
      Owner.StartTicks = end != value.c_str() && *end == '\0' ? ticks : 0;
    }
  }
  return pid && !Owner.Host.empty();
}

bool ReadOwner(const std::string& LockName, TLockOwner& Owner) {
  std::string text;
  return ReadLockText(LockName, text) && ParseOwner(text, Owner);
}

// Whether Owner is the process Me, by what the lock tells of it.
bool SameProcess(const TLockOwner& Owner, const TLockOwner& Me) {
  return Owner.Host == Me.Host && Owner.Pid == Me.Pid &&
         (Owner.StartTicks == 0 || Owner.StartTicks == Me.StartTicks) &&
         (Owner.Boot.empty() || Owner.Boot == Me.Boot);
}

// Whether the holder of a lock of this host (Me's) has ended: it ran in
// another boot, or no process of its id runs, or the process of its id
// started at another time (the id was given to another).
bool HolderEnded(const TLockOwner& Owner, const TLockOwner& Me) {
  if (Owner.Host != Me.Host) return false;
  if (!Owner.Boot.empty() && !Me.Boot.empty() && Owner.Boot != Me.Boot) return true;
  if (!ProcessRuns(Owner.Pid)) return true;
  if (Owner.StartTicks == 0) return false;
  const uint64_t now = ProcessStartTicks(Owner.Pid);
  return now != 0 && now != Owner.StartTicks;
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

// A name of this taker's own beside the lock, for the stale lock moved aside.
std::string AsideName(const std::string& LockName) {
  static thread_local std::mt19937 random{std::random_device{}()};
  return LockName + "." + std::to_string(::getpid()) + "-" + std::to_string(random()) + ".stale";
}

// Takes the stale lock StaleText away from LockName, unless another taker
// did so first: moves it aside (only one move of it succeeds), and puts
// back what was moved when it is not that lock (then it is the new lock of
// the taker that came first).
bool TakeAway(const std::string& LockName, const std::string& StaleText) {
  const std::string aside = AsideName(LockName);
  if (::rename(LockName.c_str(), aside.c_str()) != 0) return false;
  Pause(TLockFile::tsMovedAside);
  std::string moved;
  const bool stale = ReadLockText(aside, moved) && moved == StaleText;
  // Put back with link(), which never replaces a lock made meanwhile.
  if (!stale && ::link(aside.c_str(), LockName.c_str()) != 0) {
    // A third taker made a lock in the moment between: it holds the file.
  }
  ::unlink(aside.c_str());
  return stale;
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
  me.StartTicks = ProcessStartTicks(me.Pid);
  me.Boot = ThisBootId();
  return me;
}

TLockFile::TResult TLockFile::Acquire(const std::string& FileName, TLockOwner& Owner) {
  Release();
  const std::string lockName = LockFileName(FileName);
  const TLockOwner me = ThisProcess();
  for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
    if (CreateLock(lockName, me)) {
      FLockName = lockName;
      return lrTaken;
    }
    if (errno != EEXIST) return lrUnavailable;
    Owner = TLockOwner();
    std::string text;
    const bool known = ReadLockText(lockName, text) && ParseOwner(text, Owner);
    if (!known) Owner = TLockOwner();  // an unreadable lock names nobody, not half a holder
    if (known && SameProcess(Owner, me)) {
      FLockName = lockName;  // this process's own lock
      return lrTaken;
    }
    if (!known || !HolderEnded(Owner, me)) return lrHeld;
    Pause(tsJudgedStale);
    if (!TakeAway(lockName, text)) continue;  // another taker came first: look again
    Pause(tsVerified);
    if (CreateLock(lockName, me)) {
      FLockName = lockName;
      return lrTaken;
    }
    if (errno != EEXIST) return lrUnavailable;
    // Another taker made its lock between the steps: it holds the file.
  }
  Owner = TLockOwner();
  ReadOwner(lockName, Owner);
  return lrHeld;
}

void TLockFile::Release() {
  if (FLockName.empty()) return;
  // Only a lock that still names this process is removed: someone may have
  // taken over a lock this process left behind.
  TLockOwner owner;
  if (ReadOwner(FLockName, owner) && SameProcess(owner, ThisProcess()))
    ::unlink(FLockName.c_str());
  FLockName.clear();
}

void TLockFile::SetTakeoverPause(TTakeoverPause Pause) {
  TakeoverPause = Pause;
}
