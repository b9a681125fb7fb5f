/*
 * Sorts levels into the colour bands of a noise map, names and colours those bands, and picks a
 * round length for the scale bar.
 */
#include "catalogue/print/noise_bands.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "catalogue/calc/noise_grid.h"
#include "lib/text.h"

namespace {

constexpr std::uint32_t kBandColours[] = {0x2c7bb6, 0x00a6ca, 0x00ccbc, 0x90eb9d,
                                          0xf9d057, 0xf29e2e, 0xe76818, 0xd7191c};
static_assert(std::size(kBandColours) == kNoiseBandCount);

}  // namespace

int NoiseBand(float Level) {
  // The negated comparison also turns NaN away, which "Level < kFirstNoiseBand" would let through.
  if (Level == kGridNoData || !(Level >= kFirstNoiseBand)) return -1;
  // 47.5 gives 3.5 and so band 3; 72 gives 8, which is held at the open top band 7.
  return std::min(static_cast<int>((Level - kFirstNoiseBand) / kNoiseBandWidth),
                  kNoiseBandCount - 1);
}

std::uint32_t NoiseBandRgb(int Band) {
  return kBandColours[std::clamp(Band, 0, kNoiseBandCount - 1)];
}

std::u16string NoiseBandLabel(int Band) {
  const int From = static_cast<int>(kFirstNoiseBand + kNoiseBandWidth * Band);
  if (Band + 1 >= kNoiseBandCount) return u">= " + FromUtf8(std::to_string(From));
  return FromUtf8(std::to_string(From) + " - " +
                  std::to_string(From + static_cast<int>(kNoiseBandWidth)));
}

double ScaleBarLength(double MaxLength) {
  if (!(MaxLength > 0)) return 0.0;
  // For 340 the decade is 100: 500 is too long, so 200 is returned.
  const double Decade = std::pow(10.0, std::floor(std::log10(MaxLength)));
  for (double Step : {5.0, 2.0, 1.0})
    if (Step * Decade <= MaxLength) return Step * Decade;
  return Decade;
}
