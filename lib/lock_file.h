#pragma once

#include <cstdint>
#include <string>

// Who has a file open for editing: a lock file ".NAME.lock" beside the file
// NAME, holding the host, the user, the process id of the holder, when that
// process started (clock ticks since the boot) and the boot it runs in, one
// "key=value" line each. Programs (and consultants on a shared drive) that
// open the same file learn who has it before their saves overwrite each
// other's work; the lock stops nobody, it only tells.
//
//   TLockFile lock;
//   TLockOwner owner;
//   if (lock.Acquire("cat.wt", owner) == TLockFile::lrHeld) AskTheUser(owner);
//
// A lock of a process of this host that no longer runs (a crash) is stale
// and is taken over: by process id, start and boot, so that an id given
// again to another process, or a lock from before a restart, counts as
// ended (a lock without start and boot, written by an older version, is
// judged by its process id). Of several programs that take over the same
// stale lock at once exactly one gets it: each moves the stale lock aside
// under a name of its own (only one such move of the file succeeds), checks
// that what it moved is the lock it judged stale (else it puts it back),
// and only then creates the new lock, which fails when another did so
// first. A lock of this very process counts as its own. A lock of another
// host is always respected: its process cannot be looked at.
struct TLockOwner {
  std::string Host;
  std::string User;
  int64_t Pid = 0;
  uint64_t StartTicks = 0;  // 0: not known (an older lock)
  std::string Boot;         // empty: not known

  bool operator==(const TLockOwner&) const = default;
};

class TLockFile {
 public:
  enum TResult {
    lrTaken,       // this object holds the lock now
    lrHeld,        // another holds it (Owner says who); nothing changed
    lrUnavailable  // no lock can be made there (for example a directory the user may not
                   // write); nothing changed
  };

  TLockFile() = default;
  // Releases the lock it holds.
  ~TLockFile();
  TLockFile(const TLockFile&) = delete;
  TLockFile& operator=(const TLockFile&) = delete;
  TLockFile(TLockFile&& Other) noexcept;
  TLockFile& operator=(TLockFile&& Other) noexcept;

  // Takes the lock of FileName, releasing any lock held before. Owner
  // receives the holder when the result is lrHeld.
  TResult Acquire(const std::string& FileName, TLockOwner& Owner);
  // Removes the lock file, when it is still this process's.
  void Release();
  bool Held() const { return !FLockName.empty(); }

  // ".NAME.lock" in the directory of FileName.
  static std::string LockFileName(const std::string& FileName);
  // This process as a lock names it.
  static TLockOwner ThisProcess();

  // The steps of taking over a stale lock, where tests stop a taker to let
  // another run between them.
  enum TTakeoverStep {
    tsJudgedStale,  // the lock was read and its holder judged ended
    tsMovedAside,   // the lock was renamed to this taker's own name
    tsVerified      // what was moved is the stale lock; the new one is made next
  };
  using TTakeoverPause = void (*)(TTakeoverStep Step);
  // Called at each step of every takeover of this process; null: none.
  static void SetTakeoverPause(TTakeoverPause Pause);

 private:
  std::string FLockName;  // the lock file this object made; empty when it holds none
};
