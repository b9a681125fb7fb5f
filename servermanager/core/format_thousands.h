#pragma once

#include <cstdint>
#include <string>

// N in decimal with Separator between groups of three digits: 1005 gives
// "1,005", 5 gives "5", 0 gives "0". A negative N gets a leading "-".
// Separator is the locale's thousands separator, supplied by the caller.
std::u16string FormatThousands(int64_t N, char16_t Separator = u',');

// A processor clock as the client list shows it: rounded to whole MHz,
// grouped by FormatThousands and followed by " MHz" ("2,394 MHz"). A value
// that is not a number shows as 0; one beyond the 64-bit range as the
// nearest end of that range.
std::u16string FormatCPUSpeed(double MHz, char16_t Separator = u',');
