// Lock files: who holds a file, stale locks of ended processes, and that a
// lock of someone else is never removed.
#include "lib/lock_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lib/process_runs.h"
#include "tests/lib/test_streams.h"
#include "tests/support/test_processes.h"

namespace {

// Whether the child Pid has ended without being reaped, without reaping it.
bool IsZombie(pid_t Pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == Pid;
}

// A lock as an older version wrote it: without start and boot.
std::string LockText(const std::string& Host, const std::string& User, int64_t Pid) {
  return "host=" + Host + "\nuser=" + User + "\npid=" + std::to_string(Pid) + "\n";
}

std::string LockText(const std::string& Host, const std::string& User, int64_t Pid,
                     uint64_t Started, const std::string& Boot) {
  return LockText(Host, User, Pid) + "started=" + std::to_string(Started) + "\nboot=" + Boot +
         "\n";
}

// The lock this process writes.
std::string OwnLockText() {
  const TLockOwner me = TLockFile::ThisProcess();
  return LockText(me.Host, me.User, ::getpid(), ProcessStartTicks(::getpid()), ThisBootId());
}

TEST(LockFile, NamesTheHolderBesideTheFileAndGoesWithRelease) {
  TScratchDirectory dir;
  const std::string file = dir / "cat.wt";
  EXPECT_EQ(TLockFile::LockFileName(file), dir / ".cat.wt.lock");
  TLockFile lock;
  TLockOwner owner;
  ASSERT_EQ(lock.Acquire(file, owner), TLockFile::lrTaken);
  const TLockOwner me = TLockFile::ThisProcess();
  EXPECT_EQ(ReadFile(dir / ".cat.wt.lock"), OwnLockText());
  EXPECT_NE(me.StartTicks, 0u);
  EXPECT_FALSE(me.Boot.empty());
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
       {me.Host, "anna", running.Pid(), 0, {}}},
      {"ended process of this host",
       LockText(me.Host, "anna", EndedProcess()),
       TLockFile::lrTaken,
       {}},
      {"ended process its parent has not reaped",
       LockText(me.Host, "anna", zombie),
       TLockFile::lrTaken,
       {}},
      {"live process of this host, started then",
       LockText(me.Host, "anna", running.Pid(), ProcessStartTicks(running.Pid()), me.Boot),
       TLockFile::lrHeld,
       {me.Host, "anna", running.Pid(), 0, {}}},
      {"its id now given to a process that started later",
       LockText(me.Host, "anna", running.Pid(), ProcessStartTicks(running.Pid()) - 1, me.Boot),
       TLockFile::lrTaken,
       {}},
      {"its id running again after a restart",
       LockText(me.Host, "anna", running.Pid(), ProcessStartTicks(running.Pid()),
                "00000000-0000-0000-0000-000000000000"),
       TLockFile::lrTaken,
       {}},
      {"process of another host",
       LockText("elsewhere", "bert", EndedProcess()),
       TLockFile::lrHeld,
       {"elsewhere", "bert", 0, 0, {}}},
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
      EXPECT_EQ(ReadFile(TLockFile::LockFileName(file)), OwnLockText());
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

// Two programs that take over the same stale lock at once, each stopped
// between the steps of its takeover and let on in the order of the case:
// whatever the order, exactly one of them gets the lock, the lock names it,
// and nothing moved aside is left.
namespace takeover {

int Report = -1;  // the child's events to the test
int Go = -1;      // the test lets the child on

void Send(char Kind, char Value) {
  const char event[2] = {Kind, Value};
  if (::write(Report, event, 2) != 2) ::_exit(3);
}

void Wait() {
  char go = 0;
  if (::read(Go, &go, 1) != 1) ::_exit(3);
}

void PauseAtStep(TLockFile::TTakeoverStep Step) {
  Send('S', static_cast<char>(Step));
  Wait();
}

struct TTaker {
  pid_t Pid = 0;
  int Events = -1;
  int Go = -1;
  int Result = -1;  // TLockFile::TResult once it returned
  std::string Steps;  // the steps it stopped at, in order ("0", "1", "2")

  // Waits for the taker's next event: a step it stopped at, or its result.
  void Next() {
    char event[2] = {};
    ASSERT_EQ(::read(Events, event, 2), 2);
    if (event[0] == 'R')
      Result = event[1];
    else
      Steps += static_cast<char>('0' + event[1]);
  }
  void Resume() {
    ASSERT_EQ(::write(Go, "g", 1), 1);
  }
};

TTaker StartTaker(const std::string& File) {
  int events[2];
  int go[2];
  EXPECT_EQ(::pipe(events), 0);
  EXPECT_EQ(::pipe(go), 0);
  TTaker taker;
  taker.Pid = ::fork();
  if (taker.Pid == 0) {
    Report = events[1];
    Go = go[0];
    TLockFile::SetTakeoverPause(&PauseAtStep);
    TLockFile lock;
    TLockOwner owner;
    const TLockFile::TResult result = lock.Acquire(File, owner);
    Send('R', static_cast<char>(result));
    Wait();  // holds the lock (and runs) until the test has looked
    ::_exit(0);
  }
  ::close(events[1]);
  ::close(go[0]);
  taker.Events = events[0];
  taker.Go = go[1];
  return taker;
}

}  // namespace takeover

TEST(LockFile, OfTwoTakersOfAStaleLockExactlyOneWinsWhateverTheOrder) {
  using takeover::TTaker;
  const TLockOwner me = TLockFile::ThisProcess();
  const struct {
    const char* Name;
    const char* Order;  // whom to let on, one step each: A or B
  } cases[] = {
      {"A to the end, then B", "AAAABBB"},
      {"B moves the lock A made back", "AAABBBB"},
      {"B between A's move and A's check", "ABAAA"},
      {"B between A's check and A's new lock", "AABAA"},
      {"B first, A after", "BBBBAAA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScratchDirectory dir;
    const std::string file = dir / "cat.wt";
    WriteFile(TLockFile::LockFileName(file), LockText(me.Host, "anna", EndedProcess()));
    TTaker takers[2] = {takeover::StartTaker(file), takeover::StartTaker(file)};
    // Each stops where it judged the lock stale.
    for (TTaker& taker : takers) {
      taker.Next();
      ASSERT_EQ(taker.Steps, "0");
    }
    for (const char* who = c.Order; *who != '\0'; ++who) {
      TTaker& taker = takers[*who == 'A' ? 0 : 1];
      if (taker.Result >= 0) continue;
      taker.Resume();
      taker.Next();
    }
    for (TTaker& taker : takers)
      while (taker.Result < 0) {
        taker.Resume();
        taker.Next();
      }
    const int winners = (takers[0].Result == TLockFile::lrTaken) +
                        (takers[1].Result == TLockFile::lrTaken);
    EXPECT_EQ(winners, 1) << "A " << takers[0].Result << " after steps " << takers[0].Steps
                          << ", B " << takers[1].Result << " after steps " << takers[1].Steps;
    const TTaker& winner = takers[0].Result == TLockFile::lrTaken ? takers[0] : takers[1];
    const std::string lock = ReadFile(TLockFile::LockFileName(file));
    EXPECT_NE(lock.find("pid=" + std::to_string(winner.Pid) + "\n"), std::string::npos) << lock;
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "")) {
      (void)entry;
      ++entries;
    }
    EXPECT_EQ(entries, 1) << "a lock moved aside was left";
    for (TTaker& taker : takers) {
      taker.Resume();
      int status = 0;
      ::waitpid(taker.Pid, &status, 0);
      ::close(taker.Events);
      ::close(taker.Go);
    }
  }
}

}  // namespace
