#include "catalogue/model/background_measurement.h"

#include <cstddef>

#include "catalogue/model/model_constants.h"

TBackgroundMeasurement::TBackgroundMeasurement(int SpectrumSize)
    : FV(kNoValue),
      FLw(kNoValue),
      FLwSpectrum(static_cast<size_t>(SpectrumSize > 0 ? SpectrumSize : 0), kNoValue) {}
