#pragma once

#include <array>
#include <cstdint>

#include "catalogue/model/model_constants.h"

// One Integer per wind speed of 1 to 25 m/s, indexed by the speed itself:
// power[1] .. power[25]. Electrical power in kW; kNoPower = no value.
class TWindPower {
 public:
  TWindPower() { FValues.fill(0); }
  explicit TWindPower(int32_t Fill) { FValues.fill(Fill); }

  // WindSpeed must lie in kMinWindSpeed..kMaxWindSpeed.
  int32_t& operator[](int WindSpeed) { return FValues[WindSpeed - kMinWindSpeed]; }
  int32_t operator[](int WindSpeed) const { return FValues[WindSpeed - kMinWindSpeed]; }

  void Fill(int32_t Value) { FValues.fill(Value); }
  std::array<int32_t, kWindSpeedCount>& Values() { return FValues; }
  const std::array<int32_t, kWindSpeedCount>& Values() const { return FValues; }

  bool operator==(const TWindPower&) const = default;

 private:
  std::array<int32_t, kWindSpeedCount> FValues;
};
