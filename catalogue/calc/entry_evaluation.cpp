#include "catalogue/calc/entry_evaluation.h"

#include <algorithm>

#include "catalogue/calc/hub_height_recalculation.h"
#include "catalogue/calc/laeq_correction.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

void EvaluateEntry(TTurbineInfo& Entry) {
  if (Entry.Kind() == ekProduct) {
    RecalcLw(static_cast<TTurbineProductInformation&>(Entry));
    return;
  }
  auto& measurement = static_cast<TTurbineMeasurementInformation&>(Entry);
  const int samples = std::clamp(measurement.NrOfPoints(), kMinSamples, kMaxSamples);
  measurement.SetNrOfPoints(samples);
  measurement.DeltaLList().Resize(samples);
  // The directivity page sets the direction correction when it shows the
  // entry; the evaluation then adds it to every result level.
  measurement.SetDirectionCorrection(calcDeltaL(measurement.DeltaLList()).DeltaL);
  RecalcMeasurementLw(measurement);
}
