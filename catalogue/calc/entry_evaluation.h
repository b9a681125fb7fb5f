#pragma once

#include "catalogue/model/turbine_info.h"

// Recalculates an entry the way the main window shows it once the entry has
// been selected: a product entry by the hub-height recalculation of its
// modes; a measurement entry by setting DirectionCorrection to the DeltaL of
// its LAeq samples and then the evaluation of its points.
void EvaluateEntry(TTurbineInfo& Entry);
