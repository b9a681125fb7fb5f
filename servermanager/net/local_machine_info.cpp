#include "servermanager/net/local_machine_info.h"

#include <pwd.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <exception>
#include <vector>

#include "lib/text.h"
#include "servermanager/core/local_machine.h"
#include "servermanager/net/qt_ini_file.h"
#include "servermanager/net/system_metrics.h"

namespace {

// Room asked for a name, in characters, as the names are shown and sent.
constexpr size_t kNameRoom = 64;
constexpr int kAffinityBits = 64;

std::u16string TrimmedName(std::string Name) {
  if (Name.size() > kNameRoom) Name.resize(kNameRoom);
  const auto first = Name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = Name.find_last_not_of(" \t");
  return FromUtf8(Name.substr(first, last - first + 1));
}

}  // namespace

std::u16string GetLocalUserName() {
  // The account of the effective user; the login name of the terminal is not
  // asked because a program started from a desktop has none.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_name) {
    std::u16string name = TrimmedName(found->pw_name);
    if (!name.empty()) return name;
  }
  return kUnknownName;
}

std::u16string GetLocalComputerName() {
  std::array<char, 256> host{};
  if (gethostname(host.data(), host.size() - 1) == 0) {
    std::u16string name = TrimmedName(host.data());
    if (!name.empty()) return name;
  }
  return kUnknownName;
}

int32_t CountAffinityCores() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof(mask), &mask) != 0) return 1;
  int32_t count = 0;
  for (int cpu = 0; cpu < kAffinityBits; ++cpu)
    if (CPU_ISSET(cpu, &mask)) ++count;
  return count;
}

int32_t ComputeLocalCoreCount() {
  const int32_t affinity = CountAffinityCores();
  try {
    const auto iniFiles = CreateProgramIniFiles();
    return ReadLocalCoreCount(*iniFiles, affinity);
  } catch (const std::exception&) {
    // No ini file can be written anywhere: no limit can have been set.
    return LimitCoreCount(affinity, 0);
  }
}

void InstallLocalMachineSource() {
  TLocalMachineSource source;
  source.UserName = GetLocalUserName;
  source.ComputerName = GetLocalComputerName;
  source.CPUSpeed = TSystemMetrics::CPUspeed;
  source.OSVersion = TSystemMetrics::OSVersion;
  source.CoreCount = ComputeLocalCoreCount;
  SetLocalMachineSource(std::move(source));
}
