#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Parsers of the system's text files that describe the machine (Linux). The
// caller reads the files; these only interpret their text, and never fail:
// text that does not hold the value gives the neutral result.

// The "cpu MHz" of the first processor in /proc/cpuinfo; 0 when none.
double ParseCpuInfoMHz(std::string_view CpuInfo);
// The "model name" (or, on some machines, "Processor" / "Hardware") of the
// first processor in /proc/cpuinfo, blanks trimmed; "<Unknown>" when none.
std::u16string ParseCpuInfoModelName(std::string_view CpuInfo);
// A frequency file in kHz (cpufreq's cpuinfo_max_freq) as MHz; 0 when none.
double ParseKiloHertzText(std::string_view Text);
// The operating system's name from /etc/os-release: PRETTY_NAME, else NAME
// and VERSION joined by a blank, quotes and escapes removed; empty when none.
std::u16string ParseOsReleaseName(std::string_view OsRelease);
// A /proc/meminfo value given in kB (e.g. "MemTotal", "MemAvailable"), in
// MiB; 0 when missing.
int64_t ParseMemInfoMiB(std::string_view MemInfo, std::string_view Key);
// ProductName followed by "  -  " and CSDVersion when that is not empty.
std::u16string FormatOSVersion(const std::u16string& ProductName, const std::u16string& CSDVersion);
