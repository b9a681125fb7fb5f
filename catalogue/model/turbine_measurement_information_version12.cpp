/*
 * Loads an older measurement record by running the inherited reader with its flag off.
 */
#include "catalogue/model/turbine_measurement_information_version12.h"

bool TTurbineMeasurementInformationVersion12::LoadFromStream(TBinaryStreamer& FS,
                                                             TStream& AStream) {
  return LoadRecord(FS, AStream, false);
}
