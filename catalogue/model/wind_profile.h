#pragma once

// The logarithmic wind profile: the wind speed at hub height from the speed
// at the reference height of 10 m over a terrain of roughness length z0.
// The measurement entries convert their points with it, the recalculations
// of both entry kinds and the results charts use it.

inline constexpr double kReferenceHeight = 10.0;  // m; height of the V10 speeds

// True when the profile from the reference height to HubHeight (m) over
// roughness length Roughness (m) is defined: a positive hub height and
// 0 < Roughness < 10 m. At 10 m and above log10(10 / z0) is 0 or negative
// and the profile gives infinite or reversed speeds.
bool WindProfileDefined(double HubHeight, double Roughness);

// log10(HubHeight / Roughness) / log10(10 / Roughness): hub-height speed per
// m/s at the reference height. Only meaningful where WindProfileDefined.
double WindProfileFactor(double HubHeight, double Roughness);
