/*
 * Carries the sound power levels entered for each mode to the whole wind speeds at hub height.
 * HubHeightSpeeds gives the speed at which each entered level applies, ModeLwAtHubHeight builds a
 * table of speed against level from that and reads it back at whole speeds, and RecalcLw stores
 * the outcome in the modes.
 */
#include "catalogue/calc/hub_height_recalculation.h"

#include "catalogue/calc/adv_matrix.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/mode_info.h"
#include "catalogue/model/model_constants.h"

namespace {
constexpr int kSpeedColumn = 1;
constexpr int kLevelColumn = 2;
}  // namespace

TWindSpeeds HubHeightSpeeds(const TTurbineProductInformation& Entry) {
  return HubHeightSpeeds(Entry, Entry.HubHeight());
}

TWindSpeeds HubHeightSpeeds(const TTurbineProductInformation& Entry, double HubHeight) {
  double Factor = 1.0;
  if (Entry.InputType() == itAt10m && WindProfileDefined(HubHeight, Entry.Roughness()))
    Factor = WindProfileFactor(HubHeight, Entry.Roughness());
  TWindSpeeds Speeds;
  // With a factor of 1.4, a level entered at 5 m/s applies at 7 m/s.
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Speeds[V] = V * Factor;
  return Speeds;
}

TWindSpeeds ModeLwAtHubHeight(const TTurbineProductInformation& Entry, const TModeInfo& Mode,
                              double HubHeight) {
  const TWindSpeeds Speeds = HubHeightSpeeds(Entry, HubHeight);
  const TWindSpeeds& Lw = Mode.Lw();
  int N = 0;
  // The table is sized before it is filled, so this test must match the one in the filling loop.
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    if (Lw[V] > 0.0) ++N;
  TAdvMatrix Table;
  Table.Resize(2, N);
  int Row = 0;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    if (!(Lw[V] > 0.0)) continue;
    ++Row;
    Table.SetVal(kSpeedColumn, Row, Speeds[V]);
    Table.SetVal(kLevelColumn, Row, Lw[V]);
  }
  TWindSpeeds Result;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const double Level = Table.InterpolateValue(V);
    // Both limits are inclusive: with a cut-in of 3, speed 3 keeps its level and speed 2 gets
    // kNoValue.
    Result[V] = V < Entry.CutInSpeed() || V > Entry.CutOutSpeed() ? kNoValue : Level;
  }
  return Result;
}

void RecalcLw(TTurbineProductInformation& Entry) {
  if (!(Entry.HubHeight() > 0.0)) return;
  for (auto& Mode : Entry.ModeInformationList())
    Mode.LwHubHeight() = ModeLwAtHubHeight(Entry, Mode, Entry.HubHeight());
}
