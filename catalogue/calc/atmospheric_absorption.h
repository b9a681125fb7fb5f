#pragma once

// Absorption of sound by the atmosphere: the pure-tone attenuation
// coefficient from the relaxation of oxygen and nitrogen and the classical
// and rotational losses, as a function of frequency, air temperature,
// relative humidity and pressure.

// Reference conditions of the absorption formula.
inline constexpr double kReferenceAirPressure = 101.325;    // kPa, one standard atmosphere
inline constexpr double kReferenceAirTemperature = 293.15;  // K, 20 °C
inline constexpr double kTriplePointTemperature = 273.16;   // K, triple point of water
inline constexpr double kCelsiusToKelvin = 273.15;          // K at 0 °C

// Exact midband frequency of band k of an octave-band series, Hz:
// 1000 × 10^(0.3 k) (k = 0 is 1 kHz, k = -5 is "31.5 Hz", k = 3 is "8 kHz").
double ExactOctaveMidband(int K);
// Exact midband frequency of band k of a one-third-octave series, Hz:
// 1000 × 10^(0.1 k).
double ExactThirdOctaveMidband(int K);

// The conditions of the air the sound travels through.
struct TAirConditions {
  double Temperature = 10.0;                // °C
  double RelativeHumidity = 70.0;           // %
  double Pressure = kReferenceAirPressure;  // kPa
  bool operator==(const TAirConditions&) const = default;
};

// Molar concentration of water vapour, %, from the relative humidity over
// the saturation vapour pressure at the temperature.
double WaterVapourConcentration(const TAirConditions& Air);

// Pure-tone attenuation coefficient α at Frequency (Hz), dB per km. Valid for
// temperatures above absolute zero and pressures above 0; a relative
// humidity of 0 gives the absorption of dry air.
double AtmosphericAbsorption(double Frequency, const TAirConditions& Air);
