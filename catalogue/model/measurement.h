#pragma once

#include <memory>
#include <vector>

#include "catalogue/model/background_measurement.h"

// One measured point of a measurement entry: the background point's values
// plus the band levels after background correction.
class TMeasurement : public TBackgroundMeasurement {
 public:
  // Every value kNoValue; LwSpectrum and CorrectedLw have SpectrumSize bands.
  explicit TMeasurement(int SpectrumSize);

  // Band levels after background correction, dB (written by the evaluation).
  std::vector<double>& CorrectedLw() { return FCorrectedLw; }
  const std::vector<double>& CorrectedLw() const { return FCorrectedLw; }

  // An independent copy with its own arrays.
  std::unique_ptr<TMeasurement> Clone() const;

 private:
  std::vector<double> FCorrectedLw;
};
