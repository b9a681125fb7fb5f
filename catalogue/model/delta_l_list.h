#pragma once

#include "catalogue/model/la_eq_sample.h"
#include "catalogue/model/owning_list.h"

// The LAeq samples of a measurement entry, owned, in row order.
class TDeltaLList : public TOwningList<TLaEQSample> {
 public:
  // Drops samples at the end while the list is longer than NewCount, then
  // appends new samples (all values unset, distance 0) up to NewCount.
  // Samples that stay keep their values; NewCount <= 0 empties the list.
  void Resize(int NewCount);
};
