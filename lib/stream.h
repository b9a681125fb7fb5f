#pragma once

#include <cstdint>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// Abstract byte stream. Read and Write return the number of bytes actually
// transferred; a short count is not an error at this level, so that callers
// such as TBinaryStreamer decide what a short transfer means.
class TStream {
 public:
  virtual ~TStream() = default;

  virtual int32_t Read(void* Buffer, int32_t Count) = 0;
  virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
  // Returns the new position. Seeking past the end is allowed where the
  // concrete stream allows it (memory and file streams do).
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }

  // Transfers exactly Count bytes or raises EReadError / EWriteError.
  void ReadBuffer(void* Buffer, int32_t Count);
  void WriteBuffer(const void* Buffer, int32_t Count);

  // Copies Count bytes from Source's current position; Count 0 copies the
  // whole of Source from its beginning. Returns the bytes copied; raises
  // EReadError / EWriteError when a block cannot be transferred.
  int64_t CopyFrom(TStream& Source, int64_t Count);
};
