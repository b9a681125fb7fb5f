#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/stream.h"

static_assert(std::endian::native == std::endian::little,
              "the catalogue encoding is little-endian; this build assumes a little-endian host");

// A block of fixed-size values (Integers and Doubles, in the binary streamer's
// encoding) moved to or from a stream with one call. The entries write and
// read their large numeric arrays (modes, points, spectra) through blocks:
// the bytes are those the streamer would produce value by value, at a
// fraction of the cost.
class TValueBlock {
 public:
  // Encodes Value at Out and moves Out behind it.
  static void Store(uint8_t*& Out, double Value) {
    std::memcpy(Out, &Value, sizeof Value);
    Out += sizeof Value;
  }
  static void Store(uint8_t*& Out, int32_t Value) {
    std::memcpy(Out, &Value, sizeof Value);
    Out += sizeof Value;
  }
  // Decodes the Double at In and moves In behind it.
  static double LoadDouble(const uint8_t*& In) {
    double value;
    std::memcpy(&value, In, sizeof value);
    In += sizeof value;
    return value;
  }
  static int32_t LoadInteger(const uint8_t*& In) {
    int32_t value;
    std::memcpy(&value, In, sizeof value);
    In += sizeof value;
    return value;
  }

  // Writing: Reserve, Put..., then WriteTo.
  // Starts a new block with room for Bytes bytes (it grows when more come).
  void Reserve(size_t Bytes) {
    if (FData.size() < Bytes) FData.resize(Bytes);
    FPut = 0;
  }
  void PutDouble(double Value) { Put(&Value, sizeof Value); }
  // Room for Bytes more bytes, filled by the caller through the pointer
  // (valid until the next Put or Append).
  uint8_t* Append(size_t Bytes) {
    if (FPut + Bytes > FData.size()) FData.resize(2 * (FPut + Bytes));
    uint8_t* at = FData.data() + FPut;
    FPut += Bytes;
    return at;
  }
  void PutInteger(int32_t Value) { Put(&Value, sizeof Value); }
  // Writes the block; raises EWriteError when the stream takes fewer bytes.
  void WriteTo(TStream& AStream) const { WriteBytes(AStream, FData.data(), FPut); }
  // Writes Bytes bytes from Data in as few calls as the stream allows; raises
  // EWriteError when the stream takes fewer bytes.
  static void WriteBytes(TStream& AStream, const void* Data, size_t Bytes);

  // Reading: Receive, the caller fills the Bytes bytes returned (with one
  // bulk read of the streamer), then Get... (no more than Bytes).
  uint8_t* Receive(size_t Bytes) {
    if (FData.size() < Bytes) FData.resize(Bytes);
    FPut = Bytes;
    FPos = 0;
    return FData.data();
  }
  double GetDouble() { return Get<double>(); }
  // The next Bytes bytes for the caller to decode, or null when fewer are
  // left.
  const uint8_t* Take(size_t Bytes) {
    if (FPos + Bytes > FPut) return nullptr;
    const uint8_t* at = FData.data() + FPos;
    FPos += Bytes;
    return at;
  }
  int32_t GetInteger() { return Get<int32_t>(); }

  // A block of this thread for the entries' reading and writing, so that its
  // memory is allocated once and not for every entry (large allocations
  // also make the allocator tidy up its small blocks each time).
  static TValueBlock& Scratch();

  // Bytes put since Reserve.
  size_t Size() const { return FPut; }

 private:
  void Put(const void* Value, size_t Bytes) {
    if (FPut + Bytes > FData.size()) FData.resize(2 * (FPut + Bytes));
    std::memcpy(FData.data() + FPut, Value, Bytes);
    FPut += Bytes;
  }
  template <class T>
  T Get() {
    T value{};
    if (FPos + sizeof value <= FPut) std::memcpy(&value, FData.data() + FPos, sizeof value);
    FPos += sizeof value;
    return value;
  }

  std::vector<uint8_t> FData;
  size_t FPut = 0;  // bytes put (writing) or read (reading)
  size_t FPos = 0;  // reading: next byte to get
};
