#pragma once

#include "catalogue/model/model_constants.h"

// One LAeq sample of the directivity (DeltaL) page of a measurement entry.
class TLaEQSample {
 public:
  TLaEQSample() = default;

  // Measured LAeq, dB(A).
  double LAeq() const { return FLAeq; }
  void SetLAeq(double Value) { FLAeq = Value; }
  // Background LAeq, dB(A).
  double BGLAeq() const { return FBGLAeq; }
  void SetBGLAeq(double Value) { FBGLAeq = Value; }
  // Background-corrected LAeq, dB(A); computed, never stored in a file.
  double CorrectedLAeq() const { return FCorrectedLAeq; }
  void SetCorrectedLAeq(double Value) { FCorrectedLAeq = Value; }
  // Distance R from the turbine, m.
  double Distance() const { return FDistance; }
  void SetDistance(double Value) { FDistance = Value; }

 private:
  double FLAeq = kNoValue;
  double FBGLAeq = kNoValue;
  double FCorrectedLAeq = kNoValue;
  double FDistance = 0.0;
};
