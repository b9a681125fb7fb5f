#pragma once

#include <string>
#include <string_view>

// Text that came from outside (a datagram, a registration file, a client's
// record) made safe to log or show: every control character (C0, DEL, C1),
// line or paragraph separator and bidirectional override is written as
// "\xNN" (code units up to 0xFF) or "\x{NNNN}", so that it can neither start
// a line of its own nor move a terminal's cursor. A backslash is written
// "\x5C", so an escape seen in the result was made here.
std::u16string EscapeOutsideText(std::u16string_view Text);
// The same for UTF-8 text; invalid UTF-8 bytes become "\xNN" too.
std::string EscapeOutsideUtf8(std::string_view Text);
