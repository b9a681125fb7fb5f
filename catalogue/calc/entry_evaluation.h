#pragma once

#include "catalogue/model/turbine_info.h"

// The LAeq samples of a measurement entry's direction correction: at least
// one, at most six.
inline constexpr int kMinSamples = 1;
inline constexpr int kMaxSamples = 6;

// Recalculates an entry: the one evaluation of every program (the window when
// an entry is selected or edited, and every command of velmora-cli), so that
// they agree bit for bit. A product entry by the hub-height recalculation of
// its modes; a measurement entry first gets a number of LAeq samples within
// kMinSamples..kMaxSamples with a sample list of that length, then
// DirectionCorrection := the DeltaL of its samples, then the evaluation of
// its points.
void EvaluateEntry(TTurbineInfo& Entry);
