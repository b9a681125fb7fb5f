#pragma once

#include <array>
#include <string>

#include "catalogue/model/model_constants.h"

// The operating-mode plan of one turbine of a layout: per whole wind speed of
// the layout's reference the mode it runs in, or off. A plan holds only for
// the speed reference and the catalogue data it was made from (Basis): when
// either has changed it is stale and the turbine's own mode holds again.

inline constexpr int kPlanOff = 0;         // the turbine is shut down at that speed
inline constexpr int kPlanUnplanned = -1;  // no choice was made there: the turbine's mode holds

struct TTurbineModePlan {
  // True for a plan against the 10 m speed, false for the hub-height speed.
  bool At10m = false;
  // A fingerprint of the entry's data the plan was made from (levels and
  // powers of every mode at the reference speeds), hexadecimal.
  std::string Basis;
  // Element v - 1 for speed v: a mode from 1, kPlanOff or kPlanUnplanned.
  std::array<int, kWindSpeedCount> Modes = [] {
    std::array<int, kWindSpeedCount> M;
    M.fill(kPlanUnplanned);
    return M;
  }();
  int ModeAt(int WindSpeed) const { return Modes[static_cast<size_t>(WindSpeed - kMinWindSpeed)]; }
  bool operator==(const TTurbineModePlan&) const = default;
};
