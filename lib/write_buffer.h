#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "lib/stream.h"

// A buffer for writing a stream from its start to its end, in one pass:
// values go into a block in memory (inline, while they fit) and the block to
// the target in one write when it is full and on Flush. A catalogue is
// saved this way straight into the temporary file of the replace routine
// (lib/atomic_file.h) or into a memory stream, without building the whole
// file in memory first.
//
// Only the current position is ever sought (Position(), Size()); moving
// elsewhere, or reading, is not what this stream is for and raises
// EStreamError. A write the target takes short fails this and every later
// write (they return 0, which the binary streamer reports), and Flush
// raises EWriteError. What was not flushed when the object goes is dropped.
class TWriteBuffer : public TStream {
 public:
  static constexpr int32_t kBlockBytes = 1 << 20;

  // Writes of at least this many bytes skip the block when the buffer is
  // made with PassLargeWrites.
  static constexpr int32_t kLargeWriteBytes = 2048;

  // ATarget is not owned and must outlive the buffer; writing begins at
  // its current position. With PassLargeWrites, for a target where a write
  // costs no more than a copy (a memory stream), a large write goes to the
  // target straight after what the block holds instead of being copied
  // through the block.
  explicit TWriteBuffer(TStream& ATarget, bool PassLargeWrites = false);

  // Copies Count bytes into the block when they fit there; false (nothing
  // copied) when they do not.
  bool PutInBlock(const void* Buffer, int32_t Count) {
    if (Count < 0 || Count > kBlockBytes - FUsed) return false;
    std::memcpy(FBlock.get() + FUsed, Buffer, static_cast<size_t>(Count));
    FUsed += Count;
    return true;
  }

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return FWritten + FUsed; }
  void SetSize(int64_t NewSize) override;

  // Writes the block to the target; raises EWriteError when any write fell
  // short.
  void Flush();

 private:
  bool Drain();

  TStream& FTarget;
  std::unique_ptr<uint8_t[]> FBlock;
  int32_t FUsed = 0;      // bytes in the block
  int64_t FWritten = 0;   // bytes handed to the target
  bool FFailed = false;
  bool FPassLargeWrites;
};
