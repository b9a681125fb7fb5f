#pragma once

#include "catalogue/model/model_constants.h"
#include "catalogue/model/wind_power.h"
#include "catalogue/model/wind_speeds.h"

// One operating mode of a product entry. All 75 values start as "no value".
class TModeInfo {
 public:
  TModeInfo() : FLw(kNoValue), FPower(kNoPower), FLwHubHeight(kNoValue) {}

  // Sound power per wind speed as entered, dB (speed at 10 m or at hub
  // height, after the entry's InputType).
  TWindSpeeds& Lw() { return FLw; }
  const TWindSpeeds& Lw() const { return FLw; }
  // Electrical power per wind speed, kW.
  TWindPower& Power() { return FPower; }
  const TWindPower& Power() const { return FPower; }
  // Sound power per hub-height wind speed, dB (computed by the recalculation).
  TWindSpeeds& LwHubHeight() { return FLwHubHeight; }
  const TWindSpeeds& LwHubHeight() const { return FLwHubHeight; }

 private:
  TWindSpeeds FLw;
  TWindPower FPower;
  TWindSpeeds FLwHubHeight;
};
