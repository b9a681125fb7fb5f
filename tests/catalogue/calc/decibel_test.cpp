/*
 * Checks the conversion between levels in dB and energies, and the sums and differences built on
 * it. A level is either a value, empty at -200, one of the codes -250 and -300, or out of range;
 * the status tests fix these borders, and the tests of Add and Subtract show how empty values drop
 * out while codes pass through to the result.
 */
#include "catalogue/calc/decibel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

struct TStatusCase {
  double Level;
  TDecibelStatus Status;
};

// Rounding to hundredths comes before the comparison, so small errors do not change the status:
// -200.004 becomes -20000 hundredths and is empty, -200.006 becomes -20001 and is out of range.
TEST(DecibelStatus, DecidesOnHundredthsRoundedHalfToEven) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  // The last cases are exact halves of a hundredth: -199.995 is -19999.5
  // hundredths and rounds to -20000, 200.005 to 20000, -250.005 to -25000.
  const TStatusCase Cases[] = {
      {60.0, TDecibelStatus::dsValid},          {-200.004, TDecibelStatus::dsEmpty},
      {-200.0, TDecibelStatus::dsEmpty},        {-199.99, TDecibelStatus::dsValid},
      {-200.006, TDecibelStatus::dsOutOfRange}, {200.0, TDecibelStatus::dsValid},
      {200.004, TDecibelStatus::dsValid},       {200.006, TDecibelStatus::dsOutOfRange},
      {-300.0, TDecibelStatus::dsCode300},      {-299.996, TDecibelStatus::dsCode300},
      {-250.0, TDecibelStatus::dsCode250},      {-250.01, TDecibelStatus::dsOutOfRange},
      {-1e300, TDecibelStatus::dsOutOfRange},   {NaN, TDecibelStatus::dsOutOfRange},
      {-199.995, TDecibelStatus::dsEmpty},      {-200.005, TDecibelStatus::dsEmpty},
      {200.005, TDecibelStatus::dsValid},       {200.015, TDecibelStatus::dsOutOfRange},
      {-249.995, TDecibelStatus::dsCode250},    {-250.005, TDecibelStatus::dsCode250},
      {-300.005, TDecibelStatus::dsCode300},
  };
  for (const TStatusCase& Case : Cases)
    EXPECT_EQ(DecibelStatus(Case.Level), Case.Status) << "level " << Case.Level;
  // Pins the number behind the name, so inserting or reordering values of the enumeration fails
  // here.
  EXPECT_EQ(static_cast<int>(TDecibelStatus::dsOutOfRange), 4);
}

TEST(DecibelEnergy, ConvertsLevelsAndEnergiesWithinTheLevelRange) {
  // With this factor 10^(L/10) can be written as exp(L × factor).
  EXPECT_EQ(kEnergyFactor, std::log(10.0) * 0.1);
  EXPECT_TRUE(Near(DbToEnergy(10.0), 10.0, 1e-12));
  EXPECT_TRUE(Near(DbToEnergy(60.0), 1e6, 1e-6));
  // -200 and anything lower give exactly 0, so an empty level adds nothing to a sum.
  EXPECT_EQ(DbToEnergy(-200.0), 0.0);
  EXPECT_EQ(DbToEnergy(-1000.0), 0.0);
  // Levels above 200 are held at 200.
  EXPECT_EQ(DbToEnergy(250.0), DbToEnergy(200.0));
  // 1e7 on 1e20 is a relative error of 1e-13.
  EXPECT_TRUE(Near(DbToEnergy(200.0), 1e20, 1e7));
  EXPECT_GT(DbToEnergy(-199.99), 0.0);

  EXPECT_TRUE(Near(EnergyToDb(1e6), 60.0, 1e-12));
  EXPECT_EQ(EnergyToDb(0.0), -200.0);
  EXPECT_EQ(EnergyToDb(-5.0), -200.0);
  // The plain formula would give -300 here, which is the value of a code; the floor at -200 keeps
  // a tiny energy from turning into one.
  EXPECT_EQ(EnergyToDb(1e-30), -200.0);
  EXPECT_EQ(EnergyToDb(1e30), 200.0);
  EXPECT_EQ(EnergyToDb(std::numeric_limits<double>::quiet_NaN()), -200.0);
  EXPECT_TRUE(Near(EnergyToDb(DbToEnergy(47.25)), 47.25, 1e-12));
}

struct TAddCase {
  std::vector<double> Values;
  double Expected;
};

