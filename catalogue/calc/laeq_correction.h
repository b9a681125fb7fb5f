#pragma once

#include <vector>

#include "catalogue/model/delta_l_list.h"

// Background correction of the LAeq samples of the directivity page and the
// direction correction DeltaL derived from them.

// Criterion of the LAeq background correction, dB.
inline constexpr double kLAeqBackgroundCriterion = 3.0;

// CorrectedLAeq of every sample: LAeq minus the background energy when the
// sample is at least 3 dB above its background (a background of -200 leaves
// LAeq), otherwise LAeq uncorrected.
void CorrectLAeqBG(TDeltaLList& Samples);

struct TDeltaLResult {
  // Mean of the differences over all samples, dB; DirectionCorrection.
  double DeltaL = 0.0;
  // Difference of each sample, in list order (the first is 0); empty when
  // there is no reference (no sample, or the first sample has no distance).
  std::vector<double> Differences;
};

// Corrects the samples (CorrectLAeqBG) and compares each with the first:
// D = corrected LAeq - reference LAeq + 20 log10(R / R0). A sample without a
// distance, or without a measured LAeq, gives D = 0 and still counts in the
// mean. Without a reference - no sample, a first distance of 0 or less, or a
// first sample without LAeq - DeltaL is 0.
TDeltaLResult calcDeltaL(TDeltaLList& Samples);
