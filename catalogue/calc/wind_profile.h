#pragma once

// The logarithmic wind profile (kept with the entries, which convert their
// points with it) and the correction of a speed for the weather.

#include "catalogue/model/wind_profile.h"

inline constexpr double kReferencePressure = 101.3;     // kPa
inline constexpr double kReferenceTemperature = 288.0;  // K
inline constexpr double kWeatherExponent = 1.0 / 3.0;

// Speed V (m/s) corrected for air temperature T (K) and pressure P (kPa):
// V * ((T * 101.3) / (P * 288))^(1/3). Non-physical weather (T or P not
// above 0) cannot be corrected for and leaves V unchanged.
double CorrectSpeedForWeather(double V, double T, double P);
