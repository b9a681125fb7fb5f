// Lock files: who holds a file, stale locks of ended processes, and that a
// lock of someone else is never removed.
#include "lib/lock_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/lib/test_streams.h"
#include "tests/support/test_processes.h"

namespace {

// Whether the child Pid has ended without being reaped, without reaping it.
bool IsZombie(pid_t Pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == Pid;
}

std::string LockText(const std::string& Host, const std::string& User, int64_t Pid) {
  return "host=" + Host + "\nuser=" + User + "\npid=" + std::to_string(Pid) + "\n";
}

TEST(LockFile, NamesTheHolderBesideTheFileAndGoesWithRelease) {
  TScratchDirectory dir;
  const std::string file = dir / "cat.wt";
  EXPECT_EQ(TLockFile::LockFileName(file), dir / ".cat.wt.lock");
  TLockFile lock;
  TLockOwner owner;
  ASSERT_EQ(lock.Acquire(file, owner), TLockFile::lrTaken);
  const TLockOwner me = TLockFile::ThisProcess();
  EXPECT_EQ(ReadFile(dir / ".cat.wt.lock"), LockText(me.Host, me.User, ::getpid()));
  lock.Release();
  EXPECT_FALSE(Exists(dir / ".cat.wt.lock"));
}

TEST(LockFile, RespectsLiveAndForeignLocksAndTakesOverStaleOnes) {
  const TLockOwner me = TLockFile::ThisProcess();
  TRunningProcess running;
  // A child that has ended and is not waited for until the cases are done:
  // it stays a zombie, whose id kill() still finds.
  const pid_t zombie = ::fork();
  if (zombie == 0) ::_exit(0);
  while (!IsZombie(zombie)) ::usleep(1000);
  struct TCase {
    const char* Name;
    std::string Existing;  // the lock found
    TLockFile::TResult Result;
    TLockOwner Owner;  // expected holder when held
  };
  const std::vector<TCase> cases = {
      {"live process of this host",
       LockText(me.Host, "anna", running.Pid()),
       TLockFile::lrHeld,
       {me.Host, "anna", running.Pid()}},
      {"ended process of this host",
       LockText(me.Host, "anna", EndedProcess()),
       TLockFile::lrTaken,
       {}},
      {"ended process its parent has not reaped",
       LockText(me.Host, "anna", zombie),
       TLockFile::lrTaken,
       {}},
      {"process of another host",
       LockText("elsewhere", "bert", EndedProcess()),
       TLockFile::lrHeld,
       {"elsewhere", "bert", 0}},
      {"unreadable lock", "garbage", TLockFile::lrHeld, {}},
      // Half a holder (no host) is nobody, not a user of no host.
      {"lock naming no host", "user=anna\npid=999999\n", TLockFile::lrHeld, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScratchDirectory dir;
    const std::string file = dir / "cat.wt";
    WriteFile(TLockFile::LockFileName(file), c.Existing);
    TLockFile lock;
    TLockOwner owner;
    EXPECT_EQ(lock.Acquire(file, owner), c.Result);
    if (c.Result == TLockFile::lrHeld) {
      EXPECT_FALSE(lock.Held());
      EXPECT_EQ(owner.Host, c.Owner.Host);
      EXPECT_EQ(owner.User, c.Owner.User);
      if (c.Owner.Pid != 0) {
        EXPECT_EQ(owner.Pid, c.Owner.Pid);
      }
      lock.Release();
      EXPECT_EQ(ReadFile(TLockFile::LockFileName(file)), c.Existing);  // never removed
    } else {
      EXPECT_TRUE(lock.Held());
      EXPECT_EQ(ReadFile(TLockFile::LockFileName(file)), LockText(me.Host, me.User, ::getpid()));
    }
  }
  int status = 0;
  ::waitpid(zombie, &status, 0);
}

TEST(LockFile, ReleaseLeavesALockSomeoneElseTookOver) {
  TScratchDirectory dir;
  const std::string file = dir / "cat.wt";
  TLockFile lock;
  TLockOwner owner;
  ASSERT_EQ(lock.Acquire(file, owner), TLockFile::lrTaken);
  const std::string theirs = LockText("elsewhere", "bert", 42);
  WriteFile(TLockFile::LockFileName(file), theirs);
  lock.Release();
  EXPECT_EQ(ReadFile(TLockFile::LockFileName(file)), theirs);
}

TEST(LockFile, NoLockWhereNoneCanBeMadeAndMovingKeepsIt) {
  TScratchDirectory dir;
  TLockFile lock;
  TLockOwner owner;
  EXPECT_EQ(lock.Acquire(dir / "no-such-folder/cat.wt", owner), TLockFile::lrUnavailable);
  EXPECT_FALSE(lock.Held());

  ASSERT_EQ(lock.Acquire(dir / "cat.wt", owner), TLockFile::lrTaken);
  TLockFile moved = std::move(lock);
  EXPECT_TRUE(moved.Held());
  EXPECT_FALSE(lock.Held());  // NOLINT(bugprone-use-after-move): moved-from is empty
  lock.Release();
  EXPECT_TRUE(Exists(dir / ".cat.wt.lock"));
}

}  // namespace
