#pragma once

// The propagation formulas written out once more, independently of the code
// under test and in the plainest form, for the tests to work out expected
// values by hand: each function is the formula as printed, with no shared
// helpers.

#include <cmath>

namespace iso9613_reference {

// α in dB/km at frequency F (Hz), temperature Tc (°C), humidity Hr (%) and
// pressure Pa (kPa).
inline double Alpha(double F, double Tc, double Hr, double Pa = 101.325) {
  const double T = Tc + 273.15;
  const double Psat_Pr = std::pow(10.0, -6.8346 * std::pow(273.16 / T, 1.261) + 4.6151);
  const double H = Hr * Psat_Pr * 101.325 / Pa;
  const double FrO = Pa / 101.325 * (24.0 + 40400.0 * H * (0.02 + H) / (0.391 + H));
  const double FrN = Pa / 101.325 / std::sqrt(T / 293.15) *
                     (9.0 + 280.0 * H * std::exp(-4.17 * (std::cbrt(293.15 / T) - 1.0)));
  const double Classic = 1.84e-11 * (101.325 / Pa) * std::sqrt(T / 293.15);
  const double O = 0.01275 * std::exp(-2239.1 / T) / (FrO + F * F / FrO);
  const double N = 0.1068 * std::exp(-3352.0 / T) / (FrN + F * F / FrN);
  return 8686.0 * F * F * (Classic + std::pow(293.15 / T, 2.5) * (O + N));
}

inline double APrime(double H, double Dp) {
  return 1.5 + 3.0 * std::exp(-0.12 * std::pow(H - 5.0, 2)) * (1.0 - std::exp(-Dp / 50.0)) +
         5.7 * std::exp(-0.09 * H * H) * (1.0 - std::exp(-2.8e-6 * Dp * Dp));
}
inline double BPrime(double H, double Dp) {
  return 1.5 + 8.6 * std::exp(-0.09 * H * H) * (1.0 - std::exp(-Dp / 50.0));
}
inline double CPrime(double H, double Dp) {
  return 1.5 + 14.0 * std::exp(-0.46 * H * H) * (1.0 - std::exp(-Dp / 50.0));
}
inline double DPrime(double H, double Dp) {
  return 1.5 + 5.0 * std::exp(-0.9 * H * H) * (1.0 - std::exp(-Dp / 50.0));
}

// As or Ar of octave band Band (0 = 63 Hz .. 7 = 8 kHz).
inline double Region(int Band, double G, double H, double Dp) {
  if (Band == 0) return -1.5;
  if (Band == 1) return -1.5 + G * APrime(H, Dp);
  if (Band == 2) return -1.5 + G * BPrime(H, Dp);
  if (Band == 3) return -1.5 + G * CPrime(H, Dp);
  if (Band == 4) return -1.5 + G * DPrime(H, Dp);
  return -1.5 * (1.0 - G);
}

inline double Q(double Hs, double Hr, double Dp) {
  if (Dp <= 30.0 * (Hs + Hr)) return 0.0;
  return 1.0 - 30.0 * (Hs + Hr) / Dp;
}

// Am of octave band Band (0 = 63 Hz).
inline double Middle(int Band, double Gm, double Hs, double Hr, double Dp) {
  if (Band == 0) return -3.0 * Q(Hs, Hr, Dp);
  return -3.0 * Q(Hs, Hr, Dp) * (1.0 - Gm);
}

inline double Agr(int Band, double Gs, double Gm, double Gr, double Hs, double Hr, double Dp) {
  return Region(Band, Gs, Hs, Dp) + Middle(Band, Gm, Hs, Hr, Dp) + Region(Band, Gr, Hr, Dp);
}

}  // namespace iso9613_reference
