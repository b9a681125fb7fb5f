#pragma once

#include <cstdint>
#include <string>

// Whether the process Pid of this host still runs: it exists (also when it
// belongs to another user) and has not ended. A process that has ended but
// that its parent has not yet reaped (a zombie, which a container's first
// process may keep for ever) has ended. Used to tell the lock and the
// temporary files of a crashed program from those of a running one.
bool ProcessRuns(int64_t Pid);

// When the process Pid of this host started, in clock ticks since the boot
// (Linux: field 22 of /proc/PID/stat); 0 where that is not known. With the
// process id it names one process for the life of the boot: an id that is
// used again names a process with another start.
uint64_t ProcessStartTicks(int64_t Pid);

// This boot of the system as the kernel names it (Linux:
// /proc/sys/kernel/random/boot_id); empty where it does not. Process ids
// begin anew at every boot, so that an id from before a restart may now
// name some other program.
const std::string& ThisBootId();
