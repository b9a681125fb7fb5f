/*
 * Rewrites text so that characters which steer a display show up as visible backslash escapes.
 * NeedsEscape decides and AppendEscape spells the code in ASCII, for both entry points. The UTF-8
 * path decodes into a UTF-16 buffer, escapes malformed bytes on the way and converts the whole
 * back at the end.
 */
#include "servermanager/core/outside_text.h"

#include <cstdint>
#include <cstdio>

#include "lib/text.h"

namespace {

bool NeedsEscape(char32_t C) {
  return C < 0x20 || C == 0x7F || (C >= 0x80 && C <= 0x9F) || C == u'\\' || C == 0x2028 ||
         C == 0x2029 || (C >= 0x202A && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069) ||
         C == 0x061C || C == 0x200E || C == 0x200F || C == 0xFEFF;
}

void AppendEscape(std::u16string& Out, uint32_t C) {
  // Even a full 32-bit value fits: "\x{FFFFFFFF}" takes 12 characters and the terminator.
  char buffer[16];
  if (C <= 0xFF)
    std::snprintf(buffer, sizeof(buffer), "\\x%02X", static_cast<unsigned>(C));
  else
    std::snprintf(buffer, sizeof(buffer), "\\x{%04X}", static_cast<unsigned>(C));
  for (const char* p = buffer; *p; ++p) Out.push_back(static_cast<char16_t>(*p));
}

}  // namespace

std::u16string EscapeOutsideText(std::u16string_view Text) {
  std::u16string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    // A proper pair is copied whole. The index moves past its low half, which would otherwise be
    // taken for a lone surrogate in the next round.
    if (high && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 && Text[i + 1] <= 0xDFFF) {
      out.push_back(c);
      out.push_back(Text[++i]);
    } else if (high || low) {
      AppendEscape(out, c);  // a lone surrogate is no character
    } else if (NeedsEscape(c)) {
      AppendEscape(out, c);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string EscapeOutsideUtf8(std::string_view Text) {
  // Decoded by hand so that every invalid byte stays visible as itself.
  std::u16string wide;
  size_t i = 0;
  while (i < Text.size()) {
    const auto b = static_cast<unsigned char>(Text[i]);
    // The lead byte tells the length of the sequence; 0 marks a continuation byte or a byte that
    // can't start one.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length is checked against the end first, because the loop below reads the following
    // bytes only while valid holds.
    bool valid = length > 0 && i + length <= Text.size();
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(Text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example C0 AF decodes to 0x2F, which is below the 0x80 that two bytes must reach.
    if (valid && (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
      valid = false;
    if (!valid) {
      AppendEscape(wide, b);
      // Only one byte is skipped, so a good character right after a broken lead byte survives: E2
      // 41 gives "\xE2A".
      ++i;
      continue;
    }
    if (NeedsEscape(c)) {
      AppendEscape(wide, c);
    } else if (c >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
      wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(c));
    }
    i += static_cast<size_t>(length);
  }
  return ToUtf8(wide);
}
