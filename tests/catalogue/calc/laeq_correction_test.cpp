/*
 * Checks the background correction of LAeq and the mean level difference between measuring
 * distances on short hand-written lists. Samples turns rows of plain numbers into a TDeltaLList;
 * CorrectLAeqBG then stores a corrected level in the samples, while calcDeltaL returns the single
 * differences and their mean. In the data, -200 marks a missing level and distance 0 a missing
 * distance.
 */
#include "catalogue/calc/laeq_correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

struct TSampleValues {
  double Distance;
  double LAeq;
  double BGLAeq;
};

TDeltaLList Samples(const std::vector<TSampleValues>& Values) {
  TDeltaLList List;
  List.Resize(static_cast<int>(Values.size()));
  for (size_t K = 0; K < Values.size(); ++K) {
    List[static_cast<int>(K)].SetDistance(Values[K].Distance);
    List[static_cast<int>(K)].SetLAeq(Values[K].LAeq);
    List[static_cast<int>(K)].SetBGLAeq(Values[K].BGLAeq);
  }
  return List;
}

// The limit of 3 dB is inclusive: 48 under 50 leaves 50 unchanged, while 47 under 50 is subtracted
// as an energy, 100000 - 50119, which gives 46.98.
TEST(CorrectLAeqBG, SubtractsOnlyABackgroundAtLeastThreeDecibelsBelow) {
  TDeltaLList List = Samples({{100, 50, 48}, {100, 50, 47}, {100, 60, -200}, {100, -200, -200}});
  CorrectLAeqBG(List);
  EXPECT_EQ(List[0].CorrectedLAeq(), 50);
  EXPECT_TRUE(Near(List[1].CorrectedLAeq(), 10 * std::log10(1e5 - std::pow(10, 4.7)), 1e-9));
  EXPECT_TRUE(Near(List[1].CorrectedLAeq(), 46.98, 0.005));
  EXPECT_EQ(List[2].CorrectedLAeq(), 60);
  EXPECT_EQ(List[3].CorrectedLAeq(), -200);
}

TEST(CalcDeltaL, AveragesTheSpreadCorrectedDifferencesToTheFirstSample) {
  TDeltaLList List = Samples({{100, 60, -200}, {200, 56, -200}});
  const TDeltaLResult Result = calcDeltaL(List);
  const double D2 = 56 - 60 + 20 * std::log10(2.0);
  ASSERT_EQ(Result.Differences.size(), 2u);
  EXPECT_EQ(Result.Differences[0], 0);
  EXPECT_TRUE(Near(Result.Differences[1], D2, 1e-12));
  EXPECT_TRUE(Near(Result.DeltaL, D2 / 2, 1e-12));
  EXPECT_TRUE(Near(Result.DeltaL, 1.01, 0.005));
}

// calcDeltaL is called without CorrectLAeqBG before it, yet the reference is the first level less
// its background, 59.54 dB. The last sample gives 57 - 59.54 + 6.02 = 3.48, and the mean divides
// by all four samples, giving 0.87.
TEST(CalcDeltaL, SamplesWithoutDistanceOrLevelGiveZeroAndCountInTheMean) {
  TDeltaLList List = Samples({{100, 60, 50}, {0, 58, -200}, {300, -200, -200}, {200, 57, -200}});
  const TDeltaLResult Result = calcDeltaL(List);
  const double Reference = 10 * std::log10(1e6 - 1e5);
  const double D4 = 57 - Reference + 20 * std::log10(2.0);
  ASSERT_EQ(Result.Differences.size(), 4u);
  EXPECT_EQ(Result.Differences[1], 0);
  EXPECT_EQ(Result.Differences[2], 0);
  EXPECT_TRUE(Near(Result.Differences[3], D4, 1e-12));
  EXPECT_TRUE(Near(Result.DeltaL, D4 / 4, 1e-12));
}

TEST(CalcDeltaL, IsZeroWithoutAReference) {
  const std::vector<std::vector<TSampleValues>> Cases = {
      {},                                    // no sample
      {{100, 60, -200}},                     // one sample
      {{0, 60, -200}, {200, 56, -200}},      // first distance 0, its initial value
      {{100, -200, -200}, {200, 56, -200}},  // first sample without LAeq
  };
  for (size_t C = 0; C < Cases.size(); ++C) {
    TDeltaLList List = Samples(Cases[C]);
    const TDeltaLResult Result = calcDeltaL(List);
    EXPECT_EQ(Result.DeltaL, 0) << "case " << C;
    // A lone valid sample still yields its own difference of 0; the other cases return an empty
    // list.
    EXPECT_EQ(Result.Differences.size(), C == 1 ? 1u : 0u) << "case " << C;
  }
}

}  // namespace
