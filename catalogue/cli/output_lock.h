#pragma once

#include <ostream>
#include <string>

#include "lib/lock_file.h"

// The commands that replace a catalogue file (build, convert, import-csv)
// respect the lock of a program that has it open (lib/lock_file.h): the
// window would otherwise save its own copy over what the command wrote, or
// the command replace what the user is editing. The command takes the lock
// for the time it writes; when another program holds it the command
// refuses, naming the holder, unless Force is set. False (message on Err)
// when refused; standard output and a catalogue no lock can be made for
// are written as before.
bool LockCatalogueForWriting(const std::string& File, bool Force, TLockFile& Lock,
                             std::ostream& Err);
