#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/stream.h"

// A growable stream in memory. Writing past the end grows it; seeking past
// the end is allowed and a later write fills the gap with zero bytes.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> Bytes) : FData(std::move(Bytes)) {}

  // Defined here so that a caller holding a TMemoryStream (the binary
  // streamer binds memory streams directly) gets it inlined.
  int32_t Read(void* Buffer, int32_t Count) override {
    const int64_t size = static_cast<int64_t>(FData.size());
    if (Count <= 0 || FPosition >= size) return 0;
    const auto n = static_cast<int32_t>(std::min<int64_t>(Count, size - FPosition));
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
  }
  // Copies Count bytes and moves on when that many are left; otherwise
  // copies nothing and returns false. With a constant Count the copy
  // compiles to plain loads (the binary streamer's fixed-size values).
  bool ReadExact(void* Buffer, int32_t Count) {
    if (Count < 0 || FPosition > static_cast<int64_t>(FData.size()) - Count) return false;
    std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(Count));
    FPosition += Count;
    return true;
  }
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t NewSize) override;

  void Clear();
  // Room for Bytes in all without growing again; neither the size nor the
  // content changes, and the memory is not touched until written.
  void Reserve(int64_t Bytes);
  const uint8_t* Memory() const { return FData.data(); }
  const std::vector<uint8_t>& Bytes() const { return FData; }

 private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};
