#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file found by TDirectoryReader: full name (UTF-8) and size in bytes.
struct TDirectoryFile {
  std::string Name;
  int64_t Size = 0;

  bool operator==(const TDirectoryFile&) const = default;
};

// The listing of one directory, taken by Refresh. Names beginning with "."
// are hidden and never listed (this also drops "." and ".."); entries that
// are neither regular files nor directories (devices, pipes, sockets) count
// as system files and are skipped as well, so that nobody opens a pipe as a
// registration file or deletes a device node. Symbolic links are listed as
// what they point to. The order is the order the system returns.
class TDirectoryReader {
 public:
  TDirectoryReader() = default;
  explicit TDirectoryReader(const std::string& ADir) { SetDirectory(ADir); }

  // Stores ADir with a trailing "/" and rereads it. An empty ADir lists
  // nothing (it does not mean the root directory).
  void SetDirectory(const std::string& ADir);
  const std::string& Directory() const { return FDir; }
  // Rereads the directory; a directory that cannot be read lists nothing.
  void Refresh();

  std::vector<TDirectoryFile> Files() const { return FFiles; }
  // Files whose extension (from the last ".", the dot included; empty when
  // the name has none) equals AExt, compared without regard to ASCII case.
  std::vector<TDirectoryFile> FilesByExtension(const std::string& AExt) const;
  // Files whose name (without the directory) begins with AStr, compared
  // without regard to ASCII case, and, when AExt is not empty, whose
  // extension equals AExt as in FilesByExtension.
  std::vector<TDirectoryFile> FilesStartingWith(const std::string& AStr,
                                                const std::string& AExt) const;
  // Full names of the sub-directories, each with a trailing "/".
  std::vector<std::string> SubDirectories() const { return FDirectories; }

 private:
  std::vector<TDirectoryFile> FFiles;
  std::vector<std::string> FDirectories;
  std::string FDir;  // with a trailing "/", or empty
};

// The extension of a file name: from the last "." of its last path element,
// the dot included; empty when there is none.
std::string ExtractFileExt(const std::string& FileName);
// The last path element of a file name.
std::string ExtractFileName(const std::string& FileName);
// Path with a trailing "/" (an empty path stays empty).
std::string IncludeTrailingPathDelimiter(const std::string& Path);
