/*
 * Pins how a two-column table of x and y reads between its points, at its ends and when empty, and
 * how cells behave on resizing and on access outside the matrix.
 */
#include "catalogue/calc/adv_matrix.h"

#include <gtest/gtest.h>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// Column 1 takes x and column 2 takes y. Indices count from 1, hence the start value of Row.
TAdvMatrix Table(std::initializer_list<std::pair<double, double>> Points) {
  TAdvMatrix M;
  M.Resize(2, static_cast<int>(Points.size()));
  int Row = 1;
  for (const auto& [X, Y] : Points) {
    M.SetVal(1, Row, X);
    M.SetVal(2, Row, Y);
    ++Row;
  }
  return M;
}

struct TInterpolationCase {
  double V;
  double Expected;
};

TEST(AdvMatrixInterpolateValue, InterpolatesLinearlyAndHoldsTheEndLevels) {
  const TAdvMatrix M = Table({{1, 90}, {3, 94}});
  // The slope is 2 per unit of x, so 2.5 reads 90 + 1.5 × 2 = 93.
  const TInterpolationCase Cases[] = {{0.5, 90}, {1, 90}, {2, 92}, {2.5, 93}, {3, 94}, {10, 94}};
  for (const TInterpolationCase& Case : Cases)
    EXPECT_TRUE(Near(M.InterpolateValue(Case.V), Case.Expected, 1e-12)) << "at " << Case.V;
}

TEST(AdvMatrixInterpolateValue, UsesPrefixAndPostfixValuesAtAndBeyondTheEnds) {
  TAdvMatrix M = Table({{1, 90}, {3, 94}, {6, 91}});
  M.SetPrefixValue(80);
  EXPECT_EQ(M.InterpolateValue(0.5), 80);
  // The prefix replaces the table's own 90 at the first x too, not just below it.
  EXPECT_EQ(M.InterpolateValue(1), 80);
  // Halfway between 94 and 91; prefix and postfix leave the inside alone.
  EXPECT_TRUE(Near(M.InterpolateValue(4.5), 92.5, 1e-12));
  EXPECT_EQ(M.InterpolateValue(6), 91);
  M.SetPostfixValue(70);
  EXPECT_EQ(M.InterpolateValue(6), 70);
  EXPECT_EQ(M.InterpolateValue(25), 70);
}

TEST(AdvMatrixInterpolateValue, SinglePointGivesItsLevelEverywhere) {
  const TAdvMatrix M = Table({{5, 100}});
  for (const double V : {0.0, 4.0, 5.0, 6.0, 25.0}) EXPECT_EQ(M.InterpolateValue(V), 100) << V;
}

TEST(AdvMatrixInterpolateValue, EmptyTableReadsZeroOrThePostfix) {
  TAdvMatrix M;
  M.Resize(2, 0);
  EXPECT_EQ(M.InterpolateValue(3), 0);
  M.SetPostfixValue(7);
  EXPECT_EQ(M.InterpolateValue(0), 7);
  EXPECT_EQ(M.InterpolateValue(3), 7);
  EXPECT_EQ(M.InterpolateValue(-1), 0);  // below the (zero) first x: the first y
}

TEST(AdvMatrix, ResizeKeepsCellsAndAccessOutsideIsHarmless) {
  TAdvMatrix M = Table({{1, 90}, {3, 94}});
  M.Resize(2, 3);
  EXPECT_EQ(M.GetVal(2, 2), 94);
  EXPECT_EQ(M.GetVal(2, 3), 0);
  // Column 3 and row 0 do not exist: the writes are dropped and the reads below give 0.
  M.SetVal(3, 1, 5);
  M.SetVal(1, 0, 5);
  EXPECT_EQ(M.GetVal(3, 1), 0);
  EXPECT_EQ(M.GetVal(1, 0), 0);
  EXPECT_EQ(M.NrOfColumns(), 2);
  EXPECT_EQ(M.NrOfRows(), 3);
}

}  // namespace
