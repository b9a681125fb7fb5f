#pragma once

#include "catalogue/model/mode_info.h"
#include "catalogue/model/value_list.h"

// The operating modes of a product entry, in mode order (element 0 is
// mode 1). Resize drops modes at the end or appends new ones with every
// value unset.
class TModeInformationList : public TValueList<TModeInfo> {};
