#include "catalogue/calc/iso9613_attenuation.h"

#include <cmath>

#include "catalogue/calc/atmospheric_absorption.h"

namespace {

constexpr double kDivergenceOffset = 11.0;  // dB; 10 lg(4 π) for spherical spreading
constexpr double kRegionBase = -1.5;        // dB
constexpr double kMiddleBase = -3.0;        // dB
constexpr double kRegionHeights = 30.0;     // region length per m of height
constexpr double kMetRegionHeights = 10.0;  // Cmet applies beyond this many heights
constexpr double kDistanceScale = 50.0;     // m, of the 1 - e^(-dp/50) terms
constexpr double kMetresPerKilometre = 1000.0;

// e^X, 0 where it underflows: the height terms of a hub far above the
// ground vanish, and the library's underflow path is slow.
double Exp(double X) {
  constexpr double kUnderflow = -745.0;  // e^-745 is below the smallest double
  return X < kUnderflow ? 0.0 : std::exp(X);
}

// 1 - e^(-dp / 50): how far the interference pattern has developed.
double Developed(double Dp) {
  return 1.0 - Exp(-Dp / kDistanceScale);
}

}  // namespace

double PropagationBandFrequency(int Band) {
  // Computed once: every path of an evaluation names the frequencies.
  static const std::array<double, kPropagationBandCount> kFrequencies = [] {
    std::array<double, kPropagationBandCount> Frequencies;
    for (int B = 0; B < kPropagationBandCount; ++B)
      Frequencies[static_cast<size_t>(B)] = ExactOctaveMidband(kFirstBandExponent + B);
    return Frequencies;
  }();
  return kFrequencies.at(static_cast<size_t>(Band));
}

double GeometricDivergence(double Distance) {
  return 20.0 * std::log10(Distance) + kDivergenceOffset;
}

double AtmosphericAttenuation(double AlphaPerKm, double Distance) {
  return AlphaPerKm * Distance / kMetresPerKilometre;
}

double GroundFunctionA(double H, double Dp) {
  return 1.5 + 3.0 * Exp(-0.12 * (H - 5.0) * (H - 5.0)) * Developed(Dp) +
         5.7 * Exp(-0.09 * H * H) * (1.0 - Exp(-2.8e-6 * Dp * Dp));
}

double GroundFunctionB(double H, double Dp) {
  return 1.5 + 8.6 * Exp(-0.09 * H * H) * Developed(Dp);
}

double GroundFunctionC(double H, double Dp) {
  return 1.5 + 14.0 * Exp(-0.46 * H * H) * Developed(Dp);
}

double GroundFunctionD(double H, double Dp) {
  return 1.5 + 5.0 * Exp(-0.9 * H * H) * Developed(Dp);
}

double MiddleRegionFactor(double Hs, double Hr, double Dp) {
  const double Overlap = kRegionHeights * (Hs + Hr);
  return Dp <= Overlap ? 0.0 : 1.0 - Overlap / Dp;
}

double RegionAttenuation(int Band, double G, double H, double Dp) {
  switch (Band) {
    case kBand31_5Hz:
    case kBand63Hz:
      return kRegionBase;
    case kBand125Hz:
      return kRegionBase + G * GroundFunctionA(H, Dp);
    case kBand250Hz:
      return kRegionBase + G * GroundFunctionB(H, Dp);
    case kBand500Hz:
      return kRegionBase + G * GroundFunctionC(H, Dp);
    case kBand1kHz:
      return kRegionBase + G * GroundFunctionD(H, Dp);
    default:
      return kRegionBase * (1.0 - G);
  }
}

double MiddleAttenuation(int Band, double Gm, double Q) {
  if (!(Q > 0.0)) return 0.0;  // not -0: the regions overlap, there is no middle
  if (Band <= kBand63Hz) return kMiddleBase * Q;
  return kMiddleBase * Q * (1.0 - Gm);
}

std::array<TGroundAttenuation, kPropagationBandCount> GroundAttenuation(double Hs, double Hr,
                                                                        double Dp,
                                                                        const TGroundFactors& G) {
  const double Q = MiddleRegionFactor(Hs, Hr, Dp);
  std::array<TGroundAttenuation, kPropagationBandCount> Result;
  for (int B = 0; B < kPropagationBandCount; ++B) {
    TGroundAttenuation& Band = Result[static_cast<size_t>(B)];
    Band.Source = RegionAttenuation(B, G.Source, Hs, Dp);
    Band.Middle = MiddleAttenuation(B, G.Middle, Q);
    Band.Receiver = RegionAttenuation(B, G.Receiver, Hr, Dp);
  }
  return Result;
}

double MeteorologicalCorrection(double C0, double Hs, double Hr, double Dp) {
  const double Heights = kMetRegionHeights * (Hs + Hr);
  return Dp > Heights ? C0 * (1.0 - Heights / Dp) : 0.0;
}
