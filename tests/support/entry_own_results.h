#pragma once

#include <memory>
#include <vector>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

// The hub-height sound power an entry's results page shows once the entry
// is selected, per mode (product) or the one series (measurement),
// evaluated on a copy so that Entry stays as it is.
inline std::vector<TWindSpeeds> OwnResults(const TTurbineInfo& Entry) {
  std::unique_ptr<TTurbineInfo> copy = Entry.CloneEntry();
  // The fields a copy may not take over are set back.
  if (Entry.Kind() != ekProduct)
    static_cast<TTurbineMeasurementInformation&>(*copy).SetBackgroundCorrectionType(
        static_cast<const TTurbineMeasurementInformation&>(Entry).BackgroundCorrectionType());
  copy->SetName(Entry.Name());
  EvaluateEntry(*copy);
  std::vector<TWindSpeeds> results;
  if (copy->Kind() == ekProduct) {
    const auto& modes = static_cast<TTurbineProductInformation&>(*copy).ModeInformationList();
    for (int m = 0; m < modes.Count(); ++m) results.push_back(modes[m].LwHubHeight());
  } else {
    results.push_back(static_cast<TTurbineMeasurementInformation&>(*copy).Lw());
  }
  return results;
}
