#pragma once

#include "catalogue/model/measurement.h"
#include "catalogue/model/owning_list.h"

// The measured points of a measurement entry, owned, in row order.
class TMeasurementList : public TOwningList<TMeasurement> {};
