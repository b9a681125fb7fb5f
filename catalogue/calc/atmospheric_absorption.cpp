#include "catalogue/calc/atmospheric_absorption.h"

#include <cmath>

namespace {

// Constants of the absorption formula; the names say which term they belong to.
constexpr double kSaturationScale = -6.8346;
constexpr double kSaturationExponent = 1.261;
constexpr double kSaturationOffset = 4.6151;
constexpr double kOxygenBase = 24.0;          // Hz
constexpr double kOxygenHumidity = 4.04e4;    // Hz per %
constexpr double kOxygenNumerator = 0.02;     // %
constexpr double kOxygenDenominator = 0.391;  // %
constexpr double kNitrogenBase = 9.0;         // Hz
constexpr double kNitrogenHumidity = 280.0;   // Hz per %
constexpr double kNitrogenTemperature = -4.170;
constexpr double kClassical = 1.84e-11;
constexpr double kOxygenStrength = 0.01275;
constexpr double kOxygenVibration = 2239.1;  // K
constexpr double kNitrogenStrength = 0.1068;
constexpr double kNitrogenVibration = 3352.0;  // K
// 20 lg(e): nepers of pressure amplitude to decibels.
constexpr double kNeperToDecibel = 8.686;
constexpr double kMetresPerKilometre = 1000.0;

}  // namespace

double ExactOctaveMidband(int K) {
  return 1000.0 * std::pow(10.0, 0.3 * K);
}

double ExactThirdOctaveMidband(int K) {
  return 1000.0 * std::pow(10.0, 0.1 * K);
}

double WaterVapourConcentration(const TAirConditions& Air) {
  const double T = Air.Temperature + kCelsiusToKelvin;
  const double C = kSaturationScale * std::pow(kTriplePointTemperature / T, kSaturationExponent) +
                   kSaturationOffset;
  // psat / pr = 10^C; h = hr (psat / pr) / (pa / pr).
  return Air.RelativeHumidity * std::pow(10.0, C) / (Air.Pressure / kReferenceAirPressure);
}

double AtmosphericAbsorption(double Frequency, const TAirConditions& Air) {
  const double T = Air.Temperature + kCelsiusToKelvin;
  const double P = Air.Pressure / kReferenceAirPressure;  // relative pressure
  const double Tr = T / kReferenceAirTemperature;         // relative temperature
  const double H = WaterVapourConcentration(Air);
  // Relaxation frequencies of oxygen and nitrogen, Hz.
  const double FrO =
      P * (kOxygenBase + kOxygenHumidity * H * (kOxygenNumerator + H) / (kOxygenDenominator + H));
  const double FrN =
      P * std::pow(Tr, -0.5) *
      (kNitrogenBase +
       kNitrogenHumidity * H * std::exp(kNitrogenTemperature * (std::pow(Tr, -1.0 / 3.0) - 1.0)));
  const double F2 = Frequency * Frequency;
  const double Relaxation =
      std::pow(Tr, -2.5) *
      (kOxygenStrength * std::exp(-kOxygenVibration / T) / (FrO + F2 / FrO) +
       kNitrogenStrength * std::exp(-kNitrogenVibration / T) / (FrN + F2 / FrN));
  const double PerMetre = kNeperToDecibel * F2 * (kClassical / P * std::sqrt(Tr) + Relaxation);
  return PerMetre * kMetresPerKilometre;
}
