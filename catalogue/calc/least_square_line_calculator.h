#pragma once

#include <Eigen/Core>
#include <span>
#include <vector>

// Least-squares fit of a polynomial y(x) with AOrder coefficients (4 = cubic,
// 3 = quadratic; the number of coefficients, not the degree) through up to
// ANrOfSamples samples.
//
// The normal equations are solved with a pivoting LDLT factorisation on x
// centred and scaled into -1..1, which keeps the system well conditioned for
// wind speeds of any range; the coefficients are then expressed in powers of
// x again. Data that cannot determine every coefficient - fewer distinct x
// values than coefficients, down to no sample at all - gives the polynomial
// of the highest degree the data do determine, with the higher coefficients
// 0 (no sample: all 0). The result is therefore finite for finite samples.
class TLeastSquareLine_Calculator {
 public:
  TLeastSquareLine_Calculator(int AOrder, int ANrOfSamples);

  // Starts a new fit of the same order with room for ANrOfSamples samples,
  // reusing the memory of the previous one.
  void Restart(int ANrOfSamples);

  // Appends a sample. Samples beyond ANrOfSamples are counted but not stored.
  void AddXY(double AXValue, double AYValue) {
    const size_t Row = static_cast<size_t>(FNrOfXYValues);
    if (Row < FX.size()) {
      FX[Row] = AXValue;
      FY[Row] = AYValue;
    }
    ++FNrOfXYValues;
  }

  // Computes the coefficients, constant term first, into B and into ARes
  // (resized to AOrder). Returns true.
  bool Calculate(Eigen::VectorXd& ARes);
  bool Calculate(std::vector<double>& ARes);
  // The same into a row of AOrder coefficients (ARes.size() must be AOrder).
  bool Calculate(std::span<double> ARes);

  // The residuals y - p(x), one per sample row (ANrOfSamples of them); rows
  // without a sample give 0. Uses the coefficients of the last Calculate
  // (all 0 before it).
  Eigen::VectorXd getResiduVector() const;
  // Euclidean length of the residual vector.
  double getResiduLength() const;

  // Coefficients of the last Calculate, constant term first.
  const Eigen::VectorXd& B() const { return FB; }
  int NrOfXYValues() const { return FNrOfXYValues; }
  int Order() const { return FOrder; }
  int NrOfSamples() const { return static_cast<int>(FX.size()); }

 private:
  // Number of the stored samples (at most ANrOfSamples).
  int StoredSamples() const;
  void Solve();

  int FOrder;
  int FNrOfXYValues = 0;
  std::vector<double> FX;  // x of each sample row
  std::vector<double> FY;  // y of each sample row
  Eigen::VectorXd FB;      // coefficients, constant term first
  // Work space of Solve, kept between fits.
  std::vector<double> FScaled;  // coefficients in powers of t
  std::vector<double> FBasis;   // ((x - centre) / scale)^k in powers of x
  std::vector<double> FDistinct;
};
