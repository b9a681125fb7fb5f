#pragma once

#include <functional>
#include <string>

// A file GDAL writes, put in place through ReplaceFile: Write makes the file
// (and any side files of its format, such as a shapefile's .shx, .dbf and
// .prj) under the path it is given, in a hidden directory of its own beside
// Target; each file made there then replaces its namesake beside Target
// (the main file last) and the directory goes. A failed Write leaves the
// old files as they were. Throws what Write or ReplaceFile throw.
void WriteStaged(const std::string& Target,
                 const std::function<void(const std::string& StagedPath)>& Write);

// The hidden directory's name is "." + Target's file name + this mark + six
// characters.
inline constexpr const char* kStagingMark = ".staging-";
