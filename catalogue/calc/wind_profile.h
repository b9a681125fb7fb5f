#pragma once

// Wind speed at hub height from the speed at the reference height by the
// logarithmic wind profile, and the correction of a speed for the weather.

inline constexpr double kReferenceHeight = 10.0;        // m; height of the V10 speeds
inline constexpr double kReferencePressure = 101.3;     // kPa
inline constexpr double kReferenceTemperature = 288.0;  // K
inline constexpr double kWeatherExponent = 1.0 / 3.0;

// True when the profile from the reference height to HubHeight (m) over
// roughness length Roughness (m) is defined: a positive hub height and
// 0 < Roughness < 10 m. At 10 m and above log10(10 / z0) is 0 or negative
// and the profile gives infinite or reversed speeds.
bool WindProfileDefined(double HubHeight, double Roughness);

// log10(HubHeight / Roughness) / log10(10 / Roughness): hub-height speed per
// m/s at the reference height. Only meaningful where WindProfileDefined.
double WindProfileFactor(double HubHeight, double Roughness);

// Speed V (m/s) corrected for air temperature T (K) and pressure P (kPa):
// V * ((T * 101.3) / (P * 288))^(1/3). Non-physical weather (T or P not
// above 0) cannot be corrected for and leaves V unchanged.
double CorrectSpeedForWeather(double V, double T, double P);
