#pragma once

#include <cstdint>
#include <string>

// The identity and cores of this process's machine, asked of the system.

// The user name of the process (at most 64 characters, blanks trimmed);
// "Unknown" when the system cannot tell.
std::u16string GetLocalUserName();
// The host name (at most 64 characters, blanks trimmed); "Unknown" when the
// system cannot tell.
std::u16string GetLocalComputerName();
// Number of processors in the process's affinity mask, of the first 64.
int32_t CountAffinityCores();
// The usable core count: CountAffinityCores limited by "Preferences" /
// "NrCores" of the program's ini files (a missing or unwritable ini pair
// leaves the affinity count).
int32_t ComputeLocalCoreCount();

// Installs the system as the source of the process-wide machine values that
// new messages and client records carry (user, computer, clock, OS text,
// cores). Called once at program start, before any message is created.
void InstallLocalMachineSource();
