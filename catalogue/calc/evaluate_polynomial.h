#pragma once

#include <Eigen/Core>
#include <span>

// Sum over k of Coefficients[k] * X^k, constant term first; 0 for no
// coefficients. Evaluated by Horner's scheme from the highest power down.
inline double EvaluatePolynomial(std::span<const double> Coefficients, double X) {
  double Result = 0.0;
  for (size_t K = Coefficients.size(); K-- > 0;) Result = Result * X + Coefficients[K];
  return Result;
}

inline double EvaluatePolynomial(const Eigen::VectorXd& Coefficients, double X) {
  return EvaluatePolynomial(
      std::span<const double>(Coefficients.data(), static_cast<size_t>(Coefficients.size())), X);
}
