#include "catalogue/calc/iso9613_attenuation.h"

#include <gtest/gtest.h>

#include "tests/catalogue/calc/calc_test_support.h"
#include "tests/catalogue/calc/iso9613_reference.h"

namespace {

namespace ref = iso9613_reference;

TEST(Iso9613Attenuation, GeometricDivergenceAt200mIs57dB) {
  EXPECT_TRUE(Near(GeometricDivergence(200.0), 57.0, 0.05));
  EXPECT_TRUE(Near(GeometricDivergence(1.0), 11.0, 1e-12));
  EXPECT_TRUE(Near(GeometricDivergence(1000.0), 71.0, 1e-12));
}

TEST(Iso9613Attenuation, AtmosphericAttenuationIsAlphaPerKilometreTimesDistance) {
  EXPECT_TRUE(Near(AtmosphericAttenuation(9.7, 500.0), 4.85, 1e-12));
  EXPECT_TRUE(Near(AtmosphericAttenuation(117.0, 10000.0), 1170.0, 1e-9));
}

// A geometry of the ground effect and its regions' factors.
struct TGroundCase {
  const char* What;
  double Hs, Hr, Dp;
  TGroundFactors G;
};

// dp below and above 30 (hs + hr), hard (0), porous (1) and mixed regions,
// a hub-height source and a low one (where a′..d′ are large).
const TGroundCase kGroundCases[] = {
    {"hard, regions overlap", 100, 4, 500, {0, 0, 0}},
    {"hard, middle region", 100, 4, 5000, {0, 0, 0}},
    {"porous, regions overlap", 100, 4, 500, {1, 1, 1}},
    {"porous, middle region", 100, 4, 5000, {1, 1, 1}},
    {"low, porous ends over a hard middle, overlap", 5, 4, 150, {1, 0, 1}},
    {"low, porous ends over a hard middle, middle region", 5, 4, 600, {1, 0, 1}},
    {"low, hard ends over a porous middle", 2, 1.5, 400, {0, 1, 0}},
    {"default factors, at the foot", 100, 4, 0, {0.5, 0.5, 0.5}},
};

TEST(Iso9613Attenuation, GroundAttenuationOfEveryBandFollowsTheGeneralMethod) {
  for (const TGroundCase& Case : kGroundCases) {
    const auto Result = GroundAttenuation(Case.Hs, Case.Hr, Case.Dp, Case.G);
    for (int Octave = 0; Octave < 8; ++Octave) {
      const TGroundAttenuation& Band = Result[static_cast<size_t>(Octave + kBand63Hz)];
      EXPECT_TRUE(Near(Band.Source, ref::Region(Octave, Case.G.Source, Case.Hs, Case.Dp), 1e-12))
          << Case.What << ", octave " << Octave;
      EXPECT_TRUE(
          Near(Band.Receiver, ref::Region(Octave, Case.G.Receiver, Case.Hr, Case.Dp), 1e-12))
          << Case.What << ", octave " << Octave;
      EXPECT_TRUE(Near(Band.Total(),
                       ref::Agr(Octave, Case.G.Source, Case.G.Middle, Case.G.Receiver, Case.Hs,
                                Case.Hr, Case.Dp),
                       1e-12))
          << Case.What << ", octave " << Octave;
    }
    // 31.5 Hz takes the ground terms of 63 Hz.
    EXPECT_EQ(Result[kBand31_5Hz].Total(), Result[kBand63Hz].Total()) << Case.What;
  }
}

TEST(Iso9613Attenuation, GroundAttenuationOfHardAndPorousGroundWorkedByHand) {
  // Hard ground everywhere: -1.5 in each end region; beyond the overlap the
  // middle adds -3 q with q = 1 - 30 × 104 / 5000 = 0.376.
  for (const auto& Band : GroundAttenuation(100, 4, 500, {0, 0, 0}))
    EXPECT_TRUE(Near(Band.Total(), -3.0, 1e-12));
  for (const auto& Band : GroundAttenuation(100, 4, 5000, {0, 0, 0}))
    EXPECT_TRUE(Near(Band.Total(), -3.0 - 3 * 0.376, 1e-12));
  // Porous ground under a 100 m hub: a′..d′ are 1.5 there, so the source
  // region gives 0 above 63 Hz; a porous middle region gives nothing above 63 Hz.
  const auto Porous = GroundAttenuation(100, 4, 5000, {1, 1, 1});
  EXPECT_TRUE(Near(Porous[kBand63Hz].Middle, -3 * 0.376, 1e-12));
  for (int B = kBand125Hz; B < kPropagationBandCount; ++B) {
    EXPECT_TRUE(Near(Porous[static_cast<size_t>(B)].Source, 0.0, 1e-12)) << B;
    EXPECT_TRUE(Near(Porous[static_cast<size_t>(B)].Middle, 0.0, 1e-12)) << B;
  }
}

TEST(Iso9613Attenuation, MiddleRegionOnlyBeyondThirtyTimesTheHeights) {
  EXPECT_EQ(MiddleRegionFactor(100, 4, 3120), 0.0);
  EXPECT_TRUE(Near(MiddleRegionFactor(100, 4, 6240), 0.5, 1e-12));
}

TEST(Iso9613Attenuation, MeteorologicalCorrectionBeyondTenTimesTheHeights) {
  EXPECT_EQ(MeteorologicalCorrection(2.0, 100, 4, 1040), 0.0);
  EXPECT_TRUE(Near(MeteorologicalCorrection(2.0, 100, 4, 2080), 1.0, 1e-12));
  EXPECT_EQ(MeteorologicalCorrection(0.0, 100, 4, 5000), 0.0);
}

}  // namespace
