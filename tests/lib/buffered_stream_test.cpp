/*
 * Checks how TBufferedStream carries reads, writes, seeks and resizes between a caller and the
 * stream beneath it, one block at a time. The streams underneath live in memory, so a test can
 * compare their bytes at once and see which changes are still held back. Changes reach the file
 * when the buffer moves to another block, is flushed or resized, or is destroyed. Positions are
 * chosen around multiples of the block size, and the last tests put streams with failing seeks or
 * short writes underneath.
 */
#include "lib/buffered_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "lib/stream_errors.h"
#include "tests/lib/test_streams.h"

namespace {

using Bytes = std::vector<uint8_t>;
// 65537 bytes, as the expected texts below show. Positions follow this constant, but 65537 and the
// 4463 bytes left of 70000 are also written out and must change with it.
constexpr int32_t kBlock = TBufferedStream::kBlockSize;

Bytes Pattern(size_t Count, uint8_t Seed = 0) {
  Bytes bytes(Count);
  // The step of 7 makes neighbouring blocks differ: byte 0 is Seed and byte 65537 is Seed + 7, so
  // data taken from the wrong block shows up.
  for (size_t i = 0; i < Count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + Seed);
  return bytes;
}

// Other exception types pass through and fail the test.
std::string StreamErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EStreamError& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(BufferedStream, LongWriteWritesTheFirstBlockWhenMovingOnAndTheRestOnFlush) {
  TMemoryStream file;
  TBufferedStream buffered(&file, false);
  const Bytes data = Pattern(70000);
  EXPECT_EQ(buffered.Write(data.data(), 70000), 70000);
  EXPECT_EQ(buffered.Size(), 70000) << "the size counts the unflushed bytes";
  EXPECT_EQ(buffered.Position(), 70000);
  ASSERT_EQ(file.Size(), 65537);
  EXPECT_TRUE(std::equal(file.Bytes().begin(), file.Bytes().end(), data.begin()));
  buffered.Flush();
  EXPECT_EQ(file.Bytes(), data) << "4463 bytes follow on flush";
}

TEST(BufferedStream, ReadExactTakesWholeCountsOnlyWithinAndAcrossBlocks) {
  const Bytes data = Pattern(kBlock + 100);
  TMemoryStream file(data);
  TBufferedStream buffered(&file, false);
  Bytes out(200);
  // Within the first block, then across its edge.
  ASSERT_TRUE(buffered.ReadExact(out.data(), 10));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 10, data.begin()));
  // The next read takes 50 bytes from the first block and 70 from the second.
  buffered.SetPosition(kBlock - 50);
  ASSERT_TRUE(buffered.ReadExact(out.data(), 120));
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 120, data.begin() + kBlock - 50));
  EXPECT_EQ(buffered.Position(), kBlock + 70);
  // 30 bytes are left: asking for 31 takes nothing, 30 takes them.
  EXPECT_FALSE(buffered.ReadExact(out.data(), 31));
  EXPECT_EQ(buffered.Position(), kBlock + 70);
  EXPECT_TRUE(buffered.ReadExact(out.data(), 30));
  EXPECT_EQ(buffered.Position(), kBlock + 100);
  EXPECT_FALSE(buffered.ReadExact(out.data(), 1));
}

TEST(BufferedStream, DestructionWritesBackAndDeletesAnOwnedStream) {
  TMemoryStream file;
  {
    // The inner scope ends the buffer's life first, so that the file can be examined after the
    // write-back; false leaves ownership with the test.
    TBufferedStream buffered(&file, false);
    buffered.Write("abc", 3);
    EXPECT_EQ(file.Size(), 0);
  }
  EXPECT_EQ(file.Bytes(), (Bytes{'a', 'b', 'c'}));

  // Reports its own deletion through a reference, because the object itself can no longer be
  // asked.
  struct TWatched : TMemoryStream {
    explicit TWatched(bool& Flag) : Destroyed(Flag) {}
    ~TWatched() override { Destroyed = true; }
    bool& Destroyed;
  };
  bool destroyed = false;
  { TBufferedStream owning(new TWatched(destroyed), true); }
  EXPECT_TRUE(destroyed);
  // Reset, or the second constructor would pass on the first one's deletion.
  destroyed = false;
  { TBufferedStream owning(std::make_unique<TWatched>(destroyed)); }
  EXPECT_TRUE(destroyed);
}

