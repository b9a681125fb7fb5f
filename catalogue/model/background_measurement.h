#pragma once

#include <vector>

// One background-noise point of a measurement entry.
class TBackgroundMeasurement {
 public:
  // Every value kNoValue; LwSpectrum has SpectrumSize bands.
  explicit TBackgroundMeasurement(int SpectrumSize);
  virtual ~TBackgroundMeasurement() = default;

  // Wind speed at 10 m height, m/s; a point counts when it is above 0.
  double V10() const { return FV; }
  void SetV10(double Value) { FV = Value; }
  // Overall level of the point, dB.
  double Lw() const { return FLw; }
  void SetLw(double Value) { FLw = Value; }

  // Band levels, dB, one per band of the entry's spectrum (0-based band order).
  std::vector<double>& LwSpectrum() { return FLwSpectrum; }
  const std::vector<double>& LwSpectrum() const { return FLwSpectrum; }

 protected:
  TBackgroundMeasurement(const TBackgroundMeasurement&) = default;
  TBackgroundMeasurement& operator=(const TBackgroundMeasurement&) = default;

 private:
  double FV;
  double FLw;
  std::vector<double> FLwSpectrum;
};
