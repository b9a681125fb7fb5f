#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "lib/read_window.h"
#include "lib/stream.h"

// A write-back buffer of one block over any stream. Reads and writes go to
// the block in memory; the block is written back to the underlying stream
// when the position moves to another block, on Flush and on destruction.
// The current position is FBufOfs plus the read window's Next within the
// buffer (lib/read_window.h).
//
// The underlying stream must be readable as well: a block is read before
// it is changed, so that the bytes around a write survive.
//
// Positioning or short-write failures of the underlying stream raise
// EStreamError; the buffer then stays dirty.
class TBufferedStream : public TStream {
 public:
  // One block, in bytes. Deliberately not a power of two: the block edges of
  // files written by this class fall at multiples of 65537.
  static constexpr int32_t kBlockSize = 65537;

  // Buffers aStream; when bOwnsStream is true this object deletes aStream on
  // destruction. Raises EStreamError when aStream is null.
  TBufferedStream(TStream* aStream, bool bOwnsStream);
  // Buffers and owns aStream.
  explicit TBufferedStream(std::unique_ptr<TStream> aStream);
  // Writes the buffer back when it is dirty. A failure there cannot be
  // reported from a destructor and is lost: call Flush first to see it.
  ~TBufferedStream() override;
  TBufferedStream(const TBufferedStream&) = delete;
  TBufferedStream& operator=(const TBufferedStream&) = delete;

  int32_t Read(void* Buffer, int32_t Count) override;
  // Copies Count bytes and moves on when that many are left; otherwise
  // copies nothing and returns false. Inline while the bytes lie in the
  // current block; across blocks it takes Read.
  bool ReadExact(void* Buffer, int32_t Count) {
    return FWindow.Take(Buffer, Count) || ReadExactAcrossBlocks(Buffer, Count);
  }
  // The readable bytes of the current block from the position on: reading
  // through it moves this stream on. It is empty until a block is read in,
  // which the first Read or ReadExact does.
  TReadWindow& ReadWindow() { return FWindow; }
  int32_t Write(const void* Buffer, int32_t Count) override;
  // Clamps the target to 0..Size(): the stream cannot grow by seeking.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // The size as seen through the buffer (unflushed bytes included).
  int64_t Size() override { return FSize; }
  void SetSize(int64_t NewSize) override;

  // Takes the size of the underlying stream; empty buffer at offset 0.
  virtual void bsResetBuffer();
  // Writes the buffer back when it is dirty.
  void Flush();

  TStream* Stream() const { return FStream; }

 protected:
  // Fills the buffer with the block at FBufOfs.
  void bsReadFromStream();
  // Writes FBufCount bytes of the buffer back at FBufOfs and clears FDirty.
  void bsWriteToStream();

 private:
  bool ReadExactAcrossBlocks(void* Buffer, int32_t Count);
  // The position within the buffer, in bytes (0..FBufSize).
  int32_t BufPos() const { return static_cast<int32_t>(FWindow.Next - FBuffer.get()); }
  void SetBufPos(int32_t Pos) { FWindow.Next = FBuffer.get() + Pos; }
  // Moves the window's end after FBufCount, FBufOfs or FSize changed: the
  // valid bytes of the buffer that lie before FSize.
  void UpdateReadable() {
    const int64_t readable = std::min<int64_t>(FBufCount, FSize - FBufOfs);
    FWindow.End = FBuffer.get() + std::max<int64_t>(readable, 0);
  }
  // Copies Count bytes into the buffer at the position (Count fits the block).
  void PutIntoBuffer(const uint8_t* Source, int32_t Count);

  std::unique_ptr<uint8_t[]> FBuffer;  // kBlockSize bytes
  int32_t FBufCount = 0;               // valid bytes in the buffer
  int64_t FBufOfs = 0;                 // underlying offset of FBuffer[0], a multiple of FBufSize
  int32_t FBufSize = kBlockSize;
  bool FDirty = false;  // the buffer holds bytes not yet written back
  int64_t FSize = 0;    // size of the stream as seen through the buffer
  // Next: the position within the buffer (FBuffer + 0..FBufSize). End: the
  // end of the bytes that may be read (valid and before FSize), FBuffer
  // while no block is read in.
  TReadWindow FWindow;
  TStream* FStream = nullptr;
  std::unique_ptr<TStream> FOwnedStream;  // FStream when owned, else empty
};
