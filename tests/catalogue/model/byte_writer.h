#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds the bytes of a test fixture value by value, little-endian, so that
// a fixture reads like the layout it stands for.
class TByteWriter {
 public:
  TByteWriter& Int(int32_t V) { return Raw(&V, sizeof V); }
  TByteWriter& Double(double V) { return Raw(&V, sizeof V); }
  TByteWriter& Bool(bool V) { return Byte(V ? 1 : 0); }
  TByteWriter& Byte(uint8_t V) { return Raw(&V, 1); }
  TByteWriter& U16(uint16_t V) { return Raw(&V, sizeof V); }
  // A string in UTF-16 form: length, element size 2 (only when not empty), text.
  TByteWriter& Str(const std::u16string& S) {
    Int(static_cast<int32_t>(S.size()));
    if (S.empty()) return *this;
    Int(2);
    for (char16_t c : S) U16(static_cast<uint16_t>(c));
    return *this;
  }
  // A string in single-byte form: length, bytes.
  TByteWriter& Ansi(const std::string& S) {
    Int(static_cast<int32_t>(S.size()));
    return Raw(S.data(), S.size());
  }
  TByteWriter& Doubles(int Count, double V) {
    for (int i = 0; i < Count; ++i) Double(V);
    return *this;
  }
  TByteWriter& Bytes(const std::vector<uint8_t>& B) { return Raw(B.data(), B.size()); }
  TByteWriter& EndMarker() { return Str(u"\r\n"); }

  const std::vector<uint8_t>& Data() const { return FData; }
  size_t Size() const { return FData.size(); }

 private:
  TByteWriter& Raw(const void* P, size_t N) {
    const auto* b = static_cast<const uint8_t*>(P);
    FData.insert(FData.end(), b, b + N);
    return *this;
  }
  std::vector<uint8_t> FData;
};
