#pragma once

// Streams and scratch directories shared by the lib tests.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/memory_stream.h"

// A memory stream that stores at most WriteLimit more bytes and delivers at
// most ReadLimit more bytes: the stream of a full disk or a cut datagram.
class TLimitedStream : public TMemoryStream {
 public:
  TLimitedStream(int32_t WriteLimit, int32_t ReadLimit)
      : FWriteLimit(WriteLimit), FReadLimit(ReadLimit) {}
  explicit TLimitedStream(std::vector<uint8_t> Bytes, int32_t ReadLimit)
      : TMemoryStream(std::move(Bytes)), FReadLimit(ReadLimit) {}

  int32_t Write(const void* Buffer, int32_t Count) override {
    const int32_t n = TMemoryStream::Write(Buffer, std::min(Count, FWriteLimit));
    FWriteLimit -= n;
    return n;
  }
  int32_t Read(void* Buffer, int32_t Count) override {
    const int32_t n = TMemoryStream::Read(Buffer, std::min(Count, FReadLimit));
    FReadLimit -= n;
    return n;
  }

 private:
  int32_t FWriteLimit = INT32_MAX;
  int32_t FReadLimit = INT32_MAX;
};

// A stream of Size bytes that holds only its first bytes (Prefix); the rest
// reads as zeros. Stands in for streams too large to build in a test.
class TSparseStream : public TStream {
 public:
  TSparseStream(std::vector<uint8_t> Prefix, int64_t Size)
      : FPrefix(std::move(Prefix)), FSize(Size) {}
  int32_t Read(void* Buffer, int32_t Count) override {
    const auto n = static_cast<int32_t>(std::clamp<int64_t>(FSize - FPosition, 0, Count));
    auto* out = static_cast<uint8_t*>(Buffer);
    for (int32_t i = 0; i < n; ++i, ++FPosition)
      out[i] = FPosition < static_cast<int64_t>(FPrefix.size()) ? FPrefix[FPosition] : 0;
    return n;
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    FPosition = Offset + (Origin == TSeekOrigin::soCurrent ? FPosition
                          : Origin == TSeekOrigin::soEnd   ? FSize
                                                           : 0);
    return FPosition;
  }
  void SetSize(int64_t NewSize) override { FSize = NewSize; }

 private:
  std::vector<uint8_t> FPrefix;
  int64_t FSize;
  int64_t FPosition = 0;
};

// A fresh directory under the system temp directory, removed with all its
// content on destruction. Path() ends with "/".
class TScratchDirectory {
 public:
  TScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lib_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) FPath = pattern + "/";
  }
  ~TScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TScratchDirectory(const TScratchDirectory&) = delete;
  TScratchDirectory& operator=(const TScratchDirectory&) = delete;

  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& Name) const { return FPath + Name; }

 private:
  std::string FPath;
};

inline void WriteFile(const std::string& Name, const std::string& Content) {
  std::ofstream(Name, std::ios::binary) << Content;
}

inline std::string ReadFile(const std::string& Name) {
  std::ifstream in(Name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool Exists(const std::string& Name) {
  struct stat st {};
  return ::lstat(Name.c_str(), &st) == 0;
}

// Every entry of a directory, hidden ones included, as bare names.
inline std::vector<std::string> AllEntries(const std::string& Dir) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Dir, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
