#pragma once

#include <gtest/gtest.h>

#include <cmath>

// Levels and speeds of the calculations compare within this many dB (or
// m/s) unless a test states otherwise.
inline constexpr double kLevelTolerance = 1e-6;

// The one float comparison of these tests: |Actual - Expected| <= Tolerance.
inline ::testing::AssertionResult Near(double Actual, double Expected,
                                       double Tolerance = kLevelTolerance) {
  if (std::fabs(Actual - Expected) <= Tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << Actual << ", expected " << Expected << " within " << Tolerance;
}