// The first value that is neither valid nor empty sets the result, whatever follows it, and one
// out of range counts as -250. No values at all, or just empty ones, give -200, and a sum above
// the range stays at 200.
TEST(DecibelAdd, SumsEnergiesSkipsEmptyValuesAndLetsTheFirstCodeDecide) {
  const TAddCase Cases[] = {
      {{60.0, 60.0}, 60.0 + 10.0 * std::log10(2.0)},
      {{60.0, -200.0}, 60.0},
      {{}, -200.0},
      {{-200.0, -200.0}, -200.0},
      {{60.0, -300.0, 70.0}, -300.0},
      {{60.0, 250.0}, -250.0},
      {{-250.0, -300.0}, -250.0},
      {{-300.0, -250.0}, -300.0},
      {{60.0, -200.004}, 60.0},
      {{-199.99}, -199.99},
      {{60.0, -200.006}, -250.0},
      {{200.0, 200.0}, 200.0},
      {{50.0, 53.0, 47.0}, 10.0 * std::log10(1e5 + std::pow(10.0, 5.3) + std::pow(10.0, 4.7))},
  };
  for (const TAddCase& Case : Cases) {
    EXPECT_TRUE(Near(TDecibel::Add(Case.Values), Case.Expected, 1e-9))
        << "values " << ::testing::PrintToString(Case.Values);
  }
  EXPECT_TRUE(Near(TDecibel::Add({60.0, 60.0}), 63.0103, 1e-4));
}

struct TSubtractCase {
  double A;
  double B;
  double Expected;
};

// A is looked at first: its code, or its being empty, decides before B counts. An empty B leaves A
// as it is, and a B equal to or above A leaves no energy, hence -200.
TEST(DecibelSubtract, SubtractsEnergiesAndPassesCodesOn) {
  const TSubtractCase Cases[] = {
      {60.0, 57.0, 10.0 * std::log10(1e6 - std::pow(10.0, 5.7))},
      {60.0, 60.0, -200.0},
      {57.0, 60.0, -200.0},
      {-250.0, 50.0, -250.0},
      {-300.0, 50.0, -300.0},
      {-200.0, 50.0, -200.0},
      {300.0, 50.0, -250.0},
      {50.0, -300.0, -300.0},
      {50.0, -250.0, -250.0},
      {50.0, -200.0, 50.0},
      {50.0, 300.0, -250.0},
      {50.0, 47.0, 10.0 * std::log10(1e5 - std::pow(10.0, 4.7))},
  };
  for (const TSubtractCase& Case : Cases)
    EXPECT_TRUE(Near(TDecibel::Subtract(Case.A, Case.B), Case.Expected, 1e-9))
        << Case.A << " minus " << Case.B;
  // 10^6 - 10^5.7 = 498813, which is 56.9794 dB.
  EXPECT_TRUE(Near(TDecibel::Subtract(60.0, 57.0), 56.9794, 1e-4));
  EXPECT_TRUE(Near(TDecibel::Subtract(50.0, 47.0), 46.98, 0.005));
}

TEST(DecibelSubtract, ArraysGiveTheValuesOfSingleDifferences) {
  const std::vector<double> A = {60, 60, 57,  -250,    -300,    -200, 300,      50, 50,
                                 50, 50, 250, 199.999, -199.99, 80,   -200.004, 120};
  const std::vector<double> B = {57,   60,  60,  50, 50,       50,      50, -300,    -250,
                                 -200, 300, 100, 10, -199.995, 79.9999, 10, -200.006};
  // Sized beforehand, one place per pair, for the array version to write into.
  std::vector<double> Result(A.size());
  TDecibel::Subtract(A, B, Result);
  for (size_t K = 0; K < A.size(); ++K)
    EXPECT_EQ(Result[K], TDecibel::Subtract(A[K], B[K])) << A[K] << " minus " << B[K];
  // More pairs than one run of the array version, written over A itself.
  std::vector<double> Many(150), Background(150);
  for (size_t K = 0; K < Many.size(); ++K) {
    // The level stays at least 5 dB above its background, and each seventh background is empty, so
    // both paths mix within a run.
    Many[K] = 40.0 + 0.1 * K;
    Background[K] = K % 7 == 0 ? -200.0 : 35.0 + 0.09 * K;
  }
  // The call below overwrites Many, so the single differences need this copy of the levels.
  const std::vector<double> Levels = Many;
  TDecibel::Subtract(Many, Background, Many);
  for (size_t K = 0; K < Many.size(); ++K)
    EXPECT_EQ(Many[K], TDecibel::Subtract(Levels[K], Background[K])) << K;
}

TEST(IsEqual, ComparesWithinTheAbsoluteTolerance) {
  EXPECT_TRUE(IsEqual(1.1, 1.10000000005, 1e-10));
  EXPECT_FALSE(IsEqual(1.1, 1.1000000002, 1e-10));
  // The sign of the tolerance does not matter, nor does the order of the values.
  EXPECT_TRUE(IsEqual(1.10000000005, 1.1, -1e-10));
  // A difference equal to the tolerance, here 0, still counts as equal.
  EXPECT_TRUE(IsEqual(1.4, 1.4, 0.0));
}

}  // namespace
