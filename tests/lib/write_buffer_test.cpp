// The write buffer: the target gets the bytes in order, in few writes, and
// large writes pass the block when asked to.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "lib/memory_stream.h"
#include "lib/stream_errors.h"
#include "lib/write_buffer.h"

namespace {

// A memory stream that counts the writes it takes and takes at most Limit
// bytes in all.
class TCountingStream : public TMemoryStream {
 public:
  explicit TCountingStream(int64_t Limit = INT64_MAX) : FLimit(Limit) {}
  int32_t Write(const void* Buffer, int32_t Count) override {
    ++Writes;
    const auto taken = static_cast<int32_t>(std::min<int64_t>(Count, FLimit - Size()));
    return TMemoryStream::Write(Buffer, taken);
  }
  int Writes = 0;

 private:
  int64_t FLimit;
};

std::vector<uint8_t> Pattern(size_t Bytes, uint8_t First) {
  std::vector<uint8_t> bytes(Bytes);
  std::iota(bytes.begin(), bytes.end(), First);
  return bytes;
}

}  // namespace

TEST(WriteBuffer, TheTargetGetsEveryByteInOrderInAsFewWritesAsAsked) {
  const std::vector<size_t> sizes{10, TWriteBuffer::kLargeWriteBytes + 1, 5,
                                  TWriteBuffer::kLargeWriteBytes - 1, 7};
  struct TCase {
    bool PassLargeWrites;
    int TargetWrites;  // the block once at Flush, or around the large write
  } cases[] = {{false, 1}, {true, 3}};
  for (const TCase& c : cases) {
    TCountingStream target;
    std::vector<uint8_t> expected;
    {
      TWriteBuffer buffer(target, c.PassLargeWrites);
      uint8_t first = 0;
      for (size_t size : sizes) {
        const std::vector<uint8_t> bytes = Pattern(size, first++);
        EXPECT_EQ(buffer.Write(bytes.data(), static_cast<int32_t>(size)),
                  static_cast<int32_t>(size));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
        EXPECT_EQ(buffer.Size(), static_cast<int64_t>(expected.size()));
      }
      buffer.Flush();
    }
    EXPECT_EQ(target.Bytes(), expected) << c.PassLargeWrites;
    EXPECT_EQ(target.Writes, c.TargetWrites) << c.PassLargeWrites;
  }
}

TEST(WriteBuffer, AShortLargeWriteFailsItAndEveryLaterWrite) {
  TCountingStream target(100);
  TWriteBuffer buffer(target, true);
  const std::vector<uint8_t> large = Pattern(TWriteBuffer::kLargeWriteBytes, 1);
  EXPECT_EQ(buffer.Write(large.data(), static_cast<int32_t>(large.size())), 0);
  EXPECT_EQ(buffer.Write(large.data(), 4), 0);
  EXPECT_THROW(buffer.Flush(), EWriteError);
}
