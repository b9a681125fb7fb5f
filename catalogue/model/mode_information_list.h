#pragma once

#include "catalogue/model/mode_info.h"
#include "catalogue/model/owning_list.h"

// The operating modes of a product entry, owned, in mode order (element 0 is
// mode 1).
class TModeInformationList : public TOwningList<TModeInfo> {
 public:
  // Drops modes at the end while the list is longer than NewCount, then
  // appends new modes (all values unset) up to NewCount. Modes that stay
  // keep their values; NewCount <= 0 empties the list.
  void Resize(int NewCount);
};
