#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>

// Energetic arithmetic of sound levels in dB. A few fixed level values are
// codes rather than levels: -200 is "no value", -300 and -250 are codes that
// dominate any sum, and levels outside -200..200 are invalid.

// Raised when a level status outside the known ones turns up in a sum or a
// difference (cannot happen with statuses from DecibelStatus).
class EInvalidArgument : public std::runtime_error {
 public:
  explicit EInvalidArgument(const std::string& Message) : std::runtime_error(Message) {}
};

// Raised when the state of a running sum is not one the sum can end in.
class EInvalidOperation : public std::runtime_error {
 public:
  explicit EInvalidOperation(const std::string& Message) : std::runtime_error(Message) {}
};

// What a level stands for. The ordinals are part of the interface.
enum class TDecibelStatus {
  dsValid = 0,       // an ordinary level, -200 < L <= 200
  dsCode300 = 1,     // the code -300; dominates a sum
  dsCode250 = 2,     // the code -250; dominates a sum, also the result of invalid input
  dsEmpty = 3,       // -200, no value; ignored in a sum
  dsOutOfRange = 4,  // any other level below -200 or above 200; gives -250
};

// ln(10) / 10: a level L in dB has the energy exp(L * kEnergyFactor) = 10^(L/10).
inline constexpr double kEnergyFactor = 2.302585092994045684017991454684364208 * 0.1;

// Decides the status on the level in hundredths of a dB, rounded to the
// nearest integer with halves to even, so that -200.004 still counts as
// empty and -199.99 as a level. NaN is out of range.
inline TDecibelStatus DecibelStatus(double Level);

// Energy of a level: 0 for -200 and below (and for NaN), the energy of
// 200 dB for 200 and above.
inline double DbToEnergy(double Level);

// Level of an energy: -200 for an energy of 0 or less (and for NaN), otherwise
// 10 * log10(Energy) limited to -200..200.
inline double EnergyToDb(double Energy);

// Operations on plain levels; the record holds no state.
struct TDecibel {
  static constexpr double kLowestLevel = -200.0;  // dB; no value, energy 0
  static constexpr double kHighestLevel = 200.0;  // dB; energies are capped here
  static constexpr double kCode300 = -300.0;      // dB; status dsCode300
  static constexpr double kCode250 = -250.0;      // dB; status dsCode250 and invalid results

  // Energetic sum. Empty values are skipped; the first code or invalid value
  // in array order decides the result (-300, or -250 for -250 and invalid
  // levels). An empty array, or one of only empty values, gives -200.
  static double Add(std::span<const double> Values);
  static double Add(std::initializer_list<double> Values) {
    return Add(std::span<const double>(Values.begin(), Values.size()));
  }

  // Energetic difference A minus B, limited to -200..200 (B >= A gives
  // -200). A code or empty A is returned as it is; an empty B leaves A; a
  // code B is returned; any invalid operand gives -250.
  static double Subtract(double A, double B);
  // Subtract of each pair A[k], B[k] into Result[k] (all of one size; Result
  // may be A or B). Gives the same values as the single Subtract, with the
  // exponentials and logarithms of all pairs computed in independent runs.
  static void Subtract(std::span<const double> A, std::span<const double> B,
                       std::span<double> Result);

 private:
  static double SubtractCodes(double A, double B);
};

// ---------------------------------------------------------------------------
// Inline definitions: these run for every band of every point.

namespace decibel_detail {
// Level boundaries and codes in hundredths of a dB, the unit of the status test.
inline constexpr double kHundredthsPerDb = 100.0;
inline constexpr double kEmptyHundredths = -20000.0;
inline constexpr double kHighestHundredths = 20000.0;
inline constexpr double kCode300Hundredths = -30000.0;
inline constexpr double kCode250Hundredths = -25000.0;
TDecibelStatus RoundedStatus(double Hundredths);
}  // namespace decibel_detail

inline TDecibelStatus DecibelStatus(double Level) {
  using namespace decibel_detail;
  const double Hundredths = Level * kHundredthsPerDb;
  // Ordinary levels: these hundredths round (halves to even) to -19999 ..
  // 20000; -19999.5 rounds to -20000 and 20000.5 to 20000.
  if (Hundredths > kEmptyHundredths + 0.5 && Hundredths <= kHighestHundredths + 0.5)
    return TDecibelStatus::dsValid;
  return RoundedStatus(Hundredths);
}

inline double DbToEnergy(double Level) {
  if (!(Level > TDecibel::kLowestLevel)) return 0.0;
  return std::exp(std::min(Level, TDecibel::kHighestLevel) * kEnergyFactor);
}

inline double EnergyToDb(double Energy) {
  if (!(Energy > 0.0)) return TDecibel::kLowestLevel;
  return std::clamp(std::log(Energy) / kEnergyFactor, TDecibel::kLowestLevel,
                    TDecibel::kHighestLevel);
}

inline double TDecibel::Subtract(double A, double B) {
  if (DecibelStatus(A) != TDecibelStatus::dsValid || DecibelStatus(B) != TDecibelStatus::dsValid)
    return SubtractCodes(A, B);
  // 10 log10(10^(A/10) - 10^(B/10)) as A + 10 log10(1 - 10^((B-A)/10)): one
  // exponential fewer. Both valid levels lie above -200; energies are capped
  // at 200 dB.
  const double CappedA = std::min(A, kHighestLevel);
  const double CappedB = std::min(B, kHighestLevel);
  if (CappedB >= CappedA) return kLowestLevel;
  const double Result =
      CappedA + std::log(1.0 - std::exp((CappedB - CappedA) * kEnergyFactor)) / kEnergyFactor;
  return std::clamp(Result, kLowestLevel, kHighestLevel);
}

// True when A and B differ by at most |Tolerance|.
bool IsEqual(double A, double B, double Tolerance);
