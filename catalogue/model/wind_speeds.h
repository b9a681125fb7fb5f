#pragma once

#include <array>

#include "catalogue/model/model_constants.h"

// One Double per wind speed of 1 to 25 m/s, indexed by the speed itself:
// speeds[1] .. speeds[25]. Sound power levels in dB; kNoValue = no value.
class TWindSpeeds {
 public:
  // All values 0 (the state of a result that has not been computed).
  TWindSpeeds() { FValues.fill(0.0); }
  explicit TWindSpeeds(double Fill) { FValues.fill(Fill); }

  // WindSpeed must lie in kMinWindSpeed..kMaxWindSpeed.
  double& operator[](int WindSpeed) { return FValues[WindSpeed - kMinWindSpeed]; }
  double operator[](int WindSpeed) const { return FValues[WindSpeed - kMinWindSpeed]; }

  void Fill(double Value) { FValues.fill(Value); }
  // The 25 values in speed order (element 0 is 1 m/s).
  std::array<double, kWindSpeedCount>& Values() { return FValues; }
  const std::array<double, kWindSpeedCount>& Values() const { return FValues; }

  bool operator==(const TWindSpeeds&) const = default;

 private:
  std::array<double, kWindSpeedCount> FValues;
};
