#pragma once

#include <array>
#include <span>

#include "catalogue/model/model_constants.h"

// A-weighting corrections in dB per band: the A-weighting of IEC 61672 at the
// nominal centre frequencies, rounded to 0.1 dB. A linear band level becomes
// A-weighted by adding the correction of its band.

inline constexpr std::array<double, kOctaveBandCount> kOctaveAWeighting = {
    -39.4, -26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

inline constexpr std::array<double, kThirdOctaveBandCount> kThirdOctaveAWeighting = {
    -44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1, -13.4, -10.9, -8.6, -6.6, -4.8, -3.2,
    -1.9,  -0.8,  0.0,   0.6,   1.0,   1.2,   1.3,   1.2,   1.0,   0.5,   -0.1, -1.1, -2.5};

// The table of a spectrum size: 9 selects the octave bands, every other size
// the one-third-octave bands.
std::span<const double> AWeightingTable(int SpectrumSize);

// The correction of band Band (0-based) of a spectrum of SpectrumSize bands;
// 0 for a band beyond the table.
double AWeightingCorrection(int SpectrumSize, int Band);
