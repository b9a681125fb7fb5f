#pragma once

#include <cstdint>
#include <string>

// Who has a file open for editing: a lock file ".NAME.lock" beside the file
// NAME, holding the host, the user and the process id of the holder, one
// "key=value" line each. Programs (and consultants on a shared drive) that
// open the same file learn who has it before their saves overwrite each
// other's work; the lock stops nobody, it only tells.
//
//   TLockFile lock;
//   TLockOwner owner;
//   if (lock.Acquire("cat.wt", owner) == TLockFile::lrHeld) AskTheUser(owner);
//
// A lock of a process of this host that no longer runs (a crash) is stale
// and is taken over. A lock of this very process counts as its own. A lock
// of another host is always respected: its process cannot be looked at.
struct TLockOwner {
  std::string Host;
  std::string User;
  int64_t Pid = 0;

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

 private:
  std::string FLockName;  // the lock file this object made; empty when it holds none
};
