/*
 * Checks that axis ticks sit on round multiples of a step of 1, 2 or 5 times a power of ten,
 * inside a range that is itself passed through unchanged. Fixed cases give exact results; random
 * ranges are then tested for the properties behind them, with the helpers recomputing the step
 * rule and the tick count independently of the ticks returned. Ranges that allow no step come
 * last.
 */
#include "catalogue/calc/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// Whether AStep is 1, 2 or 5 times a power of ten.
bool IsRoundStep(double AStep) {
  // The 1e-12 keeps a power of ten whose logarithm comes out a hair too low from falling into the
  // decade below. A step of 0.05 has the decade 0.01 and the mantissa 5.
  const double decade = std::pow(10.0, std::floor(std::log10(AStep) + 1e-12));
  const double mantissa = AStep / decade;
  // 10 is accepted as well, for a step that still lands one decade too low.
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (std::fabs(mantissa - m) < 1e-9) return true;
  }
  return false;
}

// The next smaller round step: 5 -> 2, 2 -> 1, 1 -> 0.5.
double SmallerStep(double AStep) {
  const double decade = std::pow(10.0, std::floor(std::log10(AStep) + 1e-12));
  // Rounding removes the division error, so the exact comparisons below hold.
  const double mantissa = std::round(AStep / decade);
  if (mantissa == 5) return 2 * decade;
  if (mantissa == 2) return decade;
  return decade / 2;
}

// Counts the multiples of AStep from AMin to AMax, ends included; the 1e-9 keeps an end that is
// itself a multiple. For 87.4..105.7 and step 5 it gives 21 - 18 + 1 = 4.
long long MultiplesInside(double AMin, double AMax, double AStep) {
  return static_cast<long long>(std::floor(AMax / AStep + 1e-9) - std::ceil(AMin / AStep - 1e-9)) +
         1;
}

TEST(AxisTicksTest, TicksFallOnRoundValuesInsideTheGivenRange) {
  struct TCase {
    double min, max;
    int maxTicks;
    double step;
    int decimals;
    std::vector<double> values;
  } cases[] = {
      // 0.95 x 92 to 1.05 x 100.67: the odd ticks the charts used to show.
      {87.4, 105.7, 8, 5, 0, {90, 95, 100, 105}},
      {87.4, 105.7, 10, 2, 0, {88, 90, 92, 94, 96, 98, 100, 102, 104}},
      {0, 150, 5, 50, 0, {0, 50, 100, 150}},  // ends on a tick stay ticks
      {-190, 2100, 8, 500, 0, {0, 500, 1000, 1500, 2000}},
      {-12.3, -3.1, 8, 2, 0, {-12, -10, -8, -6, -4}},
      {0.1, 0.9, 8, 0.2, 1, {0.2, 0.4, 0.6, 0.8}},  // 0.6, not 0.6000000000000001
      {0.001, 0.0042, 8, 0.0005, 4, {0.001, 0.0015, 0.002, 0.0025, 0.003, 0.0035, 0.004}},
      {95, 96, 3, 0.5, 1, {95, 95.5, 96}},
      {38, 63, 8, 5, 0, {40, 45, 50, 55, 60}},
  };
  for (const TCase& c : cases) {
    const TAxisTicks ticks = ChooseAxisTicks(c.min, c.max, c.maxTicks);
    const std::string name = std::to_string(c.min) + ".." + std::to_string(c.max);
    EXPECT_EQ(c.min, ticks.Min) << name;
    EXPECT_EQ(c.max, ticks.Max) << name;
    EXPECT_TRUE(Near(ticks.Step, c.step, 1e-12)) << name;
    EXPECT_EQ(c.decimals, ticks.Decimals) << name;
    // Compared exactly, so a tick that gathered error from repeated adding would fail.
    EXPECT_EQ(c.values, ticks.Values) << name;
    // Has to stop the test, as front() on an empty vector is undefined.
    ASSERT_FALSE(ticks.Values.empty()) << name;
    EXPECT_EQ(ticks.Values.front(), ticks.First) << name;
  }
}

TEST(AxisTicksTest, EveryRangeGetsTheSmallestRoundStepWithinTheTickLimit) {
  // The fixed seed repeats the same ranges on the next run, so a failure can be reproduced.
  std::mt19937 random(15);
  std::uniform_real_distribution<double> exponent(-3, 5);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> maxTicks(2, 12);
  for (int i = 0; i < 2000; ++i) {
    const double scale = std::pow(10.0, exponent(random));
    const double a = unit(random) * scale;
    // The last term keeps b above a even if the random width is 0.
    const double b = a + std::fabs(unit(random)) * scale + 1e-6 * scale;
    const int limit = maxTicks(random);
    const TAxisTicks ticks = ChooseAxisTicks(a, b, limit);
    const std::string name =
        std::to_string(a) + ".." + std::to_string(b) + " / " + std::to_string(limit);
    // Comes first because SmallerStep below relies on a round step.
    ASSERT_TRUE(IsRoundStep(ticks.Step)) << name << " step " << ticks.Step;
    ASSERT_LE(static_cast<int>(ticks.Values.size()), limit) << name;
    // A smaller round step would give too many ticks.
    ASSERT_GT(MultiplesInside(a, b, SmallerStep(ticks.Step)), limit) << name;
    for (std::size_t k = 0; k < ticks.Values.size(); ++k) {
      const double v = ticks.Values[k];
      ASSERT_GE(v, a) << name;
      ASSERT_LE(v, b) << name;
      ASSERT_TRUE(Near(v / ticks.Step, std::round(v / ticks.Step), 1e-6)) << name << " " << v;
      if (k > 0) {
        ASSERT_TRUE(Near(v - ticks.Values[k - 1], ticks.Step, ticks.Step * 1e-6)) << name;
      }
    }
    // No round value inside the range is left without its tick.
    ASSERT_EQ(MultiplesInside(a, b, ticks.Step), static_cast<long long>(ticks.Values.size()))
        << name;
  }
}

TEST(AxisTicksTest, EmptyInvertedAndUndefinedRangesGetNoSteps) {
  const TAxisTicks empty = ChooseAxisTicks(80, 80);
  EXPECT_EQ(0, empty.Step);
  EXPECT_EQ(std::vector<double>{80}, empty.Values);
  // No series gave a value: the smallest is still at its start value.
  const TAxisTicks inverted = ChooseAxisTicks(0.95 * 2147483647.0, 0);
  EXPECT_EQ(0, inverted.Step);
  EXPECT_TRUE(inverted.Values.empty());
  EXPECT_TRUE(ChooseAxisTicks(std::nan(""), 10).Values.empty());
  EXPECT_TRUE(ChooseAxisTicks(0, INFINITY).Values.empty());
  // A tick limit below two counts as two.
  const TAxisTicks few = ChooseAxisTicks(0, 100, 0);
  // With two ticks allowed, a step of 50 would already give three.
  EXPECT_EQ(100, few.Step);
  EXPECT_EQ((std::vector<double>{0, 100}), few.Values);
  // Far from zero the ticks still end.
  const TAxisTicks far = ChooseAxisTicks(1e17, 1e17 + 64, 8);
  // Doubles near 1e17 lie 16 apart, so adding a step below 8 would not move a tick on.
  EXPECT_LE(far.Values.size(), 8u);
  EXPECT_FALSE(far.Values.empty());
}

}  // namespace
