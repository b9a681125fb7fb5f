#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/read_window.h"
#include "lib/stream.h"

// A growable stream in memory. Writing past the end grows it; seeking past
// the end is allowed and a later write fills the gap with zero bytes.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> Bytes) : FData(std::move(Bytes)) { MoveTo(0); }
  // The window points into this object's own bytes, so copies and moves
  // set theirs afresh (same content, same position).
  TMemoryStream(const TMemoryStream& Other) : TStream(Other), FData(Other.FData) {
    MoveTo(Other.CurrentPosition());
  }
  TMemoryStream(TMemoryStream&& Other) noexcept;
  TMemoryStream& operator=(const TMemoryStream& Other);
  TMemoryStream& operator=(TMemoryStream&& Other) noexcept;

  // Defined here so that a caller holding a TMemoryStream (the binary
  // streamer binds memory streams directly) gets it inlined.
  int32_t Read(void* Buffer, int32_t Count) override {
    const ptrdiff_t left = FWindow.End - FWindow.Next;
    if (Count <= 0 || left <= 0) return 0;
    const auto n = static_cast<int32_t>(std::min<ptrdiff_t>(Count, left));
    FWindow.Take(Buffer, n);
    return n;
  }
  // Copies Count bytes and moves on when that many are left; otherwise
  // copies nothing and returns false. With a constant Count the copy
  // compiles to plain loads.
  bool ReadExact(void* Buffer, int32_t Count) { return FWindow.Take(Buffer, Count); }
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
  // The bytes from the position to the end: reading through it moves this
  // stream on (the binary streamer's fixed-size values). Empty while the
  // position is at or past the end.
  TReadWindow& ReadWindow() { return FWindow; }

 private:
  // The position, in bytes from the start.
  int64_t CurrentPosition() const { return (FWindow.Next - FData.data()) + FPastEnd; }
  // Sets the window for position Position (>= 0) over the current bytes;
  // called after every change of the position or of FData.
  void MoveTo(int64_t Position);

  std::vector<uint8_t> FData;
  // Next: the position while it lies within FData (else FData's end). End:
  // FData's end.
  TReadWindow FWindow;
  // How far the position lies past the end (a seek there), else 0.
  int64_t FPastEnd = 0;
};
