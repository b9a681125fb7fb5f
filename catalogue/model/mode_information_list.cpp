/*
 * Resizes the mode list; modes below NewCount keep their values.
 */
#include "catalogue/model/mode_information_list.h"

#include <memory>

void TModeInformationList::Resize(int NewCount) {
  Truncate(NewCount);
  while (Count() < NewCount) Add(std::make_unique<TModeInfo>());
}
