#include "catalogue/calc/axis_ticks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinTicks = 2;
// Tick values within this share of a step of the range's ends still count as
// inside: 100.00000000000001 is 100.
constexpr double kEdgeTolerance = 1e-9;
// The mantissas of a round step, in increasing order.
constexpr double kMantissas[] = {1.0, 2.0, 5.0};
// More decimals than any double range needs.
constexpr int kMaxDecimals = 20;

double FirstIndex(double AMin, double AStep) {
  return std::ceil(AMin / AStep - kEdgeTolerance);
}

// Number of multiples of the step inside the range.
long long TickCount(double AMin, double AMax, double AStep) {
  const double first = FirstIndex(AMin, AStep);
  const double last = std::floor(AMax / AStep + kEdgeTolerance);
  return last < first ? 0 : static_cast<long long>(last - first) + 1;
}

double RoundTo(double AValue, int ADecimals) {
  const double scale = std::pow(10.0, ADecimals);
  const double rounded = std::round(AValue * scale) / scale;
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

}  // namespace

TAxisTicks ChooseAxisTicks(double AMin, double AMax, int AMaxTicks) {
  TAxisTicks ticks;
  ticks.Min = AMin;
  ticks.Max = AMax;
  if (!std::isfinite(AMin) || !std::isfinite(AMax) || AMax < AMin) return ticks;
  if (AMax == AMin) {
    ticks.First = AMin;
    ticks.Values = {AMin};
    return ticks;
  }
  const int maxTicks = std::max(AMaxTicks, kMinTicks);

  // 1. The smallest round step that gives at most maxTicks ticks: start one
  //    decade below span / maxTicks, where every step gives too many, and go
  //    up. A step as wide as the range gives at most two, so this ends.
  const double span = AMax - AMin;
  int exponent = static_cast<int>(std::floor(std::log10(span / maxTicks))) - 1;
  while (ticks.Step == 0) {
    const double decade = std::pow(10.0, exponent);
    for (const double mantissa : kMantissas) {
      if (TickCount(AMin, AMax, mantissa * decade) <= maxTicks) {
        ticks.Step = mantissa * decade;
        break;
      }
    }
    if (ticks.Step == 0) ++exponent;
  }

  // 2. Decimals: those of the step's decade (a step of 0.5 or 0.2 needs one).
  ticks.Decimals = std::clamp(-exponent, 0, kMaxDecimals);

  // 3. The values as whole multiples of the step, so that no error adds up
  //    from tick to tick; one within the edge tolerance outside the range is
  //    put on its end.
  const double firstIndex = FirstIndex(AMin, ticks.Step);
  const long long count = TickCount(AMin, AMax, ticks.Step);
  for (long long i = 0; i < count; ++i) {
    const double value =
        RoundTo((firstIndex + static_cast<double>(i)) * ticks.Step, ticks.Decimals);
    ticks.Values.push_back(std::clamp(value, AMin, AMax));
  }
  ticks.First = ticks.Values.empty() ? AMin : ticks.Values.front();
  return ticks;
}
