/*
 * Turns values into bytes on a bound stream and back. StartStreaming picks the inline paths by the
 * stream's exact type; transfers they cannot serve arrive here through ReadBits, ReadArrayOther
 * and WriteOther and go to the stream's own Read and Write. Strings, headers, string lists and
 * blobs are built on those, with an integer prefix first, so each reader must take its parts in
 * the order the writer put them. A fault stays pending across later calls until ErrorMessage,
 * SetANSI, StartStreaming or ReadHeader clears it.
 */
#include "lib/binary_streamer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "lib/stream_errors.h"
#include "lib/text.h"

namespace {

const char* const kBytesWritten = "Expected %d bytes but %d are written.";
const char* const kBytesRead = "Expected %d bytes but %d are read.";
const char* const kStringTooLong = "Stringlength %d exceeds max of %d.";
const char16_t kEndMarker[] = u"\r\n";
constexpr int64_t kCopyBlockSize = 1 << 16;  // bytes per transfer when copying blobs

}  // namespace

TBinaryStreamer::TBinaryStreamer(TStream* AStream) {
  if (AStream != nullptr) StartStreaming(AStream);
}

// The exact typeid match matters: a derived class may override Read or Write, and the inline paths
// would bypass it. The null test comes first because typeid of a dereferenced null pointer throws.
// At most one of FMemory, FBuffered and FWriteBuffer ends up set.
void TBinaryStreamer::StartStreaming(TStream* AStream) {
  FStream = AStream;
  FMemory = FStream != nullptr && typeid(*FStream) == typeid(TMemoryStream)
                ? static_cast<TMemoryStream*>(FStream)
                : nullptr;
  FBuffered = FStream != nullptr && typeid(*FStream) == typeid(TBufferedStream)
                  ? static_cast<TBufferedStream*>(FStream)
                  : nullptr;
  FWindow = FMemory != nullptr     ? &FMemory->ReadWindow()
            : FBuffered != nullptr ? &FBuffered->ReadWindow()
                                   : &FNoWindow;
  FWriteBuffer = FStream != nullptr && typeid(*FStream) == typeid(TWriteBuffer)
                     ? static_cast<TWriteBuffer*>(FStream)
                     : nullptr;
  FPos = FStream != nullptr ? FStream->Position() : 0;
  ClearError();
}

void TBinaryStreamer::StorePos() {
  if (FStream != nullptr) FPos = FStream->Position();
}

void TBinaryStreamer::RestorePos() {
  if (FStream != nullptr) FStream->SetPosition(FPos);
}

// Also drops a pending error, so test ErrorEncountered before changing the mode.
void TBinaryStreamer::SetANSI(bool bANSIStrings) {
  FANSIStrings = bANSIStrings;
  ClearError();
}

int32_t TBinaryStreamer::RawRead(void* Buffer, int32_t Count) {
  // The qualified call is not virtual: FMemory is exactly a TMemoryStream.
  if (FMemory != nullptr) return FMemory->TMemoryStream::Read(Buffer, Count);
  return FStream != nullptr ? FStream->Read(Buffer, Count) : 0;
}

// Starts from 0 because Count may be less than 8: the bytes read fill the low end and the rest
// must stay 0.
uint64_t TBinaryStreamer::ReadBits(int32_t Count) {
  uint64_t bits = 0;
  ReadBuf(Count, &bits);
  return bits;
}

int32_t TBinaryStreamer::RawWrite(const void* Buffer, int32_t Count) {
  if (FWriteBuffer != nullptr && FWriteBuffer->PutInBlock(Buffer, Count)) return Count;
  return FStream != nullptr ? FStream->Write(Buffer, Count) : 0;
}

void TBinaryStreamer::WriteOther(int32_t Count, const void* Buffer) {
  // The position difference, not Write's count, decides: a stream that
  // reports more than it stored is caught as well.
  int64_t moved = 0;
  if (FStream != nullptr) {
    const int64_t before = FStream->Position();
    FStream->Write(Buffer, Count);
    moved = FStream->Position() - before;
  }
  // With Count 8 and a position that moves from 100 to 105, moved is 5 and the fault is recorded.
  // With no stream bound moved stays 0, so a write of at least one byte is reported too.
  if (moved != Count) SetError(Format(kBytesWritten, Count, static_cast<int>(moved)));
}

void TBinaryStreamer::ReadBuf(int32_t Count, void* Buffer) {
  const int32_t got = RawRead(Buffer, Count);
  if (got != Count) {
    SetError(Format(kBytesRead, Count, got));
    // The value of a short read is not meaningful; make it 0.
    std::memset(Buffer, 0, static_cast<size_t>(Count));
  }
}

// When ReadExact fails it leaves the position where it was, so ReadLarge starts again at the same
// byte, takes what is left and records the shortfall.
void TBinaryStreamer::ReadArrayOther(void* Buffer, size_t Count) {
  if (FBuffered != nullptr && Count <= static_cast<size_t>(INT32_MAX) &&
      FBuffered->ReadExact(Buffer, static_cast<int32_t>(Count)))
    return;
  ReadLarge(Buffer, Count);
}

