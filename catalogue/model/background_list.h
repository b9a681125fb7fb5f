#pragma once

#include "catalogue/model/background_measurement.h"
#include "catalogue/model/point_records.h"

// The background-noise points of a measurement entry, in row order. A
// record is V10, Lw, then per band LwSpectrum.
using TBackgroundList = TPointRecords<TPointRef, TConstPointRef, TBackgroundMeasurement, 1>;
