#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "catalogue/calc/atmospheric_absorption.h"

// The range of every number of a layout, in one table: the layout file's
// reader refuses what lies outside it, the schema (docs/layout.schema.json)
// states the same bounds, and the window's cells and spin boxes take their
// limits from it, so that whatever the window saves the reader reads. The
// bounds admit every layout a consultant works with: coordinates up to
// 10^8 m so that zone-prefixed UTM eastings fit, heights above the ground up
// to 300 m, elevations from -500 to 9,000 m.

enum class TLayoutField {
  lfTemperature,        // conditions.temperature, °C
  lfHumidity,           // conditions.humidity, %
  lfPressure,           // conditions.pressure, kPa
  lfGroundSource,       // conditions.groundSource, G
  lfGroundMiddle,       // conditions.groundMiddle, G
  lfGroundReceiver,     // conditions.groundReceiver, G
  lfC0,                 // conditions.c0, dB
  lfUncertaintyMargin,  // conditions.uncertaintyMargin, dB
  lfTurbineX,           // turbines[].x, m
  lfTurbineY,           // turbines[].y, m
  lfTurbineElevation,   // turbines[].elevation, m
  lfTurbineMode,        // turbines[].mode, from 1
  lfHubHeight,          // turbines[].hubHeight, m, above 0
  lfReceiverX,          // receivers[].x, m
  lfReceiverY,          // receivers[].y, m
  lfReceiverHeight,     // receivers[].height, m
  lfReceiverElevation,  // receivers[].elevation, m
  lfLimit,              // receivers[].limit, dB(A)
  lfSpeedLimitSpeed,    // receivers[].speedLimits[].windSpeed, m/s
  lfSpeedLimit,         // receivers[].speedLimits[].limit, dB(A)
};

// Where a field stands in the file.
enum class TLayoutPlace { lpConditions, lpTurbine, lpReceiver, lpSpeedLimit };

struct TLayoutFieldRange {
  TLayoutField Field;
  TLayoutPlace Place;
  std::string_view Key;  // the member's name in its object of the file
  double Low;            // inclusive, unless LowExclusive
  double High;           // inclusive
  bool LowExclusive = false;
  bool Integer = false;
  // Whether Value lies in the range (false for NaN and infinities).
  bool Admits(double Value) const {
    if (!(Value <= High)) return false;
    if (LowExclusive ? !(Value > Low) : !(Value >= Low)) return false;
    return !Integer || Value == static_cast<double>(static_cast<long long>(Value));
  }
};

inline constexpr double kLayoutCoordinateLimit = 1e8;  // m, either side of 0
inline constexpr double kLayoutHeightLimit = 300.0;    // m above the local ground
inline constexpr double kLayoutLowestElevation = -500.0;   // m
inline constexpr double kLayoutHighestElevation = 9000.0;  // m
inline constexpr double kLayoutHighestLimit = 200.0;       // dB(A)

// Every field, in the order of TLayoutField.
std::span<const TLayoutFieldRange> LayoutFieldRanges();

// The range of one field.
const TLayoutFieldRange& LayoutFieldRange(TLayoutField Field);

// The absorption formulas of the air are stated for -20..50 °C and 10..100 %
// relative humidity (and pressures below 200 kPa, which every admitted
// pressure is); conditions the file admits outside that are computed but
// warned of in the report.
inline constexpr double kAbsorptionLowestTemperature = -20.0;  // °C
inline constexpr double kAbsorptionHighestTemperature = 50.0;  // °C
inline constexpr double kAbsorptionLowestHumidity = 10.0;      // %

// Whether Air lies outside the range the absorption formulas are stated for.
inline bool AbsorptionOutsideRange(const TAirConditions& Air) {
  return Air.Temperature < kAbsorptionLowestTemperature ||
         Air.Temperature > kAbsorptionHighestTemperature ||
         Air.RelativeHumidity < kAbsorptionLowestHumidity;
}