void TBinaryStreamer::ReadLarge(void* Buffer, size_t Count) {
  auto* out = static_cast<uint8_t*>(Buffer);
  size_t done = 0;
  while (done < Count) {
    // Read counts in int32_t, so a larger request is split: 3,000,000,000 bytes go as
    // 2,147,483,647 and then 852,516,353.
    const auto want = static_cast<int32_t>(std::min<size_t>(Count - done, INT32_MAX));
    const int32_t got = RawRead(out + done, want);
    done += static_cast<size_t>(std::max(got, 0));
    if (got != want) {
      SetError(Format(kBytesRead, want, std::max(got, 0)));
      // Clears the whole buffer, including chunks that arrived complete, so the caller never sees
      // a half-filled array.
      std::memset(Buffer, 0, Count);
      return;
    }
  }
}

void TBinaryStreamer::SetStreamDateTime(TDateTime Value) {
  SetStreamDouble(Value);
}

void TBinaryStreamer::SetStreamBoolean(bool Value) {
  const uint8_t v = Value ? 1 : 0;
  WriteBuf(1, &v);
}

// "AB" takes 12 bytes in UTF-16 mode (length 2, element size 2, four bytes of text) and 6 in
// single-byte mode (length 2, two bytes). An empty string is the length 0 alone, without an
// element size, and the readers return before expecting one.
void TBinaryStreamer::SetStreamString(const std::u16string& Value) {
  if (FANSIStrings) {
    const std::string bytes = ToLatin1(Value);
    const auto n = static_cast<int32_t>(bytes.size());
    SetStreamInteger(n);
    if (n > 0) {
      const int32_t written = RawWrite(bytes.data(), n);
      if (written != n) SetError(Format(kBytesWritten, n, written));
    }
    return;
  }
  const auto n = static_cast<int32_t>(Value.size());
  SetStreamInteger(n);
  if (n == 0) return;
  SetStreamInteger(kCharSize);
  // UTF-16LE: the in-memory form on little-endian hosts.
  static_assert(std::endian::native == std::endian::little, "little-endian host assumed");
  const int32_t bytes = n * kCharSize;
  const int32_t written = RawWrite(Value.data(), bytes);
  if (written != bytes) SetError(Format(kBytesWritten, bytes, written));
}

std::u16string TBinaryStreamer::StreamString() {
  return FANSIStrings ? ReadAnsiString() : ReadUtf16String();
}

std::u16string TBinaryStreamer::ReadUtf16String() {
  const int32_t n = StreamInteger();
  // A negative length is as impossible as an oversize one.
  if (n > kMaxStringLength || n < 0) {
    SetError(Format(kStringTooLong, n, kMaxStringLength));
    return {};
  }
  if (n == 0) return {};
  if (StreamInteger() != kCharSize) {
    SetError("Unexpected char size");
    return {};
  }
  std::u16string text(static_cast<size_t>(n), u'\0');
  const int32_t bytes = n * kCharSize;
  const int32_t got = RawRead(text.data(), bytes);
  if (got != bytes) {
    SetError(Format(kBytesRead, bytes, got));
    // Keeps whole code units only: 5 bytes received of 8 leave 2 units, and the half-filled third
    // is dropped.
    text.resize(static_cast<size_t>(got > 0 ? got / kCharSize : 0));
  }
  return text;
}

std::u16string TBinaryStreamer::ReadAnsiString() {
  const int32_t n = StreamInteger();
  if (n > kMaxStringLength || n < 0) {
    SetError(Format(kStringTooLong, n, kMaxStringLength));
    return {};
  }
  if (n == 0) return {};
  std::string bytes(static_cast<size_t>(n), '\0');
  const int32_t got = RawRead(bytes.data(), n);
  if (got != n) {
    SetError(Format(kBytesRead, n, got));
    bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
  }
  return FromLatin1(bytes);
}

void TBinaryStreamer::WriteStrings(const std::vector<std::u16string>& AStrings) {
  SetStreamInteger(static_cast<int32_t>(AStrings.size()));
  for (const auto& s : AStrings) SetStreamString(s);
}

// A negative count reads nothing. A faulty string is still appended, and reading goes on while
// bytes remain, so the list may hold empty or shortened entries when an error is pending.
void TBinaryStreamer::ReadStrings(std::vector<std::u16string>& AStrings) {
  const int32_t count = StreamInteger();
  for (int32_t i = 0; i < count; ++i) {
    AStrings.push_back(StreamString());
    // A damaged count must not turn into millions of empty reads.
    if (ErrorEncountered() && (FStream == nullptr || FStream->Position() >= FStream->Size())) break;
  }
}

