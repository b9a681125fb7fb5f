/*
 * Checks the least-squares polynomial fit and the evaluation of its coefficients, both with the
 * constant term first. A calculator is built with the number of coefficients and of sample rows,
 * filled by AddXY and then solved by Calculate; the residuals are read after that. The cases cover
 * exact fits, a fit with known residuals, too few distinct x values, and a sample count that
 * differs from the rows reserved.
 */
#include "catalogue/calc/least_square_line_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/calc/evaluate_polynomial.h"
#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// Order counts coefficients, so 3 means a quadratic. The rows reserved match the samples exactly,
// which keeps empty rows out of these cases.
Eigen::VectorXd Fit(int Order, const std::vector<std::pair<double, double>>& Samples) {
  TLeastSquareLine_Calculator Calculator(Order, static_cast<int>(Samples.size()));
  for (const auto& [X, Y] : Samples) Calculator.AddXY(X, Y);
  Eigen::VectorXd Result;
  EXPECT_TRUE(Calculator.Calculate(Result));
  EXPECT_EQ(Result, Calculator.B());
  return Result;
}

void ExpectCoefficients(const Eigen::VectorXd& Actual, const std::vector<double>& Expected,
                        double Tolerance) {
  ASSERT_EQ(Actual.size(), static_cast<Eigen::Index>(Expected.size()));
  for (size_t K = 0; K < Expected.size(); ++K)
    EXPECT_TRUE(Near(Actual(static_cast<Eigen::Index>(K)), Expected[K], Tolerance)) << "k=" << K;
}

TEST(LeastSquareLineCalculator, QuadraticThroughThreeSquaresIsXSquared) {
  ExpectCoefficients(Fit(3, {{1, 1}, {2, 4}, {3, 9}}), {0, 0, 1}, 1e-12);
}

TEST(LeastSquareLineCalculator, CubicReproducesItsCoefficientsAtWindSpeeds) {
  const std::vector<double> C = {38.5, 6.25, -0.41, 0.0123};
  const auto P = [&](double X) { return C[0] + C[1] * X + C[2] * X * X + C[3] * X * X * X; };
  ExpectCoefficients(Fit(4, {{4, P(4)}, {7, P(7)}, {9.5, P(9.5)}, {14, P(14)}}), C, 1e-9);

  // Many samples of a cubic far from the origin fit it as well.
  std::vector<std::pair<double, double>> Samples;
  for (int I = 0; I < 200; ++I) {
    const double X = 5.0 + 0.05 * I;
    Samples.emplace_back(X, P(X));
  }
  ExpectCoefficients(Fit(4, Samples), C, 1e-8);
}

// The line -0.1 + 0.9x gives -0.1, 0.8, 1.7 and 2.6, so the residuals are sample minus fit, and
// their squares sum to 0.7.
TEST(LeastSquareLineCalculator, LineFitHasTheTextbookResiduals) {
  TLeastSquareLine_Calculator Calculator(2, 4);
  for (const auto& [X, Y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 1.0}, {3.0, 3.0}})
    Calculator.AddXY(X, Y);
  Eigen::VectorXd Result;
  Calculator.Calculate(Result);
  ExpectCoefficients(Result, {-0.1, 0.9}, 1e-12);
  const Eigen::VectorXd Residuals = Calculator.getResiduVector();
  ExpectCoefficients(Residuals, {0.1, 0.2, -0.7, 0.4}, 1e-12);
  EXPECT_TRUE(Near(Calculator.getResiduLength(), std::sqrt(0.7), 1e-12));
}

TEST(LeastSquareLineCalculator, UndeterminedCoefficientsAreZero) {
  // Two distinct speeds determine a line; the cubic's higher terms are 0.
  ExpectCoefficients(Fit(4, {{2, 10}, {2, 12}, {4, 15}}), {7, 2, 0, 0}, 1e-12);
  // One speed: its mean level.
  ExpectCoefficients(Fit(3, {{6, 40}, {6, 44}}), {42, 0, 0}, 1e-12);
  // No samples at all.
  ExpectCoefficients(Fit(4, {}), {0, 0, 0, 0}, 0.0);
}

TEST(LeastSquareLineCalculator, RowsWithoutSamplesAndSamplesBeyondTheSizeDoNotCount) {
  TLeastSquareLine_Calculator Calculator(2, 3);
  Calculator.AddXY(1, 3);
  Calculator.AddXY(2, 5);
  Eigen::VectorXd Result;
  Calculator.Calculate(Result);
  // The unused third row must not act as a sample at (0, 0), which would pull the line away from 1
  // + 2x.
  ExpectCoefficients(Result, {1, 2}, 1e-12);
  ExpectCoefficients(Calculator.getResiduVector(), {0, 0, 0}, 1e-12);

  Calculator.AddXY(3, 7);
  Calculator.AddXY(4, 100);  // beyond the three sample rows: counted, not stored
  EXPECT_EQ(Calculator.NrOfXYValues(), 4);
  Calculator.Calculate(Result);
  ExpectCoefficients(Result, {1, 2}, 1e-12);
}

TEST(EvaluatePolynomial, SumsCoefficientTimesPowerConstantFirst) {
  EXPECT_EQ(EvaluatePolynomial(std::vector<double>{1, 2, 3}, 2.0), 17.0);
  EXPECT_EQ(EvaluatePolynomial(std::vector<double>{}, 2.0), 0.0);
  Eigen::VectorXd C(2);
  C << 4, -1;
  EXPECT_EQ(EvaluatePolynomial(C, 3.0), 1.0);
}

}  // namespace
