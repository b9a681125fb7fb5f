/*
 * Scales a wind speed by a power of temperature over pressure, relative to reference weather.
 */
#include "catalogue/calc/wind_profile.h"

#include <cmath>

double CorrectSpeedForWeather(double V, double T, double P) {
  if (!(T > 0.0) || !(P > 0.0)) return V;
  return V * std::pow((T * kReferencePressure) / (P * kReferenceTemperature), kWeatherExponent);
}
