#include "servermanager/net/system_metrics.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "servermanager/core/machine_info_text.h"

namespace {

constexpr char kCpuInfoFile[] = "/proc/cpuinfo";
constexpr char kMaxFreqFile[] = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
constexpr char kOsReleaseFile[] = "/etc/os-release";
constexpr char kOsReleaseFallback[] = "/usr/lib/os-release";
constexpr char kMemInfoFile[] = "/proc/meminfo";
constexpr char kOnlineCpusFile[] = "/sys/devices/system/cpu/online";
constexpr char kRenderDeviceDir[] = "/dev/dri";
constexpr int32_t kMaxColorBits = 24;
constexpr int32_t kExponentModulus = 32;

// The whole text of a small system file; empty when it cannot be read.
std::string ReadTextFile(const char* Name) {
  std::ifstream in(Name, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::u16string TSystemMetrics::ProcessorName() {
  return ParseCpuInfoModelName(ReadTextFile(kCpuInfoFile));
}

double TSystemMetrics::CPUspeed() {
  const double maxFreq = ParseKiloHertzText(ReadTextFile(kMaxFreqFile));
  if (maxFreq > 0) return maxFreq;
  return ParseCpuInfoMHz(ReadTextFile(kCpuInfoFile));
}

std::u16string TSystemMetrics::OSVersion() {
  std::u16string name = ParseOsReleaseName(ReadTextFile(kOsReleaseFile));
  if (name.empty()) name = ParseOsReleaseName(ReadTextFile(kOsReleaseFallback));
  return name;
}

int32_t TSystemMetrics::CountLeadingCpus(const std::string& OnlineList) {
  // The list is comma-separated ranges "a-b" or single numbers, ascending.
  int32_t next = 0;  // the processor that must come next to keep counting
  std::istringstream ranges(OnlineList);
  std::string range;
  while (std::getline(ranges, range, ',')) {
    const auto dash = range.find('-');
    try {
      const int32_t first = std::stoi(range.substr(0, dash));
      const int32_t last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
      if (first != next || last < first) break;
      next = last + 1;
    } catch (const std::exception&) {
      break;
    }
  }
  return next;
}

int32_t TSystemMetrics::NrOfCPUs() {
  return CountLeadingCpus(ReadTextFile(kOnlineCpusFile));
}

int64_t TSystemMetrics::TotalMemory() {
  return ParseMemInfoMiB(ReadTextFile(kMemInfoFile), "MemTotal");
}

int64_t TSystemMetrics::FreeMemory() {
  return ParseMemInfoMiB(ReadTextFile(kMemInfoFile), "MemAvailable");
}

bool TSystemMetrics::SupportsOpenGL() {
  static const char* const kLibraryPlaces[] = {"/usr/lib/x86_64-linux-gnu/libGL.so.1",
                                               "/usr/lib/aarch64-linux-gnu/libGL.so.1",
                                               "/usr/lib64/libGL.so.1", "/usr/lib/libGL.so.1"};
  std::error_code ec;
  for (const char* place : kLibraryPlaces)
    if (std::filesystem::exists(place, ec)) return true;
  return false;
}

bool TSystemMetrics::HardwareSupportsOpenGL() {
  if (!SupportsOpenGL()) return false;
  std::error_code ec;
  std::filesystem::directory_iterator devices(kRenderDeviceDir, ec);
  if (ec) return true;  // nothing to ask: the library alone decides
  return devices != std::filesystem::directory_iterator();
}

int32_t TSystemMetrics::NrOfColors(int32_t BitsPerPixel, int32_t Planes) {
  const int64_t bits = std::min(kMaxColorBits, BitsPerPixel);
  const int64_t exponent =
      ((static_cast<int64_t>(Planes) * bits) % kExponentModulus + kExponentModulus) %
      kExponentModulus;
  return static_cast<int32_t>(static_cast<uint32_t>(1) << exponent);
}
