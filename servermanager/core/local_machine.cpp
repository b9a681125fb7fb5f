#include "servermanager/core/local_machine.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr char16_t kPreferencesSection[] = u"Preferences";
constexpr char16_t kNrCoresKey[] = u"NrCores";

// The machine values of the process, each asked for once. Used on the main
// thread (and in a client simulator before its threads start).
struct TMachineValues {
  TLocalMachineSource Source;
  std::optional<std::u16string> UserName;
  std::optional<std::u16string> ComputerName;
  std::optional<double> CPUSpeed;
  std::u16string OSVersion;  // asked for again while empty
  std::optional<int32_t> CoreCount;
};

TMachineValues& Values() {
  static TMachineValues values;
  return values;
}

std::u16string NameOrUnknown(const std::function<std::u16string()>& ask) {
  std::u16string name = ask ? ask() : std::u16string();
  return name.empty() ? std::u16string(kUnknownName) : name;
}

}  // namespace

void SetLocalMachineSource(TLocalMachineSource Source) {
  Values() = TMachineValues{std::move(Source), {}, {}, {}, {}, {}};
}

std::u16string LocalUserName() {
  TMachineValues& v = Values();
  if (!v.UserName) v.UserName = NameOrUnknown(v.Source.UserName);
  return *v.UserName;
}

std::u16string LocalComputerName() {
  TMachineValues& v = Values();
  if (!v.ComputerName) v.ComputerName = NameOrUnknown(v.Source.ComputerName);
  return *v.ComputerName;
}

std::u16string LocalSenderName() {
  return LocalComputerName() + u":" + LocalUserName();
}

double CachedCPUSpeed() {
  TMachineValues& v = Values();
  if (!v.CPUSpeed) v.CPUSpeed = v.Source.CPUSpeed ? v.Source.CPUSpeed() : 0.0;
  return *v.CPUSpeed;
}

std::u16string CachedOSVersion() {
  TMachineValues& v = Values();
  if (v.OSVersion.empty() && v.Source.OSVersion) v.OSVersion = v.Source.OSVersion();
  return v.OSVersion;
}

int32_t LocalCoreCount() {
  TMachineValues& v = Values();
  if (!v.CoreCount) v.CoreCount = std::max(v.Source.CoreCount ? v.Source.CoreCount() : 1, 1);
  return *v.CoreCount;
}

int32_t LimitCoreCount(int32_t AffinityCores, int32_t Setting) {
  int32_t c = AffinityCores;
  if (Setting > 0) {
    c = std::min(Setting, c);
  } else if (Setting < 0) {
    // Keeps -Setting cores free; computed wide so that extreme settings
    // cannot overflow.
    c = static_cast<int32_t>(std::max<int64_t>(int64_t{c} + Setting, 1));
  }
  return std::max(c, 1);
}

int32_t ReadLocalCoreCount(const TRegIniFiles& IniFiles, int32_t AffinityCores) {
  const int32_t setting =
      IniFiles.ReadInteger(kPreferencesSection, kNrCoresKey, AffinityCores, TWelkeIniFile::wifUP);
  return LimitCoreCount(AffinityCores, setting);
}
