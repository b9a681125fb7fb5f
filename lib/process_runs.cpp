#include "lib/process_runs.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace {

// The state letter of /proc/PID/stat ('Z' for a zombie); 0 where there is
// no such file (no /proc, or the process just went).
char ProcessState(int64_t Pid) {
  std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  // "PID (COMMAND) STATE ...": the command may itself hold ") ".
  const std::string::size_type end = line.rfind(") ");
  return end == std::string::npos || end + 2 >= line.size() ? 0 : line[end + 2];
}

}  // namespace

bool ProcessRuns(int64_t Pid) {
  if (Pid <= 0) return false;
  if (::kill(static_cast<pid_t>(Pid), 0) != 0 && errno != EPERM) return false;
  return ProcessState(Pid) != 'Z';
}
