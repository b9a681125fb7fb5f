#pragma once

#include "catalogue/model/measurement.h"
#include "catalogue/model/point_records.h"

// The measured points of a measurement entry, in row order. A record is
// V10, Lw, then per band LwSpectrum and CorrectedLw.
using TMeasurementList =
    TPointRecords<TMeasurementRef, TConstMeasurementRef, TMeasurement,
                  TMeasurementRef::kValuesPerBand>;
