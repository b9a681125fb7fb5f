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

// The default catalogue "Velmora.wt" that opens at start-up. In the build
// tree it is the one beside the program. An installed program never edits
// its shipped demo: the user's copy in the user's data directory
// (~/.local/share/velmora/) is used, copied from the demo under
// <prefix>/share/velmora/ when it does not exist yet.
QString DefaultCatalogueFile();
