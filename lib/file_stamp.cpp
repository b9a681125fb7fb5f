/*
 * Takes a file's identity, size and modification time from a single stat call, so that two stamps
 * can be compared; a failed call gives none.
 */
#include "lib/file_stamp.h"

#include <sys/stat.h>

std::optional<TFileStamp> ReadFileStamp(const std::string& FileName) {
  struct stat st {};
  if (::stat(FileName.c_str(), &st) != 0) return std::nullopt;
  constexpr int64_t kNsPerSecond = 1'000'000'000;
  TFileStamp stamp;
  stamp.Device = static_cast<uint64_t>(st.st_dev);
  stamp.Inode = static_cast<uint64_t>(st.st_ino);
  stamp.Size = static_cast<int64_t>(st.st_size);
  stamp.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec;
  return stamp;
}