TEST(BufferedStream, SeekIsClampedToTheStreamAndReadStopsAtTheEnd) {
  TMemoryStream file(Pattern(1000));
  TBufferedStream buffered(&file, false);
  EXPECT_EQ(buffered.Seek(10, TSeekOrigin::soEnd), 1000) << "seeking cannot extend the stream";
  EXPECT_EQ(buffered.Seek(-5, TSeekOrigin::soBeginning), 0);
  EXPECT_EQ(buffered.Seek(-20, TSeekOrigin::soEnd), 980);
  uint8_t buf[100] = {};
  // From 980 just 20 of the 1000 bytes remain, so the result is a short count, not an error.
  EXPECT_EQ(buffered.Read(buf, 100), 20);
  EXPECT_TRUE(std::equal(buf, buf + 20, file.Bytes().begin() + 980));
  EXPECT_EQ(buffered.Read(buf, 100), 0);
  EXPECT_EQ(buffered.Seek(-30, TSeekOrigin::soCurrent), 970);
}

TEST(BufferedStream, ReadsAndWritesAcrossBlockEdgesKeepTheBytesAround) {
  const Bytes original = Pattern(3 * kBlock + 10);
  TMemoryStream file(original);
  TBufferedStream buffered(&file, false);
  // A read that spans the first edge.
  buffered.SetPosition(kBlock - 5);
  uint8_t buf[20] = {};
  EXPECT_EQ(buffered.Read(buf, 20), 20);
  EXPECT_TRUE(std::equal(buf, buf + 20, original.begin() + kBlock - 5));
  // A write that spans the second edge, in the middle of existing data.
  const Bytes patch(30, 0xEE);
  // The patch covers the last 10 bytes of the second block and the first 20 of the third. The old
  // content of both must be kept in the buffer, or the bytes around the patch would be lost on
  // write-back.
  buffered.SetPosition(2 * kBlock - 10);
  buffered.Write(patch.data(), 30);
  buffered.Flush();
  Bytes expected = original;
  std::copy(patch.begin(), patch.end(), expected.begin() + 2 * kBlock - 10);
  EXPECT_EQ(file.Bytes(), expected);
  // Everything at once.
  Bytes all(expected.size());
  buffered.SetPosition(0);
  EXPECT_EQ(buffered.Read(all.data(), static_cast<int32_t>(all.size())),
            static_cast<int32_t>(all.size()));
  EXPECT_EQ(all, expected);
}

TEST(BufferedStream, SetSizeWritesBackResizesAndKeepsThePositionInside) {
  TMemoryStream file(Pattern(5000));
  TBufferedStream buffered(&file, false);
  buffered.SetPosition(10);
  buffered.Write("xy", 2);
  // Position 4000 is in the same block as the change at 10, so that change is still unwritten when
  // SetSize runs. It also lies beyond the new size and is pulled back to 1000.
  buffered.SetPosition(4000);
  buffered.SetSize(1000);
  EXPECT_EQ(buffered.Size(), 1000);
  EXPECT_EQ(buffered.Position(), 1000);
  EXPECT_EQ(file.Size(), 1000);
  EXPECT_EQ(file.Bytes()[10], 'x') << "the dirty block went back before resizing";
  buffered.SetPosition(500);
  buffered.SetSize(kBlock + 1);
  EXPECT_EQ(buffered.Position(), 500);
  EXPECT_EQ(buffered.Seek(0, TSeekOrigin::soEnd), kBlock + 1);
}

// Random reads, writes, seeks and resizes through the buffer must leave the
// same bytes as the same operations on a plain memory stream.
TEST(BufferedStream, RandomOperationsMatchAnUnbufferedStream) {
  // A fixed seed repeats the same sequence on each run, so a reported step can be reproduced.
  std::mt19937 random(20260101);
  TMemoryStream file;
  TMemoryStream model;
  TBufferedStream buffered(&file, false);
  std::vector<uint8_t> buf;
  for (int step = 0; step < 400; ++step) {
    const int64_t size = model.Size();
    const int op = static_cast<int>(random() % 10);
    // Values 0 to 3 write, 4 to 6 read, 7 and 8 seek, and 9 resizes. Counts run from 0 to 131073,
    // so one call can touch three blocks.
    if (op < 4) {
      const auto count = static_cast<int32_t>(random() % (2 * kBlock));
      buf = Pattern(static_cast<size_t>(count), static_cast<uint8_t>(step));
      ASSERT_EQ(buffered.Write(buf.data(), count), model.Write(buf.data(), count));
    } else if (op < 7) {
      const auto count = static_cast<int32_t>(random() % (2 * kBlock));
      std::vector<uint8_t> a(static_cast<size_t>(count)), b(static_cast<size_t>(count));
      ASSERT_EQ(buffered.Read(a.data(), count), model.Read(b.data(), count)) << step;
      ASSERT_EQ(a, b) << step;
    } else if (op < 9) {
      // Targets stay within 0 to size, the end included, so clamping plays no part in the
      // comparison.
      const int64_t target = size == 0 ? 0 : static_cast<int64_t>(random() % (size + 1));
      ASSERT_EQ(buffered.Seek(target, TSeekOrigin::soBeginning),
                model.Seek(target, TSeekOrigin::soBeginning));
    } else {
      const int64_t newSize = static_cast<int64_t>(random() % (3 * kBlock));
      buffered.SetSize(newSize);
      model.SetSize(newSize);
    }
    ASSERT_EQ(buffered.Position(), model.Position()) << step;
    ASSERT_EQ(buffered.Size(), model.Size()) << step;
  }
  // The last changes may still sit in the buffer; without the flush the two contents could differ.
  buffered.Flush();
  EXPECT_EQ(file.Bytes(), model.Bytes());
}

