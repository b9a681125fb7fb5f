#pragma once

#include "catalogue/model/background_measurement.h"
#include "catalogue/model/owning_list.h"

// The background-noise points of a measurement entry, owned, in row order.
class TBackgroundList : public TOwningList<TBackgroundMeasurement> {};
