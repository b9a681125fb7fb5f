#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/date_time.h"
#include "lib/memory_stream.h"
#include "lib/stream.h"

// Typed reading and writing of the catalogue and wire encoding on a stream
// that the streamer does not own. Everything is little-endian without
// padding; strings are UTF-16 with a length and an element-size prefix, or,
// in single-byte ("ANSI") mode, bytes with a length prefix only.
//
// Reading never throws: a fault is recorded as a pending error message (the
// last fault wins), the read returns what it has (0 or an empty string), and
// the caller tests ErrorEncountered once after a whole record. Writing
// throws only for an oversize blob.
class TBinaryStreamer {
 public:
  static constexpr int32_t kMaxStringLength = 8192;  // code units (UTF-16) or bytes
  static constexpr int32_t kCharSize = 2;            // bytes per UTF-16 code unit
  static constexpr int64_t kMaxBlobSize = 50000000;  // bytes

  explicit TBinaryStreamer(TStream* AStream = nullptr);

  // Binds a stream (not owned), remembers its position, clears the error.
  void StartStreaming(TStream* AStream);
  TStream* Stream() const { return FStream; }
  void StorePos();
  void RestorePos();

  void SetANSI(bool bANSIStrings);
  bool ANSI() const { return FANSIStrings; }

  // The typed values: StreamX() reads one from the stream, SetStreamX(v)
  // writes one.
  int32_t StreamInteger();
  void SetStreamInteger(int32_t Value);
  int64_t StreamInt64();
  void SetStreamInt64(int64_t Value);
  float StreamSingle();
  void SetStreamSingle(float Value);
  double StreamDouble();
  void SetStreamDouble(double Value);
  TDateTime StreamDateTime();
  void SetStreamDateTime(TDateTime Value);
  // Any non-zero byte reads as true; writing stores 0 or 1.
  bool StreamBoolean();
  void SetStreamBoolean(bool Value);
  std::u16string StreamString();
  void SetStreamString(const std::u16string& Value);

  void WriteStrings(const std::vector<std::u16string>& AStrings);
  // Appends the strings read to AStrings (which is not cleared first).
  void ReadStrings(std::vector<std::u16string>& AStrings);

  void WriteHeader(const std::u16string& AHeaderID, int32_t AVersion);
  // Finds the identifier in the current string mode or, failing that, in
  // single-byte form; on success reads the version. On failure AVersion is
  // -1, the stream is back at the header's start and the error is pending.
  bool ReadHeader(const std::u16string& AHeaderID, int32_t& AVersion);

  void WriteEndMarker();
  bool ReadEndMarker();

  // Writes the size and the whole of AStream (from its beginning). Throws
  // EStreamError when AStream holds more than kMaxBlobSize bytes.
  void WriteBlob(TStream& AStream);
  // A new memory stream owned by the caller, positioned at its end; empty
  // when an error is pending or the blob is damaged.
  std::unique_ptr<TMemoryStream> ReadBlob();

  bool ErrorEncountered() const { return !FErrorMessage.empty(); }
  // Returns the pending message and clears it.
  std::string ErrorMessage();

 private:
  void ClearError() { FErrorMessage.clear(); }
  void SetError(std::string Message) { FErrorMessage = std::move(Message); }
  void WriteBuf(int32_t Count, const void* Buffer);
  void ReadBuf(int32_t Count, void* Buffer);
  std::u16string ReadAnsiString();
  std::u16string ReadUtf16String();

  TStream* FStream = nullptr;
  bool FANSIStrings = false;
  int64_t FPos = 0;
  std::string FErrorMessage;
};
