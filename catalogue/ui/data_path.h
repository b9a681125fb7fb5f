#pragma once

#include <QString>

// The directory last used for saving a catalogue. It is kept machine-wide
// (system scope). Where the machine-wide store cannot be written (on Linux
// it is under /etc/xdg, writable by the administrator only) it is kept for
// the user instead, so that the next Open still starts where the user saved.

// The stored directory, or the process's current directory when none is stored.
QString ReadDataPath();
// Stores the directory; a store that cannot be written is skipped silently.
void WriteDataPath(const QString& Directory);
