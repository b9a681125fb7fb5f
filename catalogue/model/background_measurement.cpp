/*
 * Copies a point's values out of a list record into a vector-owning object and back.
 */
#include "catalogue/model/background_measurement.h"

#include <cstddef>

#include "catalogue/model/model_constants.h"

// A negative SpectrumSize gives zero bands; cast directly, -1 would become a huge size_t.
TBackgroundMeasurement::TBackgroundMeasurement(int SpectrumSize)
    : FV(kNoValue),
      FLw(kNoValue),
      FLwSpectrum(static_cast<size_t>(SpectrumSize > 0 ? SpectrumSize : 0), kNoValue) {}

TBackgroundMeasurement::TBackgroundMeasurement(TConstPointRef Point)
    : FV(Point.V10()), FLw(Point.Lw()), FLwSpectrum(Point.LwSpectrum().ToVector()) {}

void TBackgroundMeasurement::StoreInto(TPointRef Point) const {
  Point.SetV10(FV);
  Point.SetLw(FLw);
  // Two stored values for three bands leave the third kNoValue.
  Point.LwSpectrum().Assign(FLwSpectrum, kNoValue);
}
