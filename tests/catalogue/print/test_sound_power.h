#pragma once

#include <cstddef>

#include "catalogue/calc/immission_sound_power.h"

// A turbine at 100 m hub height radiating 90 + V dB(A) at 3 to 20 m/s (no
// level at the other speeds) with a fixed A-weighted spectrum.
inline TTurbineSoundPower TestSoundPower() {
  TTurbineSoundPower Source;
  Source.HubHeight = 100;
  Source.Spectrum = {-10.4, -17.0, -11.4, -7.8, -6.5, -6.2, -8.8, -12.4, -24.4};
  for (auto& Bands : Source.BandLw) Bands.fill(kNoValue);
  for (int V = 3; V <= 20; ++V) {
    Source.Lw[V] = 90 + V;
    for (std::size_t B = 0; B < 9; ++B) Source.BandLw[V - 1][B] = Source.Lw[V] + Source.Spectrum[B];
  }
  return Source;
}
