/*
 * Loads a product record through LoadRecord, leaving the input type untouched.
 */
#include "catalogue/model/turbine_product_information_version12.h"

bool TTurbineProductInformationVersion12::LoadFromStream(TBinaryStreamer& FS, TStream& AStream) {
  return LoadRecord(FS, AStream, false);
}
