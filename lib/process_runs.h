#pragma once

#include <cstdint>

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
