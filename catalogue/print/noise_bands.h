#pragma once

#include <cstdint>
#include <string>

// The 5 dB bands a noise map is coloured in, shared by the drawings on
// screen, in pictures and on report pages: 30-35 .. 60-65 dB(A) and 65 and
// above, quiet to loud.
inline constexpr double kFirstNoiseBand = 30.0;  // dB(A)
inline constexpr double kNoiseBandWidth = 5.0;   // dB
inline constexpr int kNoiseBandCount = 8;

// The band of Level (dB(A)), 0 for the quietest; -1 below the first band
// and for no level (the grid's nodata).
int NoiseBand(float Level);
// The colour of Band as 0xRRGGBB.
std::uint32_t NoiseBandRgb(int Band);
// The band's range as the legend names it: "30 - 35", ">= 65".
std::u16string NoiseBandLabel(int Band);

// The length (m) of a scale bar at most MaxLength long: 1, 2 or 5 × 10^n m.
double ScaleBarLength(double MaxLength);
