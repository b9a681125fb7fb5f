#pragma once

#include <vector>

#include "catalogue/model/point_refs.h"

// The values of one background-noise point held apart from any entry: a
// point being built before it is added to a list (TBackgroundList::Add), or
// one removed and kept for an undo. The points of an entry live in its
// list's records and are reached through TPointRef.
class TBackgroundMeasurement {
 public:
  // Every value kNoValue; LwSpectrum has SpectrumSize bands.
  explicit TBackgroundMeasurement(int SpectrumSize);
  // A copy of the values of a point of a list.
  explicit TBackgroundMeasurement(TConstPointRef Point);

  // Wind speed at 10 m height, m/s; a point counts when it is above 0.
  double V10() const { return FV; }
  void SetV10(double Value) { FV = Value; }
  // Overall level of the point, dB.
  double Lw() const { return FLw; }
  void SetLw(double Value) { FLw = Value; }

  // Band levels, dB, one per band of the entry's spectrum (0-based band order).
  std::vector<double>& LwSpectrum() { return FLwSpectrum; }
  const std::vector<double>& LwSpectrum() const { return FLwSpectrum; }

  // Writes the values into a point of a list: the bands as far as both
  // have them, kNoValue for the bands the values lack.
  void StoreInto(TPointRef Point) const;

 private:
  double FV;
  double FLw;
  std::vector<double> FLwSpectrum;
};
