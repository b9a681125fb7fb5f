#pragma once

#include <cstdint>
#include <string>

#include "lib/stream.h"

// File open modes, 16-bit: the low bits choose the access, bits 4 to 6 the
// sharing (kept for the file format of settings and callers; POSIX has no
// share locks, so they are accepted and ignored), and every value of 0xFF00
// or more creates (or truncates) the file for reading and writing.
using TFileMode = uint16_t;
constexpr TFileMode fmOpenRead = 0x0000;
constexpr TFileMode fmOpenWrite = 0x0001;
constexpr TFileMode fmOpenReadWrite = 0x0002;
constexpr TFileMode fmShareExclusive = 0x0010;
constexpr TFileMode fmShareDenyWrite = 0x0020;
constexpr TFileMode fmShareDenyRead = 0x0030;
constexpr TFileMode fmShareDenyNone = 0x0040;
constexpr TFileMode fmCreate = 0xFF00;

inline bool IsCreateMode(TFileMode Mode) {
  return Mode >= fmCreate;
}
// True when the mode can change the file: create, write, or read and write.
inline bool IsWritingMode(TFileMode Mode) {
  return IsCreateMode(Mode) || (Mode & 0x3) == fmOpenWrite || (Mode & 0x3) == fmOpenReadWrite;
}

// A stream on a file. File names are UTF-8. Opening raises EFOpenError (or
// EFCreateError for create mode) with the system's reason.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& FileName, TFileMode Mode);
  // A stream on a handle that is already open; the stream owns it from now
  // on. FileName serves the messages only.
  TFileStream(int AdoptedHandle, const std::string& FileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void* Buffer, int32_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;

  // Pushes written data to the storage device; false when the system reports
  // a failure (for example a full disk discovered late).
  bool FlushToDisk();
  // Closes the file now; false when closing reported a failure. Later calls
  // of Read and Write transfer nothing.
  bool Close();

  const std::string& FileName() const { return FFileName; }
  // errno of the last write that stored fewer bytes than asked (ENOSPC,
  // EFBIG, EDQUOT, ...), 0 while every write succeeded.
  int LastWriteError() const { return FLastWriteError; }

 // The open file descriptor, -1 once closed.
  int Handle() const { return FHandle; }

 private:
  std::string FFileName;
  int FHandle = -1;
  int FLastWriteError = 0;
};
