#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "servermanager/core/reg_ini_files.h"

// The process-wide values that describe the machine a record or message is
// created on. Asking the system for them is the settings layer's business;
// it installs a source at program start. Each value is taken from the source
// on first use and kept (the OS text is asked for again while it is empty).
// Without a source (or with an empty member) the values are "Unknown" for
// the names, 0 MHz, an empty OS text and 1 core.
struct TLocalMachineSource {
  std::function<std::u16string()> UserName;      // user of the process
  std::function<std::u16string()> ComputerName;  // name of the machine
  std::function<double()> CPUSpeed;              // processor clock, MHz
  std::function<std::u16string()> OSVersion;     // operating-system text
  std::function<int32_t()> CoreCount;            // usable cores (see LimitCoreCount)
};

// Installs the source and forgets the values kept so far.
void SetLocalMachineSource(TLocalMachineSource Source);

std::u16string LocalUserName();
std::u16string LocalComputerName();
// "<LocalComputerName>:<LocalUserName>", the name a message or record carries.
std::u16string LocalSenderName();
double CachedCPUSpeed();
std::u16string CachedOSVersion();
// At least 1.
int32_t LocalCoreCount();

constexpr char16_t kUnknownName[] = u"Unknown";

// The usable core count from the cores the process may run on and the
// "NrCores" setting V: V > 0 limits to V, V < 0 keeps -V cores free (at least
// 1 is left), 0 keeps them all. Never less than 1.
int32_t LimitCoreCount(int32_t AffinityCores, int32_t Setting);
// Reads "Preferences" / "NrCores" (both files, default AffinityCores) and
// applies LimitCoreCount.
int32_t ReadLocalCoreCount(const TRegIniFiles& IniFiles, int32_t AffinityCores);
