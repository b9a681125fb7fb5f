/*
 * Computes a logarithmic height ratio and tests its inputs separately.
 */
#include "catalogue/model/wind_profile.h"

#include <cmath>

bool WindProfileDefined(double HubHeight, double Roughness) {
  return HubHeight > 0.0 && Roughness > 0.0 && Roughness < kReferenceHeight;
}

double WindProfileFactor(double HubHeight, double Roughness) {
  // Height 100 over roughness 0.1 gives 3 / 2 = 1.5.
  return std::log10(HubHeight / Roughness) / std::log10(kReferenceHeight / Roughness);
}