void TBinaryStreamer::WriteHeader(const std::u16string& AHeaderID, int32_t AVersion) {
  SetStreamString(AHeaderID);
  SetStreamInteger(AVersion);
}

bool TBinaryStreamer::ReadHeader(const std::u16string& AHeaderID, int32_t& AVersion) {
  // Replaces the position remembered by StartStreaming, so a later RestorePos returns to the start
  // of this header.
  StorePos();
  bool found = StreamString() == AHeaderID;
  if (!found) {
    RestorePos();
    ClearError();
    // Calls the single-byte reader directly and leaves FANSIStrings alone: strings after the
    // header are still read in the mode the caller set.
    const std::u16string ansi = ReadAnsiString();
    found = ansi == AHeaderID;
    if (!found) {
      SetError(Format("Expected header \"%s\" but found \"%s\".", ToUtf8(AHeaderID).c_str(),
                      ToUtf8(ansi).c_str()));
      RestorePos();
    }
  }
  AVersion = -1;
  if (!found) return false;
  // Drops errors from before the call and from the failed first attempt, so the result below
  // depends on the version read alone.
  ClearError();
  AVersion = StreamInteger();
  return !ErrorEncountered();
}

// Two bare bytes in single-byte mode, but a full prefixed string of 12 bytes in UTF-16 mode;
// ReadEndMarker must run in the same mode.
void TBinaryStreamer::WriteEndMarker() {
  if (FANSIStrings) {
    RawWrite("\r\n", 2);
  } else {
    SetStreamString(kEndMarker);
  }
}

bool TBinaryStreamer::ReadEndMarker() {
  std::u16string text;
  if (FANSIStrings) {
    char bytes[2] = {0, 0};
    const int32_t got = RawRead(bytes, 2);
    text = FromLatin1(std::string_view(bytes, static_cast<size_t>(got > 0 ? got : 0)));
  } else {
    text = StreamString();
  }
  // An error still pending from earlier reads also gives false, even when the marker itself
  // matches.
  return text == kEndMarker && !ErrorEncountered();
}

void TBinaryStreamer::WriteBlob(TStream& AStream) {
  const int64_t size = AStream.Size();
  // Tested before the size prefix is written, so the throw leaves the bound stream unchanged; it
  // also keeps the cast to int32_t below in range.
  if (size > kMaxBlobSize) {
    throw EStreamError(Format("Blob size %lld exceeds max of %lld.", static_cast<long long>(size),
                              static_cast<long long>(kMaxBlobSize)));
  }
  SetStreamInteger(static_cast<int32_t>(size));
  if (size <= 0) return;
  AStream.SetPosition(0);
  if (FStream != nullptr) {
    CopyBytes(AStream, *FStream, size, true);
  } else {
    SetError(Format(kBytesWritten, static_cast<int>(size), 0));
  }
}

std::unique_ptr<TMemoryStream> TBinaryStreamer::ReadBlob() {
  auto result = std::make_unique<TMemoryStream>();
  // Returns without consuming anything, since after an earlier fault the position may not be at a
  // size prefix.
  if (ErrorEncountered()) return result;
  const int32_t size = StreamInteger();
  if (size < 0) SetError("Negative BLOB size found.");
  if (size > kMaxBlobSize) {
    SetError(
        Format("Blob size %d exceeds max of %lld.", size, static_cast<long long>(kMaxBlobSize)));
  }
  // The bytes left after the size prefix. Comparing them with size first means a damaged size
  // copies nothing.
  const int64_t left = FStream != nullptr ? FStream->Size() - FStream->Position() : 0;
  if (left < size) SetError("Stream too small for expected data.");
  // FStream cannot be null here: without a stream StreamInteger has already recorded an error.
  if (!ErrorEncountered() && size > 0) CopyBytes(*FStream, *result, size, false);
  return result;
}

// Both callers pass a positive Count. 150,000 bytes go as blocks of 65,536, 65,536 and 18,928. On
// a short read the bytes that did arrive are still written before the copy stops, and the message
// gives the total against the bytes stored.
void TBinaryStreamer::CopyBytes(TStream& Source, TStream& Target, int64_t Count, bool Writing) {
  std::vector<char> block(static_cast<size_t>(std::min(Count, kCopyBlockSize)));
  int64_t done = 0;
  while (done < Count) {
    const auto want = static_cast<int32_t>(std::min(Count - done, kCopyBlockSize));
    const int32_t got = Source.Read(block.data(), want);
    const int32_t put = got > 0 ? Target.Write(block.data(), got) : 0;
    done += put;
    if (got != want || put != got) {
      SetError(Format(Writing ? kBytesWritten : kBytesRead, static_cast<int>(Count),
                      static_cast<int>(done)));
      return;
    }
  }
}

std::string TBinaryStreamer::ErrorMessage() {
  std::string message = std::move(FErrorMessage);
  // A moved-from string has an unspecified value; clearing it makes sure ErrorEncountered is false
  // afterwards.
  FErrorMessage.clear();
  return message;
}
