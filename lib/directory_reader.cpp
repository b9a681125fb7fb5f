/*
 * Takes a snapshot of one directory and answers queries from it. SetDirectory stores the path and
 * calls Refresh, which fills the file and sub-directory lists; the queries filter copies out of
 * the file list without touching the disk, so later changes show only after another Refresh.
 */
#include "lib/directory_reader.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

constexpr char kPathDelimiter = '/';

std::string AsciiLower(std::string Text) {
  // tolower is undefined for negative values other than EOF, and bytes of UTF-8 names can be
  // negative as plain char, hence the unsigned char parameter.
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return Text;
}

// LowerExt must already be in lower case; only the file's own extension is lowered here.
bool HasExtension(const std::string& FileName, const std::string& LowerExt) {
  return AsciiLower(ExtractFileExt(FileName)) == LowerExt;
}

}  // namespace

std::string ExtractFileName(const std::string& FileName) {
  const size_t slash = FileName.rfind(kPathDelimiter);
  return slash == std::string::npos ? FileName : FileName.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& FileName) {
  const std::string name = ExtractFileName(FileName);
  // Searched in the last path element only, so "/a.b/c" has no extension, while "x.tar.gz" gives
  // ".gz".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string IncludeTrailingPathDelimiter(const std::string& Path) {
  if (Path.empty() || Path.back() == kPathDelimiter) return Path;
  return Path + kPathDelimiter;
}

void TDirectoryReader::SetDirectory(const std::string& ADir) {
  FDir = IncludeTrailingPathDelimiter(ADir);
  Refresh();
}

void TDirectoryReader::Refresh() {
  // Cleared first, so an empty or unreadable directory leaves no entries of the previous one.
  FFiles.clear();
  FDirectories.clear();
  if (FDir.empty()) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FDir.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    // Hidden, and "." and "..".
    if (name.empty() || name.front() == '.') continue;
    const std::string full = FDir + name;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) continue;  // a dangling link, or gone meanwhile
    if (S_ISDIR(st.st_mode)) {
      FDirectories.push_back(full + kPathDelimiter);
    } else if (S_ISREG(st.st_mode)) {
      FFiles.push_back({full, static_cast<int64_t>(st.st_size)});
    }
  }
}

std::vector<TDirectoryFile> TDirectoryReader::FilesByExtension(const std::string& AExt) const {
  // An empty AExt selects the files without an extension, unlike in FilesStartingWith, where it
  // switches the test off.
  const std::string ext = AsciiLower(AExt);
  std::vector<TDirectoryFile> result;
  for (const auto& file : FFiles)
    if (HasExtension(file.Name, ext)) result.push_back(file);
  return result;
}

std::vector<TDirectoryFile> TDirectoryReader::FilesStartingWith(const std::string& AStr,
                                                                const std::string& AExt) const {
  const std::string prefix = AsciiLower(AStr);
  const std::string ext = AsciiLower(AExt);
  std::vector<TDirectoryFile> result;
  for (const auto& file : FFiles) {
    const std::string name = AsciiLower(ExtractFileName(file.Name));
    if (!name.starts_with(prefix)) continue;  // also: a shorter name never matches
    if (!ext.empty() && !HasExtension(file.Name, ext)) continue;
    result.push_back(file);
  }
  return result;
}
