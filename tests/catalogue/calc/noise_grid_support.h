#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"

// Layouts and sound powers of the noise grid tests, without a catalogue:
// octave spectra straight into the sound power per band.

inline TTurbineSoundPower TestSoundPower(double HubHeight, double Lw105) {
  const double Shape[kPropagationBandCount] = {-10.0, -16.6, -11.0, -7.4, -6.1,
                                                -5.8,  -8.4,  -12.0, -24.0};
  TTurbineSoundPower Source;
  Source.HubHeight = HubHeight;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const double Lw = std::min(Lw105 - 13.0 + V, Lw105);
    Source.Lw[V] = Lw;
    for (size_t B = 0; B < kPropagationBandCount; ++B)
      Source.BandLw[static_cast<size_t>(V - kMinWindSpeed)][B] = Lw + Shape[B];
  }
  return Source;
}

// Members set one by one: the records grow, and the tests name only what
// they use.
inline TLayoutTurbine GridTurbine(std::u16string Name, double X, double Y, double Elevation = 0.0,
                                  std::optional<double> HubHeight = std::nullopt) {
  TLayoutTurbine T;
  T.Name = std::move(Name);
  T.X = X;
  T.Y = Y;
  T.Elevation = Elevation;
  T.Entry = {u"A", u"1"};
  T.HubHeight = HubHeight;
  return T;
}

inline TLayoutReceiver GridReceiver(std::u16string Name, double X, double Y, double Height,
                                    double Elevation = 0.0) {
  TLayoutReceiver R;
  R.Name = std::move(Name);
  R.X = X;
  R.Y = Y;
  R.Height = Height;
  R.Elevation = Elevation;
  return R;
}

inline TImmissionLayout TwoTurbineLayout() {
  TImmissionLayout Layout;
  Layout.InsertTurbine(0, GridTurbine(u"T1", 0, 0));
  Layout.InsertTurbine(1, GridTurbine(u"T2", 600, 35, 20, 80.0));
  return Layout;
}

// T1 a 100 m hub, T2 an 80 m one (its override), each turbine's margin
// added as the layout's conditions ask.
inline std::vector<TTurbineSoundPower> TestSoundPowers(const TImmissionLayout& Layout) {
  std::vector<TTurbineSoundPower> Sources;
  for (int T = 0; T < Layout.TurbineCount(); ++T) {
    TTurbineSoundPower S = TestSoundPower(T == 0 ? 100.0 : 80.0, T == 0 ? 105.0 : 103.0);
    for (auto& Bands : S.BandLw)
      for (double& L : Bands) L += Layout.Conditions().UncertaintyMargin;
    Sources.push_back(S);
  }
  return Sources;
}
