/*
 * Builds small catalogue entries in memory and checks the charts derived from them: which curves
 * appear, which points they hold and how the axis ranges follow from the values. The product tests
 * share one two-mode entry, whose unset values and constant series decide what is drawn. The
 * measurement test fills its own entry and looks its curves up by role, because a series without
 * data may be left out of the chart altogether.
 */
#include "catalogue/calc/results_curves.h"

#include <gtest/gtest.h>

#include "calc_test_support.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/wind_profile.h"

namespace {

// Returns the first curve of that role, or null when the chart has none. The pointer leads into
// Chart.Curves, so it holds only while the chart lives and its curves are unchanged.
const TResultsCurve* Find(const TResultsChart& Chart, TCurveRole Role) {
  for (const TResultsCurve& curve : Chart.Curves)
    if (curve.Role == Role) return &curve;
  return nullptr;
}

std::unique_ptr<TTurbineProductInformation> TwoModes() {
  auto owned = std::make_unique<TTurbineProductInformation>(9, 2);
  TTurbineProductInformation& entry = *owned;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    // The first mode starts at 3 m/s, with levels from 93 to 115 and power from 300 to 2500; the
    // axis limits expected in the tests are worked out from these ends.
    entry.ModeInformationList()[0].LwHubHeight()[v] = v < 3 ? kNoValue : 90.0 + v;
    entry.ModeInformationList()[0].Power()[v] = v < 3 ? static_cast<int>(kNoValue) : 100 * v;
    entry.ModeInformationList()[1].LwHubHeight()[v] = 0;  // nothing evaluated
    entry.ModeInformationList()[1].Power()[v] = 500;      // constant
  }
  return owned;
}

TEST(ProductResultsChart, AllModesViewsPlotEveryValueAndLeaveOutTheUnsetOnes) {
  const auto owned = TwoModes();
  const TTurbineProductInformation& entry = *owned;
  const TResultsChart lw = ProductResultsChart(entry, kProductViewLw);
  ASSERT_EQ(lw.Curves.size(), 2u);
  EXPECT_EQ(lw.Curves[0].Role, crModeSoundPower);
  EXPECT_EQ(lw.Curves[0].Mode, 0);
  ASSERT_EQ(lw.Curves[0].Points.size(), 23u);  // 3 to 25 m/s
  EXPECT_TRUE(Near(lw.Curves[0].Points.front().Speed, 3));
  EXPECT_TRUE(Near(lw.Curves[0].Points.front().Value, 93));
  EXPECT_TRUE(lw.Curves[1].Points.empty());  // a mode without values: an empty series
  EXPECT_EQ(lw.Left.Quantity, aqSoundPower);
  // The axis runs 5 % past the data at both ends: 0.95 * 93 = 88.35 and 1.05 * 115 = 120.75.
  EXPECT_TRUE(Near(lw.Left.Min, 0.95 * 93));
  EXPECT_TRUE(Near(lw.Left.Max, 1.05 * 115));
  EXPECT_EQ(lw.Right.Quantity, aqNone);

  // Power of -200 is no value: neither a point nor the bottom of the axis.
  const TResultsChart power = ProductResultsChart(entry, kProductViewPower);
  ASSERT_EQ(power.Curves[0].Points.size(), 23u);
  EXPECT_EQ(power.Curves[1].Points.size(), 25u);
  // The second mode's constant 500 lies within 300 to 2500, so the first mode alone sets the
  // limits, 285 and 2625.
  EXPECT_TRUE(Near(power.Left.Min, 0.95 * 300));
  EXPECT_TRUE(Near(power.Left.Max, 1.05 * 2500));
}

TEST(ProductResultsChart, ModeViewShowsOnlySeriesWhoseValuesVary) {
  const auto owned = TwoModes();
  const TTurbineProductInformation& entry = *owned;
  const TResultsChart first = ProductResultsChart(entry, kFirstProductModeView);
  ASSERT_NE(Find(first, crNoise), nullptr);
  ASSERT_NE(Find(first, crPower), nullptr);
  EXPECT_TRUE(Find(first, crPower)->RightAxis);
  EXPECT_EQ(first.Right.Quantity, aqPower);
  EXPECT_TRUE(Near(first.Right.Min, 0.95 * 300));
  // The second mode: no sound power at all, a constant power.
  const TResultsChart second = ProductResultsChart(entry, kFirstProductModeView + 1);
  // The constant 500 gave 25 points in the power view of all modes; here a series that does not
  // vary is dropped, and its axis goes with it.
  EXPECT_TRUE(second.Curves.empty());
  EXPECT_EQ(second.Left.Quantity, aqNone);
  EXPECT_EQ(second.Right.Quantity, aqNone);
}

TEST(MeasurementResultsChart, UnsetLevelsAreNoPointsAndPlaceholdersAreMarked) {
  TTurbineMeasurementInformation entry(9);
  entry.SetHubHeight(80);
  entry.SetRoughness(0.05);
  entry.SetCutInSpeed(4);
  entry.SetCutOutSpeed(6);
  for (double v10 : {5.0, 6.0}) {
    TMeasurement point(9);
    point.SetV10(v10);
    point.CorrectedLw().assign(9, v10 == 5.0 ? 40.0 : kNoValue);
    entry.MeasurementList().Add(point);
  }
  entry.Lw()[5] = 95;
  const TResultsChart band = MeasurementResultsChart(entry, 0);
  EXPECT_EQ(band.Left.Quantity, aqLevels);
  EXPECT_TRUE(Near(band.Left.Min, 0));
  EXPECT_TRUE(Near(band.Left.Max, 150));
  // No background points: no background series.
  EXPECT_EQ(Find(band, crBackgroundLevels), nullptr);
  EXPECT_EQ(Find(band, crBackgroundFit), nullptr);
  const TResultsCurve* corrected = Find(band, crCorrectedLevels);
  ASSERT_NE(corrected, nullptr);
  EXPECT_FALSE(corrected->Line);
  // The point at 6 m/s has no level in the band: only 5 m/s and the placeholder.
  ASSERT_EQ(corrected->Points.size(), 2u);
  EXPECT_FALSE(corrected->Points[0].Placeholder);
  EXPECT_TRUE(Near(corrected->Points[0].Value, 40));
  EXPECT_TRUE(corrected->Points[1].Placeholder);
  EXPECT_TRUE(Near(corrected->Points[1].Speed, 25));
  const TResultsCurve* hub = Find(band, crHubHeightLevels);
  ASSERT_EQ(hub->Points.size(), 2u);
  // The level at 5 m/s in 10 m height is drawn at the speed in hub height, about 5 * 1.392 = 6.96
  // m/s.
  EXPECT_TRUE(Near(hub->Points[0].Speed, 5 * WindProfileFactor(80, 0.05)));
  const TResultsCurve* lw = Find(band, crSoundPower);
  ASSERT_EQ(lw->Points.size(), 1u);
  // The total level of 95 plus the entry's spectrum value for band 0, the band this chart was
  // asked for.
  EXPECT_TRUE(Near(lw->Points[0].Value, 95 + entry.Spectrum()[0]));
  // The fit runs from cut-in to cut-out.
  const TResultsCurve* fit = Find(band, crLevelFit);
  // Cut-in 4 and cut-out 6 both count, which gives 3 points.
  ASSERT_EQ(fit->Points.size(), 3u);
  EXPECT_TRUE(fit->Line);
}

}  // namespace
