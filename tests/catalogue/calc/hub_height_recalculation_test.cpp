/*
 * Checks how RecalcLw turns the levels entered in a product entry's modes into levels at whole
 * hub-height speeds. The tests set up the shared Entry, run RecalcLw and read LwHubHeight, which
 * holds -200 where no result has been written. They cover conversion from 10 m speeds, input
 * already at hub height, the cut-in and cut-out bounds, a hub height of 0 and roughness values
 * that give no usable profile.
 */
#include "catalogue/calc/hub_height_recalculation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/model/mode_info.h"
#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// log10(80 / 0.05) / log10(10 / 0.05): hub-height speed per m/s at 10 m.
const double kFactor80m = std::log10(1600.0) / std::log10(200.0);

class HubHeightRecalculation : public ::testing::Test {
 protected:
  HubHeightRecalculation() : Entry(27, 1) {}
  TModeInfo& Mode(int Index = 0) { return Entry.ModeInformationList()[Index]; }
  TTurbineProductInformation Entry;  // hub height 80 m, roughness 0.05 m, cut-in 1, cut-out 25
};

TEST_F(HubHeightRecalculation, CarriesTenMetreSpeedsToHubHeightAndInterpolates) {
  Mode().Lw()[6] = 100;
  Mode().Lw()[8] = 104;
  RecalcLw(Entry);
  const double V6 = 6 * kFactor80m;  // 8.355 m/s, the first point
  const double V8 = 8 * kFactor80m;  // 11.14 m/s, the last point
  const TWindSpeeds& Result = Mode().LwHubHeight();
  // Below the first point and above the last the end level is held; in between, 9 m/s gives 100 +
  // (9 - 8.355) * 4 / 2.785 = 100.93.
  for (int V = 1; V <= 8; ++V) EXPECT_EQ(Result[V], 100) << V;
  for (int V = 9; V <= 11; ++V)
    EXPECT_TRUE(Near(Result[V], 100 + (V - V6) * 4 / (V8 - V6), 1e-9)) << V;
  EXPECT_TRUE(Near(Result[9], 100.93, 0.005));
  for (int V = 12; V <= 25; ++V) EXPECT_EQ(Result[V], 104) << V;
  EXPECT_TRUE(Near(HubHeightSpeeds(Entry)[1], 1.3925, 5e-5));
}

TEST_F(HubHeightRecalculation, HubHeightInputFillsGapsAndHoldsTheEndLevels) {
  Entry.SetInputType(1);
  Entry.SetNrOfModes(2);
  Mode(0).Lw()[5] = 95;
  Mode(0).Lw()[7] = 99;
  Mode(0).Lw()[10] = 102;
  Mode(0).Lw()[12] = 0;  // exactly 0 is not a level
  Mode(1).Lw()[3] = 90;
  RecalcLw(Entry);
  // Element 0 is not compared. From 7 to 10 m/s the level climbs 1 dB per m/s, and the 0 at 12 m/s
  // is skipped, so 102 holds to the end.
  const double Expected[26] = {0,   95,  95,  95,  95,  95,  97,  99,  100, 101, 102, 102, 102,
                               102, 102, 102, 102, 102, 102, 102, 102, 102, 102, 102, 102, 102};
  for (int V = 1; V <= 25; ++V) {
    EXPECT_TRUE(Near(Mode(0).LwHubHeight()[V], Expected[V], 1e-12)) << V;
    EXPECT_EQ(Mode(1).LwHubHeight()[V], 90) << V;
  }
}

TEST_F(HubHeightRecalculation, CutInAndCutOutBoundTheResultsAndAnEmptyModeGivesZero) {
  Entry.SetCutInSpeed(3);
  Entry.SetCutOutSpeed(20);
  RecalcLw(Entry);
  for (int V = 1; V <= 25; ++V)
    EXPECT_EQ(Mode().LwHubHeight()[V], V < 3 || V > 20 ? -200.0 : 0.0) << V;
}

TEST_F(HubHeightRecalculation, WithoutHubHeightNothingChanges) {
  Entry.SetHubHeight(0);
  Mode().Lw()[6] = 100;
  // A marker that would be overwritten if the recalculation ran.
  Mode().LwHubHeight()[6] = 77;
  RecalcLw(Entry);
  EXPECT_EQ(Mode().LwHubHeight()[6], 77);
  EXPECT_EQ(Mode().LwHubHeight()[7], -200);
}

TEST_F(HubHeightRecalculation, UndefinedProfileTakesTheSpeedsAsForRoughnessZero) {
  Mode().Lw()[6] = 100;
  Mode().Lw()[8] = 104;
  Entry.SetRoughness(0);
  RecalcLw(Entry);
  const TWindSpeeds AtRoughnessZero = Mode().LwHubHeight();
  EXPECT_TRUE(Near(AtRoughnessZero[7], 102, 1e-12));
  for (const double Roughness : {10.0, 12.0, -0.5}) {
    // Refilling keeps the previous pass from satisfying the comparison. At roughness 10 the
    // divisor log10(10 / 10) is 0, and a negative roughness has no logarithm.
    Mode().LwHubHeight().Fill(-200);
    Entry.SetRoughness(Roughness);
    RecalcLw(Entry);
    EXPECT_EQ(Mode().LwHubHeight(), AtRoughnessZero) << "roughness " << Roughness;
  }
}

}  // namespace
