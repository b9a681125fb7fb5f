#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4) over bytes fed in any number of pieces: the content
// digests the reports print so that a reader can tell the data they came
// from. Add as often as needed, then Finish once.
class TSha256 {
 public:
  using TDigest = std::array<uint8_t, 32>;

  TSha256();
  void Add(const void* Data, size_t Size);
  // The digest of everything added; the object is spent afterwards.
  TDigest Finish();

  // Lower-case hexadecimal of Digest, the first Digits digits (at most 64).
  static std::string Hex(const TDigest& Digest, size_t Digits = 64);

 private:
  void Block(const uint8_t* Data);

  std::array<uint32_t, 8> FState;
  std::array<uint8_t, 64> FBuffer{};
  size_t FBuffered = 0;
  uint64_t FLength = 0;  // bytes added
};
