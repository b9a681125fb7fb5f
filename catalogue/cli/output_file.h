#pragma once

#include <functional>
#include <ostream>
#include <string>

// An output of velmora-cli that its writer makes by file name (the PDF
// writers, a std::ofstream). Draw writes a file of its own in the platform
// temp directory (not the program temp directory, which every running
// velmora-cli shares and empties when it ends); that file then replaces
// File as a whole through ReplaceFile (lib/atomic_file.h: a failed run never
// leaves a half-written file under the name asked for, nor replaces
// anything but a regular file), or is copied to Out when File is "-".
// Raises what Draw or the replacement raises; the drawn file is removed in
// any case.
void WriteOutputFile(const std::string& File, std::ostream& Out,
                     const std::function<void(const std::string& DrawnFile)>& Draw);
