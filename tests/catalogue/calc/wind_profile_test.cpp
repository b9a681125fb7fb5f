/*
 * Checks the wind profile factor from 10 m to hub height, the inputs for which it is undefined,
 * and the correction of a speed for temperature and pressure.
 */
#include "catalogue/calc/wind_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

TEST(WindProfile, FactorFromTenMetresToHubHeight) {
  // 80 / 0.05 = 1600 and 10 / 0.05 = 200; the base of the logarithm cancels out in the ratio,
  // which is about 1.392.
  EXPECT_TRUE(Near(WindProfileFactor(80, 0.05), std::log10(1600.0) / std::log10(200.0), 1e-15));
  EXPECT_TRUE(Near(6.0 * WindProfileFactor(80, 0.05), 8.355, 0.0005));
}

TEST(WindProfile, IsUndefinedWithoutHubHeightOrForRoughnessOfTenMetresOrMore) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(WindProfileDefined(80, 0.05));
  EXPECT_TRUE(WindProfileDefined(80, 9.99));
  // At a roughness of 10 m the divisor log(10 / Z0) is 0 and above that it is negative; NaN in
  // either place must be refused too.
  for (const auto& [H, Z0] : {std::pair{80.0, 0.0},
                              {80.0, 10.0},
                              {80.0, 12.0},
                              {80.0, -0.1},
                              {0.0, 0.05},
                              {-5.0, 0.05},
                              {80.0, NaN},
                              {NaN, 0.05}})
    EXPECT_FALSE(WindProfileDefined(H, Z0)) << H << " m over " << Z0 << " m";
}

TEST(CorrectSpeedForWeather, ScalesByTheCubeRootOfTheAirDensityRatio) {
  // At 288 and 101.3 the ratio is 1, so the speed must come back exactly.
  EXPECT_EQ(CorrectSpeedForWeather(7.0, 288.0, 101.3), 7.0);
  EXPECT_TRUE(Near(CorrectSpeedForWeather(1.0, 298.0, 101.3), 1.0114, 5e-5));
  EXPECT_TRUE(
      Near(CorrectSpeedForWeather(8.0, 298.0, 101.3), 8.0 * std::cbrt(298.0 / 288.0), 1e-12));
  EXPECT_TRUE(Near(CorrectSpeedForWeather(8.0, 288.0, 90.0), 8.0 * std::cbrt(101.3 / 90.0), 1e-12));
}

TEST(CorrectSpeedForWeather, LeavesTheSpeedForNonPhysicalWeather) {
  EXPECT_EQ(CorrectSpeedForWeather(8.0, 288.0, 0.0), 8.0);
  EXPECT_EQ(CorrectSpeedForWeather(8.0, -10.0, 101.3), 8.0);
}

}  // namespace