// Seeks land nowhere but 0; stores at most a few bytes per write.
class TBrokenStream : public TMemoryStream {
 public:
  explicit TBrokenStream(bool BreakSeek) : FBreakSeek(BreakSeek) {}
  // A broken seek returns 0 and leaves the position where it was; the limit on writes holds
  // whatever the flag says.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
    return FBreakSeek ? 0 : TMemoryStream::Seek(Offset, Origin);
  }
  int32_t Write(const void* Buffer, int32_t Count) override {
    return TMemoryStream::Write(Buffer, std::min(Count, 2));
  }

 private:
  bool FBreakSeek;
};

TEST(BufferedStream, UnderlyingFailuresRaiseTheirMessagesAndTheBufferStaysDirty) {
  EXPECT_EQ(StreamErrorOf([] { TBufferedStream s(nullptr, false); }),
            "TBufferedStream.Create - parameter = nil");

  TBrokenStream shortWrites(false);
  TBufferedStream buffered(&shortWrites, false);
  buffered.Write("abcdef", 6);
  // The stream takes two of the six bytes, and the short count is raised as an error.
  EXPECT_EQ(StreamErrorOf([&] { buffered.Flush(); }),
            "TBufferedStream.bsWriteToStream - writing stream failed");
  EXPECT_EQ(StreamErrorOf([&] { buffered.Flush(); }),
            "TBufferedStream.bsWriteToStream - writing stream failed")
      << "still dirty, so the next flush tries again";

  TBrokenStream noSeek(true);
  const Bytes data = Pattern(kBlock + 10);
  // The qualified call goes past the two-byte limit of the override.
  noSeek.TMemoryStream::Write(data.data(), static_cast<int32_t>(data.size()));
  TBufferedStream reader(&noSeek, false);
  uint8_t buf[20];
  // Setting the position raises nothing; the block is loaded on the first access. Even the write
  // below fails with the reading message, because it loads the block before changing part of it.
  reader.SetPosition(kBlock);
  EXPECT_EQ(StreamErrorOf([&] { reader.Read(buf, 5); }),
            "TBufferedStream.bsReadFromStream - unable to find buffer position 65537");
  EXPECT_EQ(StreamErrorOf([&] { reader.Write(buf, 5); }),
            "TBufferedStream.bsReadFromStream - unable to find buffer position 65537");

  EXPECT_EQ(StreamErrorOf([&] { reader.Seek(1, static_cast<TSeekOrigin>(7)); }),
            "TBufferedStream.Seek - origin not supported");
}

TEST(BufferedStream, WriteBackToAnUnseekableBlockRaisesItsPosition) {
  // The second block cannot be reached: moving away from it must say so.
  class TNoSecondBlock : public TMemoryStream {
   public:
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override {
      return Origin == TSeekOrigin::soBeginning && Offset >= kBlock
                 ? 0
                 : TMemoryStream::Seek(Offset, Origin);
    }
  } file;
  TBufferedStream buffered(&file, false);
  const Bytes data = Pattern(kBlock + 10);
  // The first block goes out at position 0, which works, and the last 10 bytes stay in the buffer.
  // The seek to 0 then has to write them at 65537, where the stream answers 0.
  EXPECT_EQ(StreamErrorOf([&] { buffered.Write(data.data(), static_cast<int32_t>(data.size())); }),
            "(no exception)");
  EXPECT_EQ(StreamErrorOf([&] { buffered.Seek(0, TSeekOrigin::soBeginning); }),
            "TBufferedStream.bsWriteToStream - unable to find buffer position 65537");
}

}  // namespace
