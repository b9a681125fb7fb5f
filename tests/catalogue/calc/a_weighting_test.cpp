#include "catalogue/calc/a_weighting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// The IEC 61672 A-weighting at frequency F (Hz), in dB.
double IecAWeighting(double F) {
  const double F2 = F * F;
  const double RA = std::pow(12194.0, 2) * F2 * F2 /
                    ((F2 + 20.6 * 20.6) * std::sqrt((F2 + 107.7 * 107.7) * (F2 + 737.9 * 737.9)) *
                     (F2 + 12194.0 * 12194.0));
  return 20.0 * std::log10(RA) + 2.0;
}

TEST(AWeighting, TablesHoldTheIecWeightingRoundedToATenthAtTheBandFrequencies) {
  // Band centres are 1 kHz times 10^(k/10); the 1 kHz band is index 5 of
  // the octave and index 16 of the one-third-octave table.
  const std::span<const double> Octave = AWeightingTable(9);
  ASSERT_EQ(Octave.size(), 9u);
  for (int B = 0; B < 9; ++B) {
    const double F = 1000.0 * std::pow(10.0, 3.0 * (B - 5) / 10.0);
    EXPECT_TRUE(Near(Octave[B], std::round(IecAWeighting(F) * 10.0) / 10.0, 1e-9)) << F << " Hz";
  }
  const std::span<const double> Third = AWeightingTable(27);
  ASSERT_EQ(Third.size(), 27u);
  for (int B = 0; B < 27; ++B) {
    const double F = 1000.0 * std::pow(10.0, (B - 16) / 10.0);
    EXPECT_TRUE(Near(Third[B], std::round(IecAWeighting(F) * 10.0) / 10.0, 1e-9)) << F << " Hz";
  }
}

TEST(AWeighting, EverySizeButNineSelectsTheOneThirdOctaveTable) {
  EXPECT_EQ(AWeightingTable(5).size(), 27u);
  EXPECT_EQ(AWeightingCorrection(27, 0), -44.7);
  EXPECT_EQ(AWeightingCorrection(9, 0), -39.4);
  EXPECT_EQ(AWeightingCorrection(9, 9), 0.0);
  EXPECT_EQ(AWeightingCorrection(27, -1), 0.0);
}

}  // namespace
