#include "lib/process_runs.h"

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The fields of /proc/PID/stat after the command, from the state on;
// empty where there is no such file (no /proc, or the process just went).
std::string StatAfterCommand(int64_t Pid) {
  std::ifstream stat("/proc/" + std::to_string(Pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return {};
  // "PID (COMMAND) STATE ...": the command may itself hold ") ".
  const std::string::size_type end = line.rfind(") ");
  return end == std::string::npos ? std::string() : line.substr(end + 2);
}

// The state letter ('Z' for a zombie); 0 where it is not known.
char ProcessState(int64_t Pid) {
  const std::string fields = StatAfterCommand(Pid);
  return fields.empty() ? 0 : fields[0];
}

}  // namespace

bool ProcessRuns(int64_t Pid) {
  if (Pid <= 0) return false;
  if (::kill(static_cast<pid_t>(Pid), 0) != 0 && errno != EPERM) return false;
  return ProcessState(Pid) != 'Z';
}

uint64_t ProcessStartTicks(int64_t Pid) {
  if (Pid <= 0) return 0;
  // The state is field 3; the start time is field 22.
  std::istringstream fields(StatAfterCommand(Pid));
  std::string field;
  for (int number = 3; number < 22 && fields >> field; ++number) {
  }
  uint64_t ticks = 0;
  return fields >> ticks ? ticks : 0;
}

const std::string& ThisBootId() {
  // It stays the same while the process runs: read once.
  static const std::string boot = [] {
    std::ifstream file("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(file, id);
    return id;
  }();
  return boot;
}
