#pragma once

#include "catalogue/model/turbine_measurement_information.h"

// Reads a measurement entry of a version 1.2 catalogue: the current record
// without BackgroundCorrectionType (which stays 1). Written back in the
// current layout.
class TTurbineMeasurementInformationVersion12 : public TTurbineMeasurementInformation {
 public:
  using TTurbineMeasurementInformation::TTurbineMeasurementInformation;

  bool LoadFromStream(TBinaryStreamer& FS, TStream& AStream) override;
};
