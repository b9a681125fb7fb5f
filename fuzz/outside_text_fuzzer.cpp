// Text from outside, as bytes (UTF-8, possibly broken) and as UTF-16 code
// units, escaped for a log line; and the same bytes as a registered address.
// An escaped text must hold no control character, no line or paragraph
// separator and no direction control, and must be valid UTF-8; an address
// accepted must be its own canonical dotted quad.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/text.h"
#include "servermanager/core/outside_text.h"
#include "servermanager/core/unicast_address.h"

namespace {

bool Forbidden(char32_t C) {
  return C < 0x20 || C == 0x7F || (C >= 0x80 && C <= 0x9F) || C == 0x2028 || C == 0x2029 ||
         (C >= 0x202A && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069);
}

void CheckWide(const std::u16string& Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if (Forbidden(c)) std::abort();
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= Text.size() || Text[i + 1] < 0xDC00 || Text[i + 1] > 0xDFFF) std::abort();
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      std::abort();  // a lone low surrogate left in
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  const std::string escaped = EscapeOutsideUtf8(bytes);
  const std::u16string decoded = FromUtf8(escaped);
  if (ToUtf8(decoded) != escaped) std::abort();  // not valid UTF-8
  CheckWide(decoded);

  std::u16string units;
  for (size_t i = 0; i + 1 < Size; i += 2)
    units.push_back(static_cast<char16_t>(Data[i] | (Data[i + 1] << 8)));
  CheckWide(EscapeOutsideText(units));

  const std::u16string address = FromLatin1(bytes.substr(0, 32));
  if (const auto canonical = CanonicalDottedQuad(address)) {
    if (*canonical != address) std::abort();
    if (CanonicalDottedQuad(*canonical) != canonical) std::abort();
  }
  CheckClientEndpoint(address, Size > 0 ? Data[0] * 300 : -1, {u"10.0.0.255"});
  return 0;
}
