#include "catalogue/document/entry_results.h"

#include <algorithm>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

struct TEntryResults::TMeasurementResults {
  // Kept always: the background fit stays as it was without background
  // points, and a few dozen values are cheaper than a rule.
  std::vector<std::vector<double>> BGResVector;
  // Kept only when the entry cannot be evaluated.
  bool Full = false;
  TWindSpeeds Lw;
  std::vector<double> Spectrum;
  double DirectionCorrection = 0;
  std::vector<std::vector<double>> ResVector;
  std::vector<std::vector<double>> CorrectedLw;  // per point
};

TEntryResults::TEntryResults(const TTurbineInfo& Entry) {
  if (const auto* product = dynamic_cast<const TTurbineProductInformation*>(&Entry)) {
    for (const auto& mode : product->ModeInformationList()) {
      const auto& values = mode->LwHubHeight().Values();
      FLwHubHeight.emplace_back(values.begin(), values.end());
    }
    return;
  }
  const auto* measurement = dynamic_cast<const TTurbineMeasurementInformation*>(&Entry);
  if (measurement == nullptr) return;
  auto kept = std::make_shared<TMeasurementResults>();
  kept->BGResVector = measurement->BGResVector();
  kept->Full = !CanEvaluate(*measurement);
  if (!kept->Full) {
    FMeasurement = std::move(kept);
    return;
  }
  kept->Lw = measurement->Lw();
  kept->Spectrum = measurement->Spectrum();
  kept->DirectionCorrection = measurement->DirectionCorrection();
  kept->ResVector = measurement->ResVector();
  for (const auto& point : measurement->MeasurementList())
    kept->CorrectedLw.push_back(point->CorrectedLw());
  FMeasurement = std::move(kept);
}

void TEntryResults::Restore(TTurbineInfo& Entry) const {
  EvaluateEntry(Entry);
  if (auto* product = dynamic_cast<TTurbineProductInformation*>(&Entry)) {
    TModeInformationList& modes = product->ModeInformationList();
    for (int m = 0; m < modes.Count() && m < static_cast<int>(FLwHubHeight.size()); ++m)
      std::copy(FLwHubHeight[static_cast<size_t>(m)].begin(),
                FLwHubHeight[static_cast<size_t>(m)].end(),
                modes[m].LwHubHeight().Values().begin());
    return;
  }
  auto* measurement = dynamic_cast<TTurbineMeasurementInformation*>(&Entry);
  if (measurement == nullptr || !FMeasurement) return;
  measurement->BGResVector() = FMeasurement->BGResVector;
  if (!FMeasurement->Full) return;
  measurement->Lw() = FMeasurement->Lw;
  measurement->Spectrum() = FMeasurement->Spectrum;
  measurement->SetDirectionCorrection(FMeasurement->DirectionCorrection);
  measurement->ResVector() = FMeasurement->ResVector;
  TMeasurementList& points = measurement->MeasurementList();
  for (int p = 0; p < points.Count() && p < static_cast<int>(FMeasurement->CorrectedLw.size()); ++p)
    points[p].CorrectedLw() = FMeasurement->CorrectedLw[static_cast<size_t>(p)];
}
