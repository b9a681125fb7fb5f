/*
 * Adds and subtracts levels on the energy scale while letting the code values through.
 * DecibelStatus classifies each operand first, and only valid levels reach the exponentials. The
 * span Subtract works in blocks of 64 with separate passes and hands pairs it cannot treat plainly
 * to the single Subtract, which in turn leaves codes to SubtractCodes.
 */
#include "catalogue/calc/decibel.h"

#include <algorithm>
#include <cmath>

TDecibelStatus decibel_detail::RoundedStatus(double Hundredths) {
  // std::nearbyint rounds halves to even in the default rounding mode.
  const double H = std::nearbyint(Hundredths);
  // H is a whole number, so the exact comparisons below are reliable: -250.003 becomes -25000 and
  // matches its code, while -250.01 becomes -25001 and is out of range.
  if (H > kEmptyHundredths && H <= kHighestHundredths) return TDecibelStatus::dsValid;
  if (H == kEmptyHundredths) return TDecibelStatus::dsEmpty;
  if (H == kCode300Hundredths) return TDecibelStatus::dsCode300;
  if (H == kCode250Hundredths) return TDecibelStatus::dsCode250;
  return TDecibelStatus::dsOutOfRange;  // also NaN
}

double TDecibel::Add(std::span<const double> Values) {
  double Sum = 0.0;  // energy
  TDecibelStatus State = TDecibelStatus::dsValid;
  for (const double Value : Values) {
    const TDecibelStatus Status = DecibelStatus(Value);
    // Inside the switch, continue moves on to the next value, while break reaches the break after
    // the switch and ends the loop. So 60, -250, -300 gives -250, and 60, 60 sums to 2e6, or 63.01
    // dB.
    switch (Status) {
      case TDecibelStatus::dsValid:
        Sum += DbToEnergy(Value);
        continue;
      case TDecibelStatus::dsEmpty:
        continue;
      case TDecibelStatus::dsCode300:
      case TDecibelStatus::dsCode250:
        State = Status;
        break;
      case TDecibelStatus::dsOutOfRange:
        State = TDecibelStatus::dsCode250;
        break;
      default:
        throw EInvalidArgument("TDecibel.Add - value status not handled");
    }
    break;  // a code or an invalid value decides the result
  }
  switch (State) {
    case TDecibelStatus::dsValid:
      return EnergyToDb(Sum);
    case TDecibelStatus::dsCode300:
      return kCode300;
    case TDecibelStatus::dsCode250:
      return kCode250;
    default:
      throw EInvalidOperation("TDecibel.Add - result status not valid");
  }
}

void TDecibel::Subtract(std::span<const double> A, std::span<const double> B,
                        std::span<double> Result) {
  // The shortest span sets the count; elements of Result beyond it are left untouched.
  const size_t N = std::min({A.size(), B.size(), Result.size()});
  // Pairs that are not two valid levels take the single Subtract; for the
  // others Result first holds 10^((B-A)/10) (below 1), then the level.
  constexpr size_t kRun = 64;
  bool Plain[kRun];
  double Capped[kRun];
  for (size_t First = 0; First < N; First += kRun) {
    const size_t Last = std::min(N, First + kRun);
    // This pass must save Plain and Capped before the later ones run: Result may be A or B, so
    // writing it can destroy the operands.
    for (size_t K = First; K < Last; ++K) {
      const double CappedA = std::min(A[K], kHighestLevel);
      const double CappedB = std::min(B[K], kHighestLevel);
      Plain[K - First] = DecibelStatus(A[K]) == TDecibelStatus::dsValid &&
                         DecibelStatus(B[K]) == TDecibelStatus::dsValid && CappedB < CappedA;
      Capped[K - First] = CappedA;
      if (!Plain[K - First]) {
        Result[K] = Subtract(A[K], B[K]);
        continue;
      }
      // For 63 and 60 dB this is -0.691; the next pass makes it 1 - 0.501 = 0.499, and the last
      // one 63 - 3.02 = 59.98 dB.
      Result[K] = (CappedB - CappedA) * kEnergyFactor;
    }
    for (size_t K = First; K < Last; ++K)
      if (Plain[K - First]) Result[K] = 1.0 - std::exp(Result[K]);
    for (size_t K = First; K < Last; ++K)
      if (Plain[K - First])
        Result[K] = std::clamp(Capped[K - First] + std::log(Result[K]) / kEnergyFactor,
                               kLowestLevel, kHighestLevel);
  }
}

// A is examined before B, so its code wins: -300 minus -250 gives -300, and an empty A stays empty
// even against a code. Only a valid A lets the status of B decide.
double TDecibel::SubtractCodes(double A, double B) {
  switch (DecibelStatus(A)) {
    case TDecibelStatus::dsCode300:
    case TDecibelStatus::dsCode250:
    case TDecibelStatus::dsEmpty:
      return A;
    case TDecibelStatus::dsOutOfRange:
      return kCode250;
    case TDecibelStatus::dsValid:
      break;
    default:
      throw EInvalidArgument("TDecibel.Subtract - value status not handled");
  }
  switch (DecibelStatus(B)) {
    case TDecibelStatus::dsValid:
      return Subtract(A, B);  // not reached: two valid levels are subtracted inline
    case TDecibelStatus::dsEmpty:
      return A;
    case TDecibelStatus::dsCode300:
    case TDecibelStatus::dsCode250:
      return B;
    case TDecibelStatus::dsOutOfRange:
      return kCode250;
    default:
      throw EInvalidArgument("TDecibel.Subtract - value status not handled");
  }
}

bool IsEqual(double A, double B, double Tolerance) {
  // A NaN operand makes the comparison false, so NaN does not equal even itself.
  return std::fabs(A - B) <= std::fabs(Tolerance);
}
