#include "catalogue/calc/annual_energy.h"

#include <gtest/gtest.h>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// A = 7 m/s, k = 2: the bins of 4, 5 and 6 m/s hold 1027.670815,
// 1069.711904 and 1026.324578 h (8760 h x (exp(-((v - 0.5)/7)^2) -
// exp(-((v + 0.5)/7)^2)), worked out by hand).
TEST(AnnualEnergy, SumsPowerOverTheWeibullBinsOfEachSpeed) {
  const TSpeedHours Hours = WeibullHours(7.0, 2.0);
  EXPECT_TRUE(Near(Hours[3], 1027.670815, 1e-6));
  EXPECT_TRUE(Near(Hours[4], 1069.711904, 1e-6));
  EXPECT_TRUE(Near(Hours[5], 1026.324578, 1e-6));
  // 0.5 to 25.5 m/s: all but the calm below 0.5 m/s and the tail above.
  double Total = 0.0;
  for (const double H : Hours) Total += H;
  EXPECT_TRUE(Near(Total, 8715.404835, 1e-6));

  TSpeedPower Unconstrained{};
  Unconstrained[3] = Unconstrained[4] = Unconstrained[5] = 100.0;  // kW at 4..6 m/s
  TSpeedPower Planned = Unconstrained;
  Planned[4] = 60.0;
  // 100 kW x (1027.670815 + 1069.711904 + 1026.324578) h = 312.37073 MWh.
  const TAnnualEnergy Year = PlannedAnnualEnergy(Unconstrained, Planned, Hours);
  EXPECT_TRUE(Near(Year.Unconstrained, 312.3707297, 1e-6));
  EXPECT_TRUE(Near(Year.Loss(), 40.0 * 1069.711904 / 1000.0, 1e-6));
  EXPECT_TRUE(Near(Year.LossPercent(), 100.0 * 42.78847616 / 312.3707297, 1e-6));
}

TEST(AnnualEnergy, ALimitForPartOfTheYearLosesOnlyThatShare) {
  const TSpeedHours Hours = WeibullHours(7.0, 2.0);
  TSpeedPower Unconstrained{};
  Unconstrained[3] = Unconstrained[4] = Unconstrained[5] = 100.0;
  TSpeedPower Planned = Unconstrained;
  Planned[4] = 60.0;
  const struct {
    double Share;
    double Planned;  // MWh
  } Cases[] = {{1.0, 312.3707297 - 42.78847616}, {0.4, 295.2553392}, {0.0, 312.3707297}};
  for (const auto& Case : Cases) {
    const TAnnualEnergy Year = PlannedAnnualEnergy(Unconstrained, Planned, Hours, Case.Share);
    EXPECT_TRUE(Near(Year.Planned, Case.Planned, 1e-6)) << Case.Share;
  }
}

}  // namespace
