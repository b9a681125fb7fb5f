#include "catalogue/calc/least_square_line_calculator.h"

#include <Eigen/Cholesky>
#include <algorithm>
#include <cmath>

#include "catalogue/calc/evaluate_polynomial.h"

namespace {

// Solves the Size x Size normal equations M c = R with M(i, j) =
// Moments[i + j]; D is Size or Eigen::Dynamic.
template <int D>
void SolveNormalEquations(int Size, const double* Moments, const double* Rhs, double* C) {
  Eigen::Matrix<double, D, D> M(Size, Size);
  Eigen::Matrix<double, D, 1> R(Size);
  for (int I = 0; I < Size; ++I) {
    R(I) = Rhs[I];
    for (int J = 0; J < Size; ++J) M(I, J) = Moments[I + J];
  }
  const Eigen::Matrix<double, D, 1> Solution = M.ldlt().solve(R);
  for (int I = 0; I < Size; ++I) C[I] = Solution(I);
}

// Accumulates the normal equations in t = (x - Centre) * InverseScale,
// sum t^j for j < 2 D - 1 and sum y t^j for j < D, and solves them for the D
// coefficients in powers of t. D is a small constant, so every loop here
// unrolls and the sums stay in registers.
template <int D>
void FitScaledFixed(int N, const double* X, const double* Y, double Centre, double InverseScale,
                    double* C) {
  constexpr int kMoments = 2 * D - 1;
  double Moments[kMoments] = {};
  double Rhs[D] = {};
  for (int Row = 0; Row < N; ++Row) {
    const double T = (X[Row] - Centre) * InverseScale;
    double Powers[kMoments];
    Powers[0] = 1.0;
#pragma GCC unroll 8
    for (int J = 1; J < kMoments; ++J) Powers[J] = Powers[J - 1] * T;
#pragma GCC unroll 8
    for (int J = 0; J < kMoments; ++J) Moments[J] += Powers[J];
#pragma GCC unroll 8
    for (int J = 0; J < D; ++J) Rhs[J] += Y[Row] * Powers[J];
  }
  SolveNormalEquations<D>(D, Moments, Rhs, C);
}

// The same for any number of coefficients.
void FitScaledDynamic(int Size, int N, const double* X, const double* Y, double Centre,
                      double InverseScale, double* C) {
  const int NrOfMoments = 2 * Size - 1;
  std::vector<double> Moments(static_cast<size_t>(NrOfMoments), 0.0);
  std::vector<double> Rhs(static_cast<size_t>(Size), 0.0);
  for (int Row = 0; Row < N; ++Row) {
    const double T = (X[Row] - Centre) * InverseScale;
    double Power = 1.0;
    for (int J = 0; J < NrOfMoments; ++J) {
      Moments[static_cast<size_t>(J)] += Power;
      if (J < Size) Rhs[static_cast<size_t>(J)] += Y[Row] * Power;
      Power *= T;
    }
  }
  SolveNormalEquations<Eigen::Dynamic>(Size, Moments.data(), Rhs.data(), C);
}

}  // namespace

TLeastSquareLine_Calculator::TLeastSquareLine_Calculator(int AOrder, int ANrOfSamples)
    : FOrder(std::max(AOrder, 0)), FB(Eigen::VectorXd::Zero(std::max(AOrder, 0))) {
  const size_t Order = static_cast<size_t>(FOrder);
  FScaled.resize(Order);
  FBasis.resize(Order);
  FDistinct.reserve(Order);
  Restart(ANrOfSamples);
}

void TLeastSquareLine_Calculator::Restart(int ANrOfSamples) {
  const size_t Rows = static_cast<size_t>(std::max(ANrOfSamples, 0));
  FX.assign(Rows, 0.0);
  FY.assign(Rows, 0.0);
  FNrOfXYValues = 0;
  FB.setZero();
}

int TLeastSquareLine_Calculator::StoredSamples() const {
  return std::min(FNrOfXYValues, static_cast<int>(FX.size()));
}

void TLeastSquareLine_Calculator::Solve() {
  FB.setZero();
  const int N = StoredSamples();
  if (N == 0 || FOrder == 0) return;

  // Coefficients the samples can determine: one per distinct x.
  FDistinct.clear();
  for (int Row = 0; Row < N && static_cast<int>(FDistinct.size()) < FOrder; ++Row) {
    const double X = FX[static_cast<size_t>(Row)];
    if (std::find(FDistinct.begin(), FDistinct.end(), X) == FDistinct.end()) FDistinct.push_back(X);
  }
  const int D = static_cast<int>(FDistinct.size());

  // t = (x - Centre) / Scale lies in -1..1.
  double Centre = 0.0;
  for (int Row = 0; Row < N; ++Row) Centre += FX[static_cast<size_t>(Row)];
  Centre /= N;
  double Scale = 0.0;
  for (int Row = 0; Row < N; ++Row)
    Scale = std::max(Scale, std::fabs(FX[static_cast<size_t>(Row)] - Centre));
  if (!(Scale > 0.0)) Scale = 1.0;

  const double* X = FX.data();
  const double* Y = FY.data();
  double* Scaled = FScaled.data();
  const double InverseScale = 1.0 / Scale;
  switch (D) {
    case 1:
      FitScaledFixed<1>(N, X, Y, Centre, InverseScale, Scaled);
      break;
    case 2:
      FitScaledFixed<2>(N, X, Y, Centre, InverseScale, Scaled);
      break;
    case 3:
      FitScaledFixed<3>(N, X, Y, Centre, InverseScale, Scaled);
      break;
    case 4:
      FitScaledFixed<4>(N, X, Y, Centre, InverseScale, Scaled);
      break;
    default:
      FitScaledDynamic(D, N, X, Y, Centre, InverseScale, Scaled);
      break;
  }

  // Back to powers of x: add Scaled[k] times ((x - Centre) / Scale)^k, whose
  // coefficients in powers of x (Basis) gain one factor per k.
  std::fill(FBasis.begin(), FBasis.end(), 0.0);
  FBasis[0] = 1.0;
  for (int K = 0; K < D; ++K) {
    if (K > 0) {
      for (int J = K; J >= 0; --J) {
        const double Lower = J > 0 ? FBasis[static_cast<size_t>(J - 1)] : 0.0;
        FBasis[static_cast<size_t>(J)] = (Lower - Centre * FBasis[static_cast<size_t>(J)]) / Scale;
      }
    }
    for (int J = 0; J <= K; ++J)
      FB(J) += FScaled[static_cast<size_t>(K)] * FBasis[static_cast<size_t>(J)];
  }
}

bool TLeastSquareLine_Calculator::Calculate(Eigen::VectorXd& ARes) {
  Solve();
  ARes = FB;
  return true;
}

bool TLeastSquareLine_Calculator::Calculate(std::vector<double>& ARes) {
  Solve();
  ARes.assign(FB.data(), FB.data() + FB.size());
  return true;
}

bool TLeastSquareLine_Calculator::Calculate(std::span<double> ARes) {
  Solve();
  std::copy(FB.data(), FB.data() + FB.size(), ARes.begin());
  return true;
}

Eigen::VectorXd TLeastSquareLine_Calculator::getResiduVector() const {
  Eigen::VectorXd Residuals = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(FX.size()));
  const int N = StoredSamples();
  for (int Row = 0; Row < N; ++Row)
    Residuals(Row) =
        FY[static_cast<size_t>(Row)] - EvaluatePolynomial(FB, FX[static_cast<size_t>(Row)]);
  return Residuals;
}

double TLeastSquareLine_Calculator::getResiduLength() const {
  return getResiduVector().norm();
}
