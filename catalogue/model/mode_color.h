#pragma once

#include <cstdint>

// A colour in the BGR encoding of the stored settings and charts: 0x00BBGGRR.
using TColor = uint32_t;

inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clRed = 0x0000FF;

// The colour of the chart series of operating mode Mode (1-based): 1 blue,
// 2 green, 3 black, 4 purple, any other value red.
TColor ModeColor(int Mode);
