#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// Text conversions, in one place. User data in the Qt-free layers is UTF-16
// (std::u16string); messages, exceptions and file names are UTF-8.
std::string ToUtf8(std::u16string_view Text);
std::u16string FromUtf8(std::string_view Text);
// Each byte is the code unit of the same value (ISO 8859-1).
std::u16string FromLatin1(std::string_view Bytes);
// Code units up to 255 become the byte of that value, all others "?".
std::string ToLatin1(std::u16string_view Text);

// printf-style formatting into a std::string (messages with %d and %s).
std::string Format(const char* Fmt, ...) __attribute__((format(printf, 1, 2)));
