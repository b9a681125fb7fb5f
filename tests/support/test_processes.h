#pragma once

// Child processes for tests: ended ones (their ids name no running process),
// running ones, and bodies run under a file-size limit.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "lib/atomic_file.h"

// The id of a process that has ended (and been reaped).
inline pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A process that runs until the object goes.
class TRunningProcess {
 public:
  TRunningProcess() : FPid(::fork()) {
    if (FPid == 0) {
      ::pause();
      ::_exit(0);
    }
  }
  ~TRunningProcess() {
    ::kill(FPid, SIGKILL);
    int status = 0;
    ::waitpid(FPid, &status, 0);
  }
  TRunningProcess(const TRunningProcess&) = delete;
  TRunningProcess& operator=(const TRunningProcess&) = delete;
  pid_t Pid() const { return FPid; }

 private:
  pid_t FPid;
};

// Runs Body in a child process whose files may not grow beyond Limit bytes,
// with SIGXFSZ ignored as the programs ignore it (so that a write beyond
// the limit fails with EFBIG instead of killing the child). The limit holds
// for the child only. Returns Body's result as the child's exit status, or
// -1 when the child did not exit normally.
inline int RunUnderFileSizeLimit(rlim_t Limit, const std::function<int()>& Body) {
  const pid_t child = ::fork();
  if (child == 0) {
    IgnoreFileSizeSignal();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = Limit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int result = Body();
    ::_exit(result);  // no exit handlers of the parent in the child
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
