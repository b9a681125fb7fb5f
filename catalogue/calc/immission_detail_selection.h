#pragma once

#include <optional>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"

// What the detail pages of a report cover when a layout is too large to show
// every receiver: the receivers over or nearest their limits, and the wind
// speed at which the farm comes nearest to a limit.

// At most this many receivers get a chart and the path appendix.
inline constexpr size_t kDetailReceiverLimit = 20;

// How near receiver R comes to its limit: the largest Level - Limit over
// the speeds (dB; above 0 is over). Receivers without a limit rank after
// every receiver with one, by their highest level. None without a level.
struct TLimitNearness {
  bool HasLimit = false;
  double Value = 0.0;  // dB: Level - Limit with a limit, else the highest level
  int WindSpeed = 0;   // m/s where it is reached
};
std::optional<TLimitNearness> LimitNearness(const TImmissionResult& Result, int Receiver);

// The receivers to show in detail: every receiver when there are at most
// Max, else the Max nearest their limits (over first), in receiver order.
std::vector<int> DetailReceivers(const TImmissionResult& Result,
                                 size_t Max = kDetailReceiverLimit);

// The default speed of the path appendix: where a level comes highest
// relative to its limit (the highest level where no receiver has a limit);
// none when there is no level at all.
std::optional<int> DetailWindSpeed(const TImmissionResult& Result);
