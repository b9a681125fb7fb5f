/*
 * Holds the bounds of the layout fields in one compile-time table and hands them out whole or one
 * row at a time. The enum value serves as the row index, so the rows must keep the order of
 * TLayoutField, which is checked during the build. Both accessors refer to the same static
 * storage, so their results stay valid for the whole run.
 */
#include "catalogue/calc/layout_ranges.h"

#include <array>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/wind_speeds.h"

namespace {

using F = TLayoutField;
using P = TLayoutPlace;

constexpr double kC = kLayoutCoordinateLimit;

// The optional trailing flags are LowExclusive, then Integer: mode spells out false to reach the
// second, while the lone true of hubHeight rules out 0 itself.
constexpr std::array<TLayoutFieldRange, 20> kRanges = {{
    // The spin boxes of the window bound the conditions.
    {F::lfTemperature, P::lpConditions, "temperature", -50.0, 50.0},
    {F::lfHumidity, P::lpConditions, "humidity", 0.0, 100.0},
    {F::lfPressure, P::lpConditions, "pressure", 50.0, 120.0},
    {F::lfGroundSource, P::lpConditions, "groundSource", 0.0, 1.0},
    {F::lfGroundMiddle, P::lpConditions, "groundMiddle", 0.0, 1.0},
    {F::lfGroundReceiver, P::lpConditions, "groundReceiver", 0.0, 1.0},
    // A negative C0 would raise the long-term level above the downwind one.
    {F::lfC0, P::lpConditions, "c0", 0.0, 10.0},
    {F::lfUncertaintyMargin, P::lpConditions, "uncertaintyMargin", 0.0, 10.0},
    {F::lfTurbineX, P::lpTurbine, "x", -kC, kC},
    {F::lfTurbineY, P::lpTurbine, "y", -kC, kC},
    {F::lfTurbineElevation, P::lpTurbine, "elevation", kLayoutLowestElevation,
     kLayoutHighestElevation},
    {F::lfTurbineMode, P::lpTurbine, "mode", 1.0, kMaxModes, false, true},
    {F::lfHubHeight, P::lpTurbine, "hubHeight", 0.0, kLayoutHeightLimit, true},
    {F::lfReceiverX, P::lpReceiver, "x", -kC, kC},
    {F::lfReceiverY, P::lpReceiver, "y", -kC, kC},
    {F::lfReceiverHeight, P::lpReceiver, "height", 0.0, kLayoutHeightLimit},
    {F::lfReceiverElevation, P::lpReceiver, "elevation", kLayoutLowestElevation,
     kLayoutHighestElevation},
    {F::lfLimit, P::lpReceiver, "limit", 0.0, kLayoutHighestLimit},
    {F::lfSpeedLimitSpeed, P::lpSpeedLimit, "windSpeed", kMinWindSpeed, kMaxWindSpeed, false,
     true},
    {F::lfSpeedLimit, P::lpSpeedLimit, "limit", 0.0, kLayoutHighestLimit},
}};

// Swapping the turbine x and y rows would put field 9 at I = 8 and stop the build. So would
// dropping a row, as the zero-filled last element would carry field 0.
constexpr bool InFieldOrder() {
  for (size_t I = 0; I < kRanges.size(); ++I)
    if (static_cast<size_t>(kRanges[I].Field) != I) return false;
  return true;
}
static_assert(InFieldOrder(), "the table is indexed by its field");

}  // namespace

std::span<const TLayoutFieldRange> LayoutFieldRanges() {
  return kRanges;
}

const TLayoutFieldRange& LayoutFieldRange(TLayoutField Field) {
  // at() throws std::out_of_range for a value past the last row.
  return kRanges.at(static_cast<size_t>(Field));
}
