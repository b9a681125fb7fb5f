#include "catalogue/model/measurement.h"

#include "catalogue/model/model_constants.h"

TMeasurement::TMeasurement(int SpectrumSize)
    : TBackgroundMeasurement(SpectrumSize),
      FCorrectedLw(static_cast<size_t>(SpectrumSize > 0 ? SpectrumSize : 0), kNoValue) {}

std::unique_ptr<TMeasurement> TMeasurement::Clone() const {
  return std::unique_ptr<TMeasurement>(new TMeasurement(*this));
}
