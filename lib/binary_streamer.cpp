#include "lib/binary_streamer.h"

#include <bit>
#include <cstring>

#include "lib/stream_errors.h"
#include "lib/text.h"

namespace {

const char* const kBytesWritten = "Expected %d bytes but %d are written.";
const char* const kBytesRead = "Expected %d bytes but %d are read.";
const char* const kStringTooLong = "Stringlength %d exceeds max of %d.";
const char16_t kEndMarker[] = u"\r\n";

}  // namespace

TBinaryStreamer::TBinaryStreamer(TStream* AStream) {
  if (AStream != nullptr) StartStreaming(AStream);
}

void TBinaryStreamer::StartStreaming(TStream* AStream) {
  FStream = AStream;
  FPos = FStream != nullptr ? FStream->Position() : 0;
  ClearError();
}

void TBinaryStreamer::StorePos() {
  if (FStream != nullptr) FPos = FStream->Position();
}

void TBinaryStreamer::RestorePos() {
  if (FStream != nullptr) FStream->SetPosition(FPos);
}

void TBinaryStreamer::SetANSI(bool bANSIStrings) {
  FANSIStrings = bANSIStrings;
  ClearError();
}

void TBinaryStreamer::WriteBuf(int32_t Count, const void* Buffer) {
  const int64_t before = FStream->Position();
  FStream->Write(Buffer, Count);
  const int64_t moved = FStream->Position() - before;
  if (moved != Count) SetError(Format(kBytesWritten, Count, static_cast<int>(moved)));
}

void TBinaryStreamer::ReadBuf(int32_t Count, void* Buffer) {
  const int32_t got = FStream->Read(Buffer, Count);
  if (got != Count) {
    SetError(Format(kBytesRead, Count, got));
    // The value of a short read is not meaningful; keep it deterministic.
    std::memset(static_cast<char*>(Buffer) + (got > 0 ? got : 0), 0,
                static_cast<size_t>(Count - (got > 0 ? got : 0)));
  }
}

int32_t TBinaryStreamer::StreamInteger() {
  int32_t v = 0;
  ReadBuf(sizeof v, &v);
  return v;
}
void TBinaryStreamer::SetStreamInteger(int32_t Value) { WriteBuf(sizeof Value, &Value); }

int64_t TBinaryStreamer::StreamInt64() {
  int64_t v = 0;
  ReadBuf(sizeof v, &v);
  return v;
}
void TBinaryStreamer::SetStreamInt64(int64_t Value) { WriteBuf(sizeof Value, &Value); }

float TBinaryStreamer::StreamSingle() {
  float v = 0;
  ReadBuf(sizeof v, &v);
  return v;
}
void TBinaryStreamer::SetStreamSingle(float Value) { WriteBuf(sizeof Value, &Value); }

double TBinaryStreamer::StreamDouble() {
  double v = 0;
  ReadBuf(sizeof v, &v);
  return v;
}
void TBinaryStreamer::SetStreamDouble(double Value) { WriteBuf(sizeof Value, &Value); }

TDateTime TBinaryStreamer::StreamDateTime() { return StreamDouble(); }
void TBinaryStreamer::SetStreamDateTime(TDateTime Value) { SetStreamDouble(Value); }

bool TBinaryStreamer::StreamBoolean() {
  uint8_t v = 0;
  ReadBuf(1, &v);
  return v != 0;
}
void TBinaryStreamer::SetStreamBoolean(bool Value) {
  const uint8_t v = Value ? 1 : 0;
  WriteBuf(1, &v);
}

void TBinaryStreamer::SetStreamString(const std::u16string& Value) {
  if (FANSIStrings) {
    const std::string bytes = ToLatin1(Value);
    const auto n = static_cast<int32_t>(bytes.size());
    SetStreamInteger(n);
    if (n > 0) {
      const int32_t written = FStream->Write(bytes.data(), n);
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
  const int32_t written = FStream->Write(Value.data(), bytes);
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
  const int32_t got = FStream->Read(text.data(), bytes);
  if (got != bytes) {
    SetError(Format(kBytesRead, bytes, got));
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
  const int32_t got = FStream->Read(bytes.data(), n);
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

void TBinaryStreamer::ReadStrings(std::vector<std::u16string>& AStrings) {
  const int32_t count = StreamInteger();
  for (int32_t i = 0; i < count; ++i) {
    AStrings.push_back(StreamString());
    // A damaged count must not turn into millions of empty reads.
    if (ErrorEncountered() && FStream->Position() >= FStream->Size()) break;
  }
}

void TBinaryStreamer::WriteHeader(const std::u16string& AHeaderID, int32_t AVersion) {
  SetStreamString(AHeaderID);
  SetStreamInteger(AVersion);
}

bool TBinaryStreamer::ReadHeader(const std::u16string& AHeaderID, int32_t& AVersion) {
  StorePos();
  bool found = StreamString() == AHeaderID;
  if (!found) {
    RestorePos();
    ClearError();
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
  ClearError();
  AVersion = StreamInteger();
  return !ErrorEncountered();
}

void TBinaryStreamer::WriteEndMarker() {
  if (FANSIStrings) {
    FStream->Write("\r\n", 2);
  } else {
    SetStreamString(kEndMarker);
  }
}

bool TBinaryStreamer::ReadEndMarker() {
  std::u16string text;
  if (FANSIStrings) {
    char bytes[2] = {0, 0};
    const int32_t got = FStream->Read(bytes, 2);
    text = FromLatin1(std::string_view(bytes, static_cast<size_t>(got > 0 ? got : 0)));
  } else {
    text = StreamString();
  }
  return text == kEndMarker && !ErrorEncountered();
}

void TBinaryStreamer::WriteBlob(TStream& AStream) {
  const int64_t size = AStream.Size();
  if (size > kMaxBlobSize) {
    throw EStreamError(Format("Blob size %lld exceeds max of %lld.", static_cast<long long>(size),
                              static_cast<long long>(kMaxBlobSize)));
  }
  SetStreamInteger(static_cast<int32_t>(size));
  if (size > 0) FStream->CopyFrom(AStream, 0);
}

std::unique_ptr<TMemoryStream> TBinaryStreamer::ReadBlob() {
  auto result = std::make_unique<TMemoryStream>();
  if (ErrorEncountered()) return result;
  const int32_t size = StreamInteger();
  if (size < 0) SetError("Negative BLOB size found.");
  if (size > kMaxBlobSize) {
    SetError(Format("Blob size %d exceeds max of %lld.", size, static_cast<long long>(kMaxBlobSize)));
  }
  if (FStream->Size() - FStream->Position() < size) SetError("Stream too small for expected data.");
  if (!ErrorEncountered() && size > 0) result->CopyFrom(*FStream, size);
  return result;
}

std::string TBinaryStreamer::ErrorMessage() {
  std::string message = std::move(FErrorMessage);
  FErrorMessage.clear();
  return message;
}
