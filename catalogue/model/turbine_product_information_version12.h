#pragma once

#include "catalogue/model/turbine_product_information.h"

// Reads a product entry of a version 1.2 catalogue: the current record
// without InputType (which stays 0). Written back in the current layout.
class TTurbineProductInformationVersion12 : public TTurbineProductInformation {
 public:
  using TTurbineProductInformation::TTurbineProductInformation;

  bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) override;
};
