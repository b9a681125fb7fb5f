/*
 * Strips background noise from the samples in place, then averages their level differences from
 * the first sample, after levelling out the effect of distance.
 */
#include "catalogue/calc/laeq_correction.h"

#include <cmath>

#include "catalogue/calc/decibel.h"
#include "catalogue/model/model_constants.h"

void CorrectLAeqBG(TDeltaLList& Samples) {
  for (auto& Sample : Samples) {
    if (Sample.LAeq() >= Sample.BGLAeq() + kLAeqBackgroundCriterion)
      Sample.SetCorrectedLAeq(TDecibel::Subtract(Sample.LAeq(), Sample.BGLAeq()));
    else
      Sample.SetCorrectedLAeq(Sample.LAeq());
  }
}

TDeltaLResult calcDeltaL(TDeltaLList& Samples) {
  CorrectLAeqBG(Samples);
  TDeltaLResult Result;
  if (Samples.IsEmpty()) return Result;
  const double R0 = Samples[0].Distance();
  const double Reference = Samples[0].CorrectedLAeq();
  // A reference without distance or without level cannot be compared with.
  if (!(R0 > 0.0) || !(Reference > kNoValue)) return Result;

  double Sum = 0.0;
  for (const auto& Sample : Samples) {
    // Doubling the distance adds 20 log10(2), about 6.02 dB, so a sample 6.02 dB below the
    // reference at twice its distance gives D = 0.
    double D = 0.0;
    if (Sample.Distance() > 0.0 && Sample.CorrectedLAeq() > kNoValue)
      D = Sample.CorrectedLAeq() - Reference + 20.0 * std::log10(Sample.Distance() / R0);
    Result.Differences.push_back(D);
    Sum += D;
  }
  // The early return on an empty list keeps this divisor above zero.
  Result.DeltaL = Sum / Samples.Count();
  return Result;
}
