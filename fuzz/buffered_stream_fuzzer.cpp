// Runs a sequence of stream operations chosen by the input on a buffered
// stream over a memory stream and, side by side, on a plain memory stream.
// Every result, every byte read and, after each flush and at the end, the
// bytes of the underlying stream must be the same as the plain stream's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/buffered_stream.h"
#include "lib/memory_stream.h"

namespace {

constexpr int32_t kBlock = TBufferedStream::kBlockSize;
// Transfer lengths and offsets around the block edges, where the buffer
// changes blocks; the input picks one and may add a small amount.
constexpr int64_t kLengths[] = {
    0, 1, 2, 7, 100, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock - 3, 2 * kBlock, 3 * kBlock + 5};
constexpr size_t kLengthCount = sizeof kLengths / sizeof kLengths[0];
// Keeps sizes small enough for thousands of runs per second.
constexpr int64_t kMaxSize = 4 * int64_t{kBlock};
constexpr int kMaxOperations = 64;

// Reads the input byte by byte; 0 once it is used up.
class TInput {
 public:
  TInput(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool Empty() const { return FAt >= FSize; }
  uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  // A length near a block edge.
  int64_t Length() {
    const int64_t base = kLengths[Byte() % kLengthCount];
    return base + (Byte() % 4);
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FAt = 0;
};

[[noreturn]] void Differs() {
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TInput in(Data, Size);
  // The same starting content on both sides.
  const int64_t initial = std::min(in.Length(), kMaxSize);
  std::vector<uint8_t> start(static_cast<size_t>(initial));
  for (size_t i = 0; i < start.size(); ++i) start[i] = static_cast<uint8_t>(i * 31 + 7);
  TMemoryStream plain(start);
  auto* inner = new TMemoryStream(start);
  TBufferedStream buffered(inner, true);

  // Kept from run to run: allocating a few hundred KiB per run would cost
  // more than the operations.
  static std::vector<uint8_t> a;
  static std::vector<uint8_t> b;
  for (int step = 0; step < kMaxOperations && !in.Empty(); ++step) {
    switch (in.Byte() % 6) {
      case 0: {  // write a pattern
        const int64_t room = kMaxSize - plain.Position();
        const auto count = static_cast<int32_t>(std::clamp<int64_t>(in.Length(), 0, room));
        const uint8_t seed = in.Byte();
        a.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
          a[static_cast<size_t>(i)] = static_cast<uint8_t>(seed + i);
        if (buffered.Write(a.data(), count) != plain.Write(a.data(), count)) Differs();
        break;
      }
      case 1: {  // read
        const auto count = static_cast<int32_t>(in.Length());
        a.assign(static_cast<size_t>(count), 0);
        b.assign(static_cast<size_t>(count), 0);
        const int32_t got = buffered.Read(a.data(), count);
        if (got != plain.Read(b.data(), count) || a != b) Differs();
        break;
      }
      case 2: {  // seek; the buffered stream cannot seek beyond its end, so
                 // the plain stream is sent to the clamped target
        const uint8_t how = in.Byte();
        int64_t offset = in.Length();
        if (how & 4) offset = -offset;
        const auto origin = static_cast<TSeekOrigin>(how % 3);
        int64_t target = offset;
        if (origin == TSeekOrigin::soCurrent) target += plain.Position();
        if (origin == TSeekOrigin::soEnd) target += plain.Size();
        target = std::clamp<int64_t>(target, 0, plain.Size());
        if (buffered.Seek(offset, origin) != plain.Seek(target, TSeekOrigin::soBeginning))
          Differs();
        break;
      }
      case 3: {  // resize
        const int64_t size = std::min(in.Length(), kMaxSize);
        buffered.SetSize(size);
        plain.SetSize(size);
        break;
      }
      case 4:  // flush: the underlying stream then holds everything
        buffered.Flush();
        if (inner->Bytes() != plain.Bytes()) Differs();
        break;
      default:  // reset the buffer after a flush
        buffered.Flush();
        buffered.bsResetBuffer();
        plain.SetPosition(0);
        break;
    }
    if (buffered.Size() != plain.Size() || buffered.Position() != plain.Position()) Differs();
  }
  buffered.Flush();
  if (inner->Bytes() != plain.Bytes()) Differs();
  return 0;
}
