#include "lib/json_duplicate_keys.h"

#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "lib/text.h"
#include "lib/translation.h"

namespace {

// One open object or array. Only its own part of the path is kept (a key or
// an index), so that a deep document costs memory in proportion to its size.
struct TContainer {
  bool Object = false;
  std::string Segment;  // how the container is reached from its parent: ".key", "[3]"
  size_t Index = 0;     // arrays: the element being read
  std::unordered_set<std::string> Keys;
};

class TScanner {
 public:
  explicit TScanner(std::string_view Json) : FJson(Json) {}

  std::optional<TDuplicateKey> Run();

 private:
  void SkipSpace() {
    while (FAt < FJson.size() &&
           (FJson[FAt] == ' ' || FJson[FAt] == '\t' || FJson[FAt] == '\n' || FJson[FAt] == '\r'))
      ++FAt;
  }
  bool ReadHex4(uint32_t& Value);
  // The string at FAt (its opening quote), decoded; false at the end of the text.
  bool ReadString(std::string& Text);
  std::string PathTo(const std::string& Key) const;

  std::string_view FJson;
  size_t FAt = 0;
  std::vector<TContainer> FStack;
};

bool TScanner::ReadHex4(uint32_t& Value) {
  if (FAt + 4 > FJson.size()) return false;
  Value = 0;
  for (size_t k = 0; k < 4; ++k) {
    const char c = FJson[FAt + k];
    Value <<= 4;
    if (c >= '0' && c <= '9') {
      Value |= static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      Value |= static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      Value |= static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  FAt += 4;
  return true;
}

bool TScanner::ReadString(std::string& Text) {
  Text.clear();
  ++FAt;  // the opening quote
  while (FAt < FJson.size()) {
    const char c = FJson[FAt++];
    if (c == '"') return true;
    if (c != '\\') {
      Text += c;
      continue;
    }
    if (FAt >= FJson.size()) return false;
    const char e = FJson[FAt++];
    switch (e) {
      case 'b':
        Text += '\b';
        break;
      case 'f':
        Text += '\f';
        break;
      case 'n':
        Text += '\n';
        break;
      case 'r':
        Text += '\r';
        break;
      case 't':
        Text += '\t';
        break;
      case 'u': {
        uint32_t unit = 0;
        if (!ReadHex4(unit)) return false;
        uint32_t low = 0;
        if (unit >= 0xD800 && unit <= 0xDBFF && FAt + 1 < FJson.size() && FJson[FAt] == '\\' &&
            FJson[FAt + 1] == 'u') {
          const size_t mark = FAt;
          FAt += 2;
          if (ReadHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
            Text += ToUtf8(std::u16string{static_cast<char16_t>(unit), static_cast<char16_t>(low)});
            break;
          }
          FAt = mark;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
          // A lone surrogate is a name of its own; it is shown as written.
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
          Text += escape;
        } else {
          Text += ToUtf8(std::u16string(1, static_cast<char16_t>(unit)));
        }
        break;
      }
      default:
        Text += e;
        break;  // " \ / and anything the parser refuses
    }
  }
  return false;
}

std::string TScanner::PathTo(const std::string& Key) const {
  std::string path;
  for (const TContainer& c : FStack) path += c.Segment;
  path += "." + Key;
  return path.substr(1);  // without the root's leading "."
}

std::optional<TDuplicateKey> TScanner::Run() {
  // What the next string in an object is: a member name or a value.
  bool expectKey = false;
  std::string pendingSegment;  // the segment of a container opened next
  std::string text;
  while (true) {
    SkipSpace();
    if (FAt >= FJson.size()) return std::nullopt;
    const char c = FJson[FAt];
    switch (c) {
      case '{':
      case '[': {
        TContainer container;
        container.Object = c == '{';
        if (!FStack.empty() && !FStack.back().Object)
          container.Segment = "[" + std::to_string(FStack.back().Index) + "]";
        else
          container.Segment = pendingSegment;
        FStack.push_back(std::move(container));
        expectKey = c == '{';
        ++FAt;
        break;
      }
      case '}':
      case ']':
        if (FStack.empty()) return std::nullopt;
        FStack.pop_back();
        expectKey = false;
        ++FAt;
        break;
      case ',':
        if (FStack.empty()) return std::nullopt;
        if (FStack.back().Object) {
          expectKey = true;
        } else {
          ++FStack.back().Index;
        }
        ++FAt;
        break;
      case ':':
        expectKey = false;
        ++FAt;
        break;
      case '"':
        if (!ReadString(text)) return std::nullopt;
        if (expectKey && !FStack.empty() && FStack.back().Object) {
          if (!FStack.back().Keys.insert(text).second) return TDuplicateKey{text, PathTo(text)};
          pendingSegment = "." + text;
          expectKey = false;
        }
        break;
      default:
        ++FAt;  // numbers, true, false, null: one character at a time
        break;
    }
  }
}

}  // namespace

std::optional<TDuplicateKey> FindDuplicateKey(std::string_view Json) {
  return TScanner(Json).Run();
}

std::string DuplicateKeyMessage(const TDuplicateKey& Duplicate) {
  return Format(
      Translate("JsonDuplicateKey", "%s: 成员名称重复 (\"%s\" 在同一个对象中出现了两次)").c_str(),
      Duplicate.Path.c_str(), Duplicate.Key.c_str());
}
