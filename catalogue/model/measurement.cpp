/*
 * Copies a measured point out of a list's records and back, adding the corrected band levels to
 * the base class's values.
 */
#include "catalogue/model/measurement.h"

#include "catalogue/model/model_constants.h"

TMeasurement::TMeasurement(int SpectrumSize)
    : TBackgroundMeasurement(SpectrumSize),
      FCorrectedLw(static_cast<size_t>(SpectrumSize > 0 ? SpectrumSize : 0), kNoValue) {}

// The sliced view keeps band stride 2, so the base reads only the LwSpectrum values.
TMeasurement::TMeasurement(TConstMeasurementRef Point)
    : TBackgroundMeasurement(TConstPointRef(Point)), FCorrectedLw(Point.CorrectedLw().ToVector()) {}

void TMeasurement::StoreInto(TMeasurementRef Point) const {
  TBackgroundMeasurement::StoreInto(Point);
  Point.CorrectedLw().Assign(CorrectedLw(), kNoValue);
}
