#include "lib/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "lib/text.h"

namespace {

constexpr size_t kIndentWidth = 2;  // spaces per nesting level

}  // namespace

std::string JsonNumber(double Value) {
  if (std::isnan(Value)) return "\"NaN\"";
  if (std::isinf(Value)) return Value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  if (Value == 0.0 && std::signbit(Value)) return "-0.0";
  char buffer[32];
  // Without a precision to_chars gives the shortest form that reads back to
  // the same value, choosing fixed or exponent notation, whichever is shorter.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return std::string(buffer, result.ptr);
}

void TJsonWriter::NewLine(size_t Depth) {
  FOut += '\n';
  FOut.append(Depth * kIndentWidth, ' ');
}

void TJsonWriter::BeforeValue() {
  if (FAfterKey) {
    FAfterKey = false;
    return;
  }
  if (FStack.empty()) return;
  TLevel& level = FStack.back();
  if (!level.Empty) FOut += level.Inline ? ", " : ",";
  if (level.Empty && level.Object && level.Inline && FSpacedObjects) FOut += ' ';
  if (!level.Inline) NewLine(FStack.size());
  level.Empty = false;
}

void TJsonWriter::Open(char Bracket, bool Object, bool Inline) {
  BeforeValue();
  FOut += Bracket;
  const bool parentInline = !FStack.empty() && FStack.back().Inline;
  FStack.push_back({Object, Inline || parentInline, true});
}

void TJsonWriter::Close(char Bracket) {
  const TLevel level = FStack.back();
  FStack.pop_back();
  if (!level.Inline && !level.Empty) NewLine(FStack.size());
  if (level.Object && level.Inline && !level.Empty && FSpacedObjects) FOut += ' ';
  FOut += Bracket;
}

void TJsonWriter::BeginObject(bool Inline) {
  Open('{', true, Inline);
}
void TJsonWriter::EndObject() {
  Close('}');
}
void TJsonWriter::BeginArray(bool Inline) {
  Open('[', false, Inline);
}
void TJsonWriter::EndArray() {
  Close(']');
}

void TJsonWriter::Key(std::string_view Name) {
  BeforeValue();
  Escaped(Name);
  FOut += ": ";
  FAfterKey = true;
}

void TJsonWriter::String(std::string_view Utf8) {
  BeforeValue();
  Escaped(Utf8);
}

void TJsonWriter::Number(double Value) {
  BeforeValue();
  if (std::isfinite(Value) && !(Value == 0.0 && std::signbit(Value))) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    FOut.append(buffer, result.ptr);
  } else {
    FOut += JsonNumber(Value);
  }
}

void TJsonWriter::Integer(int64_t Value) {
  BeforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
  FOut.append(buffer, result.ptr);
}

void TJsonWriter::Bool(bool Value) {
  BeforeValue();
  FOut += Value ? "true" : "false";
}

void TJsonWriter::Null() {
  BeforeValue();
  FOut += "null";
}

void TJsonWriter::String(std::u16string_view Text) {
  BeforeValue();
  FOut += '"';
  size_t run = 0;  // start of the text not yet written
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      ++i;  // a pair, written as its UTF-8 character
      continue;
    }
    if (!high && !low) continue;
    EscapedBody(ToUtf8(Text.substr(run, i - run)));
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    FOut += escape;
    run = i + 1;
  }
  EscapedBody(ToUtf8(Text.substr(run)));
  FOut += '"';
}

void TJsonWriter::Escaped(std::string_view Utf8) {
  FOut += '"';
  EscapedBody(Utf8);
  FOut += '"';
}

void TJsonWriter::EscapedBody(std::string_view Utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : Utf8) {
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        FOut += "\\\"";
        break;
      case '\\':
        FOut += "\\\\";
        break;
      case '\n':
        FOut += "\\n";
        break;
      case '\r':
        FOut += "\\r";
        break;
      case '\t':
        FOut += "\\t";
        break;
      case '\b':
        FOut += "\\b";
        break;
      case '\f':
        FOut += "\\f";
        break;
      default:
        if (b < 0x20) {
          FOut += "\\u00";
          FOut += kHex[b >> 4];
          FOut += kHex[b & 0xF];
        } else {
          FOut += c;
        }
    }
  }
}
