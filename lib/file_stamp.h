#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What tells that a file has changed on disk since it was last seen: the
// file it is (device and inode: a replacement by rename is another file),
// its size and its modification time. Links are followed.
struct TFileStamp {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;  // modification time, ns since 1970

  bool operator==(const TFileStamp&) const = default;
};

// The stamp of FileName now; nothing when it does not exist or cannot be
// examined.
std::optional<TFileStamp> ReadFileStamp(const std::string& FileName);
