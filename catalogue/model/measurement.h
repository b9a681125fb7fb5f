#pragma once

#include <vector>

#include "catalogue/model/background_measurement.h"

// The values of one measured point held apart from any entry (see
// TBackgroundMeasurement): the background point's values plus the band
// levels after background correction. The points of an entry are reached
// through TMeasurementRef.
class TMeasurement : public TBackgroundMeasurement {
 public:
  // Every value kNoValue; LwSpectrum and CorrectedLw have SpectrumSize bands.
  explicit TMeasurement(int SpectrumSize);
  // A copy of the values of a point of a list.
  explicit TMeasurement(TConstMeasurementRef Point);

  // Band levels after background correction, dB (written by the evaluation).
  std::vector<double>& CorrectedLw() { return FCorrectedLw; }
  const std::vector<double>& CorrectedLw() const { return FCorrectedLw; }

  // Writes the values into a point of a list (see TBackgroundMeasurement).
  void StoreInto(TMeasurementRef Point) const;

 private:
  std::vector<double> FCorrectedLw;
};
