/*
 * Checks that two turbine entries hold the same values and reports each difference as a test
 * failure. The product and measurement comparisons both start with the one for the members they
 * share, then walk their own lists element by element. Floating-point values go through the
 * ExpectClose overloads, while names, kinds, counts and the like must match exactly. An ASSERT
 * leaves only the helper it stands in, so the calling helper carries on with its next member after
 * a size mismatch.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

// Doubles of the model compare through this one helper. Values that went
// through a file must come back bit for bit, so the tolerance only absorbs
// arithmetic in the tests themselves.
inline constexpr double kTolerance = 1e-9;

inline void ExpectClose(double Expected, double Actual) {
  // The tolerance is absolute, whatever the magnitude: 1.0 against 1.0000000005 passes, 1.0
  // against 1.00000001 fails. A NaN on either side fails, even against another NaN.
  EXPECT_NEAR(Expected, Actual, kTolerance);
}

inline void ExpectClose(const std::vector<double>& Expected, const std::vector<double>& Actual) {
  // The sizes must agree before the loop, which indexes both vectors by the size of the first.
  ASSERT_EQ(Expected.size(), Actual.size());
  for (size_t i = 0; i < Expected.size(); ++i) ExpectClose(Expected[i], Actual[i]);
}

// Other arrays of Doubles: a point's band view, a row of fit coefficients.
template <class TExpected, class TActual>
void ExpectClose(const TExpected& Expected, const TActual& Actual)
  requires(!std::is_arithmetic_v<TExpected>)
{
  // The constraint keeps plain numbers out of this template. Without it a call such as
  // ExpectClose(0, x) with a double x would match here better than the scalar overload, and a
  // number has no size().
  ASSERT_EQ(Expected.size(), Actual.size());
  for (size_t i = 0; i < Expected.size(); ++i) ExpectClose(Expected[i], Actual[i]);
}

inline void ExpectSameGeneral(const TTurbineInfo& A, const TTurbineInfo& B) {
  EXPECT_EQ(A.Kind(), B.Kind());
  EXPECT_EQ(A.Name(), B.Name());
  EXPECT_EQ(A.Manufacturer(), B.Manufacturer());
  EXPECT_EQ(A.WTTYpe(), B.WTTYpe());
  ExpectClose(A.HubHeight(), B.HubHeight());
  ExpectClose(A.RotorWidth(), B.RotorWidth());
  EXPECT_EQ(A.CutInSpeed(), B.CutInSpeed());
  EXPECT_EQ(A.CutOutSpeed(), B.CutOutSpeed());
  ExpectClose(A.Roughness(), B.Roughness());
  EXPECT_EQ(A.NrOfModes(), B.NrOfModes());
  EXPECT_EQ(A.ResultType(), B.ResultType());
  EXPECT_EQ(A.SpectrumSize(), B.SpectrumSize());
  ExpectClose(A.Spectrum(), B.Spectrum());
  ExpectClose(A.FreqSpectrum(), B.FreqSpectrum());
  // A mismatch is reported only as a false condition, without printing either image.
  EXPECT_TRUE(A.EntryImage() == B.EntryImage());
  ExpectClose(A.Modified(), B.Modified());
  EXPECT_EQ(A.Notes(), B.Notes());
}

inline void ExpectSameProduct(const TTurbineProductInformation& A,
                              const TTurbineProductInformation& B) {
  ExpectSameGeneral(A, B);
  ExpectClose(A.DirectionCorrection(), B.DirectionCorrection());
  EXPECT_EQ(A.InputType(), B.InputType());
  // Modes are compared by position, so the same modes in another order count as different.
  ASSERT_EQ(A.ModeInformationList().Count(), B.ModeInformationList().Count());
  for (int m = 0; m < A.ModeInformationList().Count(); ++m) {
    const TModeInfo& a = A.ModeInformationList()[m];
    const TModeInfo& b = B.ModeInformationList()[m];
    // The wind speed itself is the index, and both bounds are included.
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      ExpectClose(a.Lw()[v], b.Lw()[v]);
      EXPECT_EQ(a.Power()[v], b.Power()[v]);
      ExpectClose(a.LwHubHeight()[v], b.LwHubHeight()[v]);
    }
  }
}

// Everything a measurement record stores (CorrectedLAeq is not stored).
inline void ExpectSameMeasurement(const TTurbineMeasurementInformation& A,
                                  const TTurbineMeasurementInformation& B) {
  ExpectSameGeneral(A, B);
  ExpectClose(A.DirectionCorrection(), B.DirectionCorrection());
  EXPECT_EQ(A.VMax(), B.VMax());
  EXPECT_EQ(A.BackgroundCorrectionType(), B.BackgroundCorrectionType());
  EXPECT_EQ(A.NrOfPoints(), B.NrOfPoints());
  ExpectClose(A.Temp(), B.Temp());
  ExpectClose(A.Pressure(), B.Pressure());
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) ExpectClose(A.Lw()[v], B.Lw()[v]);
  // A different count ends the comparison here, leaving the background and DeltaL lists unchecked.
  ASSERT_EQ(A.MeasurementList().Count(), B.MeasurementList().Count());
  for (int i = 0; i < A.MeasurementList().Count(); ++i) {
    ExpectClose(A.MeasurementList()[i].V10(), B.MeasurementList()[i].V10());
    ExpectClose(A.MeasurementList()[i].Lw(), B.MeasurementList()[i].Lw());
    ExpectClose(A.MeasurementList()[i].LwSpectrum(), B.MeasurementList()[i].LwSpectrum());
    ExpectClose(A.MeasurementList()[i].CorrectedLw(), B.MeasurementList()[i].CorrectedLw());
  }
  ASSERT_EQ(A.BackgroundList().Count(), B.BackgroundList().Count());
  // Background points are compared without CorrectedLw, unlike the measurement points above.
  for (int i = 0; i < A.BackgroundList().Count(); ++i) {
    ExpectClose(A.BackgroundList()[i].V10(), B.BackgroundList()[i].V10());
    ExpectClose(A.BackgroundList()[i].Lw(), B.BackgroundList()[i].Lw());
    ExpectClose(A.BackgroundList()[i].LwSpectrum(), B.BackgroundList()[i].LwSpectrum());
  }
  ASSERT_EQ(A.DeltaLList().Count(), B.DeltaLList().Count());
  for (int i = 0; i < A.DeltaLList().Count(); ++i) {
    ExpectClose(A.DeltaLList()[i].Distance(), B.DeltaLList()[i].Distance());
    ExpectClose(A.DeltaLList()[i].LAeq(), B.DeltaLList()[i].LAeq());
    ExpectClose(A.DeltaLList()[i].BGLAeq(), B.DeltaLList()[i].BGLAeq());
  }
}
