/*
 * Resizes the sample list; at most one of truncating and appending acts.
 */
#include "catalogue/model/delta_l_list.h"

#include <memory>

void TDeltaLList::Resize(int NewCount) {
  Truncate(NewCount);
  while (Count() < NewCount) Add(std::make_unique<TLaEQSample>());
}
