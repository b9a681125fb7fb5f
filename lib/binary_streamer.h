#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lib/buffered_stream.h"
#include "lib/date_time.h"
#include "lib/memory_stream.h"
#include "lib/stream.h"
#include "lib/write_buffer.h"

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
  // FWindow may point into the streamer itself.
  TBinaryStreamer(const TBinaryStreamer&) = delete;
  TBinaryStreamer& operator=(const TBinaryStreamer&) = delete;

  // Binds a stream (not owned), remembers its position, clears the error.
  void StartStreaming(TStream* AStream);
  TStream* Stream() const { return FStream; }
  void StorePos();
  void RestorePos();

  void SetANSI(bool bANSIStrings);
  bool ANSI() const { return FANSIStrings; }

  // The typed values: StreamX() reads one from the stream, SetStreamX(v)
  // writes one.
  int32_t StreamInteger() { return ReadFixed<int32_t>(); }
  void SetStreamInteger(int32_t Value) { WriteBuf(sizeof Value, &Value); }
  int64_t StreamInt64() { return ReadFixed<int64_t>(); }
  void SetStreamInt64(int64_t Value) { WriteBuf(sizeof Value, &Value); }
  float StreamSingle() { return ReadFixed<float>(); }
  void SetStreamSingle(float Value) { WriteBuf(sizeof Value, &Value); }
  double StreamDouble() { return ReadFixed<double>(); }
  void SetStreamDouble(double Value) { WriteBuf(sizeof Value, &Value); }
  TDateTime StreamDateTime() { return ReadFixed<double>(); }
  void SetStreamDateTime(TDateTime Value);
  // Any non-zero byte reads as true; writing stores 0 or 1.
  bool StreamBoolean() { return ReadFixed<uint8_t>() != 0; }
  void SetStreamBoolean(bool Value);
  std::u16string StreamString();
  void SetStreamString(const std::u16string& Value);

  // Arrays of fixed-size values, read with one bounds check and one copy:
  // the same bytes as that many StreamDouble or StreamInteger calls. After a
  // short read every value is 0 and the error is pending.
  void StreamDoubles(std::span<double> Values) { ReadArray(Values.data(), Values.size_bytes()); }
  void StreamIntegers(std::span<int32_t> Values) { ReadArray(Values.data(), Values.size_bytes()); }
  // Count bytes of a record of fixed-size values as they are stored (mixed
  // Doubles and Integers), for the caller to decode; the same error rules.
  void StreamBytes(void* Buffer, size_t Count) { ReadArray(Buffer, Count); }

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

  // Writes the size and the whole of AStream (from its beginning; AStream is
  // left at its end). Throws EStreamError when AStream holds more than
  // kMaxBlobSize bytes; a short copy is reported through the error state.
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
  // A fixed-size value; 0 after a short read. Inline through the bound
  // stream's read window (a TMemoryStream: datagrams; a TBufferedStream:
  // catalogue files): values are decoded one by one, and taking one is a
  // compare and a copy. The other path returns the bytes by value rather
  // than through a pointer, which keeps the caller's loop in registers.
  template <typename T>
  T ReadFixed() {
    static_assert(sizeof(T) <= sizeof(uint64_t));
    // Left uninitialised: the window fills it, or the bits are copied over it.
    T value;
    if (FWindow->Take(&value, sizeof value)) [[likely]]
      return value;
    const uint64_t bits = ReadBits(sizeof value);
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Count bytes into Buffer; from the window inline, the rest out of line.
  void ReadArray(void* Buffer, size_t Count) {
    if (Count <= static_cast<size_t>(INT32_MAX) &&
        FWindow->Take(Buffer, static_cast<ptrdiff_t>(Count))) [[likely]]
      return;
    ReadArrayOther(Buffer, Count);
  }
  // ReadArray past the window: a buffered stream's next blocks, else
  // ReadLarge.
  void ReadArrayOther(void* Buffer, size_t Count);
  // ReadArray's general path: chunk by chunk from the bound stream; a short
  // read zeroes Buffer and records the error.
  void ReadLarge(void* Buffer, size_t Count);
  // ReadBuf of up to 8 bytes, returned in the low bytes (little-endian).
  uint64_t ReadBits(int32_t Count);
  // Count bytes written; inline into a bound TWriteBuffer (a catalogue
  // saved to a file or to memory), else out of line.
  void WriteBuf(int32_t Count, const void* Buffer) {
    if (FWriteBuffer != nullptr && FWriteBuffer->PutInBlock(Buffer, Count)) [[likely]]
      return;
    WriteOther(Count, Buffer);
  }
  void WriteOther(int32_t Count, const void* Buffer);
  void ReadBuf(int32_t Count, void* Buffer);
  // Plain transfers on the bound stream; with no stream bound they move
  // nothing, which the callers report as a short transfer.
  int32_t RawRead(void* Buffer, int32_t Count);
  int32_t RawWrite(const void* Buffer, int32_t Count);
  // Copies Count bytes between streams block by block; a short transfer
  // stops the copy and is reported through the error state, never thrown.
  void CopyBytes(TStream& Source, TStream& Target, int64_t Count, bool Writing);
  std::u16string ReadAnsiString();
  std::u16string ReadUtf16String();

  TStream* FStream = nullptr;
  // FStream when it is exactly a TMemoryStream (not a class derived from
  // it): reads then take the inlined memory path instead of a virtual call.
  TMemoryStream* FMemory = nullptr;
  // The same for a TBufferedStream.
  TBufferedStream* FBuffered = nullptr;
  // The read window of FMemory or FBuffered, else FNoWindow: never null, so
  // that a fixed-size read tests nothing but the window.
  TReadWindow* FWindow = &FNoWindow;
  // Always empty: every read through it falls to the stream's Read.
  TReadWindow FNoWindow;
  // FStream when it is exactly a TWriteBuffer: values are written inline.
  TWriteBuffer* FWriteBuffer = nullptr;
  bool FANSIStrings = false;
  int64_t FPos = 0;
  std::string FErrorMessage;
};
