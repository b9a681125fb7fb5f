#pragma once

#include "catalogue/model/la_eq_sample.h"
#include "catalogue/model/value_list.h"

// The LAeq samples of a measurement entry, in row order. Resize drops
// samples at the end or appends new ones (values unset, distance 0).
class TDeltaLList : public TValueList<TLaEQSample> {};
