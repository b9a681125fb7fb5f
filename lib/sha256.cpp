/*
 * Hashes bytes in blocks of 64 while holding at most one partial block. Add hands full blocks to
 * Block and keeps the rest in FBuffer, which holds fewer than 64 bytes between calls; Block folds
 * each block into FState. Finish sends its padding through Add too, so the last block takes the
 * same path, and then writes FState out as the digest.
 */
#include "lib/sha256.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
    0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
    0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
    0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
    0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
    0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
    0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
    0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

// N must lie in 1 to 31: a shift by 32 would be undefined.
constexpr uint32_t Rotr(uint32_t X, int N) {
  return (X >> N) | (X << (32 - N));
}

}  // namespace

TSha256::TSha256()
    : FState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
             0x5be0cd19} {}

void TSha256::Block(const uint8_t* Data) {
  uint32_t W[64];
  // Words are big-endian whatever the host: bytes 61 62 63 80 (hex) give 0x61626380. The casts
  // come before the shifts because a byte would otherwise be promoted to a signed int.
  for (int I = 0; I < 16; ++I)
    W[I] = static_cast<uint32_t>(Data[4 * I]) << 24 | static_cast<uint32_t>(Data[4 * I + 1]) << 16 |
           static_cast<uint32_t>(Data[4 * I + 2]) << 8 | static_cast<uint32_t>(Data[4 * I + 3]);
  for (int I = 16; I < 64; ++I) {
    const uint32_t S0 = Rotr(W[I - 15], 7) ^ Rotr(W[I - 15], 18) ^ (W[I - 15] >> 3);
    const uint32_t S1 = Rotr(W[I - 2], 17) ^ Rotr(W[I - 2], 19) ^ (W[I - 2] >> 10);
    W[I] = W[I - 16] + S0 + W[I - 7] + S1;
  }
  uint32_t A = FState[0], B = FState[1], C = FState[2], D = FState[3];
  uint32_t E = FState[4], F = FState[5], G = FState[6], H = FState[7];
  for (int I = 0; I < 64; ++I) {
    const uint32_t S1 = Rotr(E, 6) ^ Rotr(E, 11) ^ Rotr(E, 25);
    const uint32_t Choose = (E & F) ^ (~E & G);
    const uint32_t T1 = H + S1 + Choose + kRound[static_cast<size_t>(I)] + W[I];
    const uint32_t S0 = Rotr(A, 2) ^ Rotr(A, 13) ^ Rotr(A, 22);
    const uint32_t Majority = (A & B) ^ (A & C) ^ (B & C);
    const uint32_t T2 = S0 + Majority;
    // The order matters: each variable takes its neighbour's value before that one is overwritten,
    // and E needs the old D.
    H = G;
    G = F;
    F = E;
    E = D + T1;
    D = C;
    C = B;
    B = A;
    A = T1 + T2;
  }
  FState[0] += A;
  FState[1] += B;
  FState[2] += C;
  FState[3] += D;
  FState[4] += E;
  FState[5] += F;
  FState[6] += G;
  FState[7] += H;
}

void TSha256::Add(const void* Data, size_t Size) {
  const auto* Bytes = static_cast<const uint8_t*>(Data);
  FLength += Size;
  while (Size > 0) {
    // Full blocks are hashed straight from the caller's memory, but only with an empty buffer,
    // since buffered bytes come first. With 10 buffered and 130 added, 54 fill the buffer, 64 go
    // directly and 12 are kept.
    if (FBuffered == 0 && Size >= FBuffer.size()) {
      Block(Bytes);
      Bytes += FBuffer.size();
      Size -= FBuffer.size();
      continue;
    }
    const size_t Take = std::min(Size, FBuffer.size() - FBuffered);
    std::memcpy(FBuffer.data() + FBuffered, Bytes, Take);
    FBuffered += Take;
    Bytes += Take;
    Size -= Take;
    if (FBuffered == FBuffer.size()) {
      Block(FBuffer.data());
      FBuffered = 0;
    }
  }
}

TSha256::TDigest TSha256::Finish() {
  // Padding: a 1 bit, zeros up to 56 bytes of a block, the length in bits
  // as a big-endian 64-bit number.
  const uint64_t Bits = FLength * 8;
  const uint8_t One = 0x80;
  // Add counts the padding in FLength as well, so Bits has to be taken before this call. After 3
  // bytes, this one and 52 zeros reach 56; after 60 bytes, the zeros first complete that block and
  // then run to 56 in another.
  Add(&One, 1);
  const uint8_t Zero = 0;
  while (FBuffered != 56) Add(&Zero, 1);
  uint8_t Length[8];
  for (int I = 0; I < 8; ++I) Length[I] = static_cast<uint8_t>(Bits >> (56 - 8 * I));
  // These 8 bytes bring the buffer from 56 to 64, which makes Add hash the last block.
  Add(Length, sizeof Length);
  TDigest Digest;
  for (size_t I = 0; I < FState.size(); ++I)
    for (size_t B = 0; B < 4; ++B)
      Digest[4 * I + B] = static_cast<uint8_t>(FState[I] >> (24 - 8 * B));
  return Digest;
}

std::string TSha256::Hex(const TDigest& Digest, size_t Digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string Text;
  for (const uint8_t Byte : Digest) {
    Text += kDigits[Byte >> 4];
    Text += kDigits[Byte & 0xF];
  }
  // The limit keeps resize from lengthening the text with NUL characters when Digits is above 64.
  Text.resize(std::min(Digits, Text.size()));
  return Text;
}
