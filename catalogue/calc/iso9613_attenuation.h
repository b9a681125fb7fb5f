#pragma once

#include <array>

// The attenuation terms of outdoor sound propagation under downwind
// conditions between a point source and a receiver, per octave band: the
// geometrical divergence, the atmospheric absorption, the ground effect by
// the general method (source, middle and receiver regions) and the
// meteorological correction of long-term levels. Screening and the other
// effects (foliage, industrial sites, housing) are not modelled.
//
// Distances and heights in m, levels and attenuations in dB.

// The octave bands of the propagation: 31.5 Hz, then 63 Hz .. 8 kHz. The
// 31.5 Hz band lies below the method's range; it is carried with its own
// absorption and the ground terms of the 63 Hz band.
inline constexpr int kPropagationBandCount = 9;
inline constexpr int kBand31_5Hz = 0;
inline constexpr int kBand63Hz = 1;
inline constexpr int kBand125Hz = 2;
inline constexpr int kBand250Hz = 3;
inline constexpr int kBand500Hz = 4;
inline constexpr int kBand1kHz = 5;
// Exponent k of each band's exact midband frequency 1000 × 10^(0.3 k), Hz.
inline constexpr int kFirstBandExponent = -5;

// Nominal midband frequencies of the bands, Hz.
inline constexpr std::array<double, kPropagationBandCount> kPropagationBandNominal = {
    31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};

// Exact midband frequency of band B (0-based), Hz.
double PropagationBandFrequency(int Band);

// Adiv = 20 lg(d / 1 m) + 11, d the direct distance source to receiver.
double GeometricDivergence(double Distance);

// Aatm = α d / 1000, α in dB/km.
double AtmosphericAttenuation(double AlphaPerKm, double Distance);

// Ground factors of the three regions: 0 hard, 1 porous, between mixed.
struct TGroundFactors {
  double Source = 0.5;
  double Middle = 0.5;
  double Receiver = 0.5;
  bool operator==(const TGroundFactors&) const = default;
};

// The ground terms of one band.
struct TGroundAttenuation {
  double Source = 0.0;    // As
  double Middle = 0.0;    // Am
  double Receiver = 0.0;  // Ar
  double Total() const { return Source + Middle + Receiver; }
};

// The height functions of the source and receiver regions, dB, for height H
// above the ground and the projected distance Dp.
double GroundFunctionA(double H, double Dp);  // a′, 125 Hz
double GroundFunctionB(double H, double Dp);  // b′, 250 Hz
double GroundFunctionC(double H, double Dp);  // c′, 500 Hz
double GroundFunctionD(double H, double Dp);  // d′, 1 kHz

// The share of the middle region: 0 where source and receiver regions
// overlap (Dp <= 30 (Hs + Hr)), else 1 - 30 (Hs + Hr) / Dp.
double MiddleRegionFactor(double Hs, double Hr, double Dp);

// As of a source region (or Ar of a receiver region, with the receiver's
// height and factor) in Band: -1.5 at 63 Hz (and 31.5 Hz), -1.5 + G × a′..d′
// at 125 Hz .. 1 kHz, -1.5 (1 - G) from 2 kHz.
double RegionAttenuation(int Band, double G, double H, double Dp);
// Am in Band: -3 q at 63 Hz (and 31.5 Hz), -3 q (1 - Gm) above.
double MiddleAttenuation(int Band, double Gm, double Q);

// Agr of every band for a source at height Hs and a receiver at height Hr,
// Dp apart on the ground plane.
std::array<TGroundAttenuation, kPropagationBandCount> GroundAttenuation(double Hs, double Hr,
                                                                        double Dp,
                                                                        const TGroundFactors& G);

// Cmet = C0 (1 - 10 (Hs + Hr) / Dp) when Dp > 10 (Hs + Hr), else 0.
double MeteorologicalCorrection(double C0, double Hs, double Hr, double Dp);
