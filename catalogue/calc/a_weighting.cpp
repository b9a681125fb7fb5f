/*
 * Picks the table by band count and reads it with a bounds check, so an out-of-range band
 * contributes 0 dB.
 */
#include "catalogue/calc/a_weighting.h"

std::span<const double> AWeightingTable(int SpectrumSize) {
  if (SpectrumSize == kOctaveBandCount) return kOctaveAWeighting;
  return kThirdOctaveAWeighting;
}

double AWeightingCorrection(int SpectrumSize, int Band) {
  const std::span<const double> Table = AWeightingTable(SpectrumSize);
  if (Band < 0 || static_cast<size_t>(Band) >= Table.size()) return 0.0;
  return Table[static_cast<size_t>(Band)];
}
