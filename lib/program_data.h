#pragma once

#include <string>

// Read-only data shipped with a program (its help guide, a demo file, a
// default settings file). In the build tree the file lies beside the
// program; an installed program finds it in <prefix>/share/<Folder>/, where
// <prefix> is the parent of the program's directory (/usr/bin/velmora reads
// /usr/share/velmora/), so that an installation under any prefix works.

// The file Name for the program in ProgramDir (UTF-8, with or without a
// trailing delimiter): ProgramDir/Name when it exists, else
// ProgramDir/../share/Folder/Name when that exists, else empty.
std::string FindProgramDataIn(const std::string& ProgramDir, const std::string& Folder,
                              const std::string& Name);

// FindProgramDataIn for this process's program directory.
std::string FindProgramData(const std::string& Folder, const std::string& Name);

// The per-user state directory of Program (logs, recovery copies of unsaved
// work: what outlives a session but is no setting and no document):
// $XDG_STATE_HOME/Program when XDG_STATE_HOME is an absolute path, else
// ~/.local/state/Program. Not created here.
std::string UserStateDir(const std::string& Program);
