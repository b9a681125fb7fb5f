/*
 * Checks the absorption coefficient of air in dB/km against printed tables and, at a pressure the
 * tables do not cover, against the reference function of the tests. Both table tests feed in
 * frequencies from the exact midband helpers, so an error there would show up as wrong
 * coefficients; a separate test pins those helpers by themselves. How closely a result must agree
 * with a table follows from the number of digits printed.
 */
#include "catalogue/calc/atmospheric_absorption.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/calc/iso9613_attenuation.h"
#include "tests/catalogue/calc/calc_test_support.h"
#include "tests/catalogue/calc/iso9613_reference.h"

namespace {

// One printed value of a table: conditions, frequency, α in dB/km as
// printed, and one unit of its last printed digit.
struct TTabulated {
  double Temperature;  // °C
  double Humidity;     // %
  // Ten steps make a decade, so K = 6 is 1000 × 10^0.6 = 3981 Hz, which a band label would round
  // to 4 kHz. The exact value matters because the coefficient changes with frequency.
  int K;               // exact midband frequency 1000 × 10^(K/10) Hz
  double Alpha;        // dB/km
  // Stored per row because a double does not tell how many digits were printed: 10.0 stands for
  // three digits and has the unit 0.1, while 109 has the unit 1.
  double Unit;         // dB/km
};

// Pure-tone coefficients at one standard atmosphere, three significant
// digits, at one-third-octave midband frequencies (K = -13 is 50 Hz,
// 0 is 1 kHz, 9 is 8 kHz).
const TTabulated kPureTone[] = {
    {-20, 10, -13, 0.589, 0.001},    {-20, 70, -13, 0.125, 0.001},
    {-20, 100, -13, 0.0992, 0.0001}, {-20, 10, -9, 1.20, 0.01},
    {-20, 15, -9, 1.43, 0.01},       {-20, 30, -9, 1.28, 0.01},
    {-20, 70, -9, 0.514, 0.001},     {-20, 100, -9, 0.344, 0.001},
    {-20, 10, 0, 1.65, 0.01},        {-20, 15, 0, 2.34, 0.01},
    {-20, 50, 0, 9.14, 0.01},        {-20, 70, 0, 11.5, 0.1},
    {-20, 100, 0, 11.1, 0.1},        {-20, 10, 6, 3.86, 0.01},
    {-20, 50, 6, 13.2, 0.1},         {-20, 70, 6, 20.2, 0.1},
    {-20, 100, 6, 31.4, 0.1},        {-20, 10, 9, 10.9, 0.1},
    {-20, 70, 9, 27.8, 0.1},         {-20, 100, 9, 41.1, 0.1},
    {-15, 10, 0, 2.67, 0.01},        {-15, 50, 0, 13.2, 0.1},
    {-15, 70, 0, 12.1, 0.1},         {-15, 10, 6, 4.92, 0.01},
    {-15, 70, 6, 37.9, 0.1},         {-10, 10, -9, 1.86, 0.01},
    {-10, 70, -9, 0.332, 0.001},     {-10, 10, 0, 4.65, 0.01},
    {-10, 50, 0, 12.9, 0.1},         {-10, 70, 0, 9.18, 0.01},
    {-10, 100, 0, 5.91, 0.01},       {-10, 10, 9, 14.2, 0.1},
    {-10, 70, 9, 86.2, 0.1},         {-5, 10, 0, 8.29, 0.01},
    {-5, 50, 0, 9.68, 0.01},         {-5, 70, 0, 6.38, 0.01},
    {-5, 10, 6, 11.1, 0.1},          {-5, 70, 6, 65.0, 0.1},
    {0, 10, -9, 1.30, 0.01},         {0, 30, -9, 0.469, 0.001},
    {0, 70, -9, 0.390, 0.001},       {0, 100, -9, 0.354, 0.001},
    {0, 10, 0, 14.0, 0.1},           {0, 15, 0, 18.3, 0.1},
    {0, 20, 0, 17.7, 0.1},           {0, 50, 0, 6.83, 0.01},
    {0, 70, 0, 4.64, 0.01},          {0, 100, 0, 3.37, 0.01},
    {0, 10, 6, 19.0, 0.1},           {0, 10, 9, 26.4, 0.1},
    {5, 10, 0, 20.0, 0.1},           {5, 50, 0, 5.08, 0.01},
    {5, 70, 0, 3.80, 0.01},          {10, 10, -9, 0.788, 0.001},
    {10, 70, -9, 0.411, 0.001},      {10, 10, 0, 21.6, 0.1},
    {10, 20, 0, 11.0, 0.1},          {10, 50, 0, 4.26, 0.01},
    {10, 70, 0, 3.66, 0.01},         {10, 100, 0, 3.55, 0.01},
    {10, 10, 6, 57.3, 0.1},          {10, 70, 6, 32.8, 0.1},
    {10, 100, 6, 23.5, 0.1},         {10, 10, 9, 69.4, 0.1},
    {15, 10, 0, 18.4, 0.1},          {15, 70, 0, 4.08, 0.01},
    {15, 10, 6, 87.3, 0.1},          {15, 70, 6, 26.4, 0.1},
    {20, 10, -13, 0.270, 0.001},     {20, 100, -13, 0.0403, 0.0001},
    {20, 10, -10, 0.622, 0.001},     {20, 50, -10, 0.294, 0.001},
    {20, 100, -10, 0.158, 0.001},    {20, 10, -9, 0.776, 0.001},
    {20, 50, -9, 0.445, 0.001},      {20, 70, -9, 0.339, 0.001},
    {20, 100, -9, 0.247, 0.001},     {20, 10, -8, 0.965, 0.001},
    {20, 70, -8, 0.518, 0.001},      {20, 10, -7, 1.22, 0.01},
    {20, 70, -7, 0.776, 0.001},      {20, 100, -7, 0.591, 0.001},
    {20, 10, 0, 14.1, 0.1},          {20, 70, 0, 4.98, 0.01},
    {20, 100, 0, 5.42, 0.01},        {20, 10, 6, 109, 1},
    {20, 100, 6, 19.4, 0.1},         {25, 10, 0, 10.7, 0.1},
    {25, 70, 0, 6.19, 0.01},         {25, 100, 0, 6.47, 0.01},
    {30, 10, -9, 0.958, 0.001},      {30, 70, -9, 0.256, 0.001},
    {30, 10, 0, 8.67, 0.01},         {30, 50, 0, 7.03, 0.01},
    {30, 70, 0, 7.41, 0.01},         {30, 100, 0, 7.17, 0.01},
    {30, 10, 6, 96.0, 0.1},          {30, 70, 6, 23.1, 0.1},
    {30, 100, 6, 24.0, 0.1},         {35, 10, 0, 7.71, 0.01},
    {35, 70, 0, 8.30, 0.01},         {40, 10, 0, 7.68, 0.01},
    {40, 70, 0, 8.66, 0.01},         {50, 10, -10, 0.584, 0.001},
    {50, 70, -10, 0.0913, 0.0001},   {50, 10, 0, 9.95, 0.01},
    {50, 50, 0, 10.0, 0.1},          {50, 70, 0, 8.03, 0.01},
    {50, 100, 0, 6.05, 0.01},        {50, 10, 6, 46.4, 0.1},
    {50, 70, 6, 48.2, 0.1},          {50, 10, 9, 155, 1},
    {50, 70, 9, 80.3, 0.1},
};

// A printed value may itself be off by half a unit from rounding; the tolerance of one whole unit
// covers that and as much again. For 109 with unit 1, results from 108 to 110 pass.
TEST(AtmosphericAbsorption, ReproducesThePureToneTableWithinOneUnitOfTheLastDigit) {
  for (const TTabulated& Case : kPureTone) {
    // The table was made for one standard atmosphere, so the pressure is the same for all rows and
    // a row carries just temperature and humidity.
    const TAirConditions Air{Case.Temperature, Case.Humidity, kReferenceAirPressure};
    EXPECT_TRUE(
        Near(AtmosphericAbsorption(ExactThirdOctaveMidband(Case.K), Air), Case.Alpha, Case.Unit))
        << Case.Temperature << " °C, " << Case.Humidity << " %, K = " << Case.K;
  }
}

// The octave-band coefficients of the propagation method, 63 Hz .. 8 kHz,
// one decimal (whole dB/km from 100 on).
struct TOctaveRow {
  double Temperature;
  double Humidity;
  // Index 0 is 63 Hz and index 7 is 8 kHz, one octave per step.
  double Alpha[8];
};

const TOctaveRow kOctaveBands[] = {
    {10, 70, {0.1, 0.4, 1.0, 1.9, 3.7, 9.7, 32.8, 117}},
    {20, 70, {0.1, 0.3, 1.1, 2.8, 5.0, 9.0, 22.9, 76.6}},
    {30, 70, {0.1, 0.3, 1.0, 3.1, 7.4, 12.7, 23.1, 59.3}},
    {15, 20, {0.3, 0.6, 1.2, 2.7, 8.2, 28.2, 88.8, 202}},
    {15, 50, {0.1, 0.5, 1.2, 2.2, 4.2, 10.8, 36.2, 129}},
    {15, 80, {0.1, 0.3, 1.1, 2.4, 4.1, 8.3, 23.7, 82.8}},
};

TEST(AtmosphericAbsorption, ReproducesTheOctaveBandTableAtExactMidbandFrequencies) {
  for (const TOctaveRow& Row : kOctaveBands) {
    const TAirConditions Air{Row.Temperature, Row.Humidity, kReferenceAirPressure};
    for (int B = 0; B < 8; ++B) {
      const double Printed = Row.Alpha[B];
      // Derived from the size of the value, since the rows carry no unit of their own: 117 accepts
      // 116 to 118, and 76.6 accepts 76.5 to 76.7. A new row has to follow the same printing rule.
      const double Unit = Printed >= 100 ? 1.0 : 0.1;
      // Band 0 of the table is 63 Hz, band 1 of the propagation.
      EXPECT_TRUE(Near(AtmosphericAbsorption(PropagationBandFrequency(B + 1), Air), Printed, Unit))
          << Row.Temperature << " °C, " << Row.Humidity << " %, band " << B;
    }
  }
}

TEST(AtmosphericAbsorption, MidbandFrequenciesAreExactPowersOfTen) {
  // Octaves are counted from 1 kHz in steps of 10^0.3, close to but not exactly a factor of 2.
  // Index -4 is therefore 1000 × 10^-1.2 = 63.1 Hz and index -5 is 31.62 Hz.
  EXPECT_TRUE(Near(ExactOctaveMidband(0), 1000.0, 1e-9));
  EXPECT_TRUE(Near(ExactOctaveMidband(-4), 1000.0 * std::pow(10.0, -1.2), 1e-9));  // "63 Hz"
  EXPECT_TRUE(Near(ExactOctaveMidband(-5), 31.6227766, 1e-6));                     // "31.5 Hz"
  // One-third octaves step by 10^0.1, so -13 gives 1000 × 10^-1.3 = 50.12 Hz.
  EXPECT_TRUE(Near(ExactThirdOctaveMidband(-13), 50.118723, 1e-5));                // "50 Hz"
  // The propagation bands count from 31.5 Hz as band 0, so band 8 lies three octaves above 1 kHz:
  // 1000 × 10^0.9.
  EXPECT_TRUE(Near(PropagationBandFrequency(8), 7943.282347, 1e-5));               // "8 kHz"
}

TEST(AtmosphericAbsorption, FollowsThePressureOffTheTables) {
  // The tables hold one atmosphere only; at 80 kPa (about 2 km up) every
  // term of the formula moves.
  for (const double F : {31.6, 125.9, 1000.0, 7943.3}) {
    // The order is temperature in °C, humidity in % and pressure in kPa, the same as in the
    // reference call below. No printed rounding is involved here, so the two calculations must
    // agree to 1e-9 dB/km.
    const TAirConditions Air{-5, 40, 80.0};
    EXPECT_TRUE(
        Near(AtmosphericAbsorption(F, Air), iso9613_reference::Alpha(F, -5, 40, 80.0), 1e-9))
        << F;
  }
}

}  // namespace
