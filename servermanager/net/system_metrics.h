#pragma once

#include <cstdint>
#include <string>

// What the machine reports about itself, asked anew at every call. On Linux
// the values come from /proc/cpuinfo, the cpufreq files, /etc/os-release,
// /proc/meminfo and the online-CPU list; where a file is missing the neutral
// value is returned.
class TSystemMetrics {
 public:
  // "model name" of the first processor; "<Unknown>" when none is reported.
  static std::u16string ProcessorName();
  // Processor clock in MHz: the highest clock cpufreq reports for cpu0, else
  // the "cpu MHz" of /proc/cpuinfo (which on a virtual machine is the host's
  // nominal clock); 0 when neither is there.
  static double CPUspeed();
  // The operating system's name and version (PRETTY_NAME of os-release).
  static std::u16string OSVersion();
  // Number of consecutive online processors counted from processor 0.
  static int32_t NrOfCPUs();
  // Physical memory in MiB; 0 when unknown.
  static int64_t TotalMemory();
  // Memory available to new programs in MiB; 0 when unknown.
  static int64_t FreeMemory();
  // The OpenGL library of the system can be found.
  static bool SupportsOpenGL();
  // SupportsOpenGL, and the kernel exposes a render device (/dev/dri).
  static bool HardwareSupportsOpenGL();
  // 2 to the power (Planes x min(24, BitsPerPixel)), the exponent taken
  // modulo 32. The caller supplies the screen's depth, which this layer
  // (without a window system) cannot ask for.
  static int32_t NrOfColors(int32_t BitsPerPixel, int32_t Planes = 1);

  // The online-CPU list text ("0-3,5") as the count of consecutive
  // processors from 0 ("0-3,5" gives 4); 0 when processor 0 is not listed.
  static int32_t CountLeadingCpus(const std::string& OnlineList);
};
