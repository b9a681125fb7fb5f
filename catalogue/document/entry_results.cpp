/*
 * Takes a snapshot of an entry's results and writes it back when an edit is undone. The
 * constructor picks what to keep by the kind of entry; Restore first recalculates and then lays
 * the kept values over the outcome. The snapshot must therefore be taken before the edit changes
 * the entry, and Restore must run once the entry's data are back.
 */
#include "catalogue/document/entry_results.h"

#include <algorithm>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

// Held through a shared pointer to const, so copies of a TEntryResults share one snapshot that no
// longer changes.
struct TEntryResults::TMeasurementResults {
  // Kept always: the background fit stays as it was without background
  // points, and a few dozen values are cheaper than a rule.
  TFitTable BGResVector{0, 0};
  // Kept only when the entry cannot be evaluated.
  bool Full = false;
  TWindSpeeds Lw;
  std::vector<double> Spectrum;
  double DirectionCorrection = 0;
  TFitTable ResVector{0, 0};
  std::vector<double> CorrectedLw;  // the bands of every point, point by point
};

TEntryResults::TEntryResults(const TTurbineInfo& Entry) {
  if (const auto* product = dynamic_cast<const TTurbineProductInformation*>(&Entry)) {
    for (const auto& mode : product->ModeInformationList()) {
      const auto& values = mode.LwHubHeight().Values();
      FLwHubHeight.emplace_back(values.begin(), values.end());
    }
    return;
  }
  const auto* measurement = dynamic_cast<const TTurbineMeasurementInformation*>(&Entry);
  // An entry of neither kind leaves both members empty, and Restore then only recalculates it.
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
  for (const auto point : measurement->MeasurementList()) {
    const TStridedSpan<const double> corrected = point.CorrectedLw();
    kept->CorrectedLw.insert(kept->CorrectedLw.end(), corrected.begin(), corrected.end());
  }
  FMeasurement = std::move(kept);
}

void TEntryResults::Restore(TTurbineInfo& Entry) const {
  // Recalculation comes first because it may overwrite the results; run last, it could undo the
  // copying below.
  EvaluateEntry(Entry);
  if (auto* product = dynamic_cast<TTurbineProductInformation*>(&Entry)) {
    TModeInformationList& modes = product->ModeInformationList();
    // Stops at the shorter of the two lists: with 3 kept modes and 2 in the entry, modes 0 and 1
    // are restored and the third row is ignored.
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
  // The kept bands go back point by point while both have points.
  const std::vector<double>& kept = FMeasurement->CorrectedLw;
  // Runs through the flat list across all points. With 16 kept values and three points of 8 bands,
  // two points are filled; at the third, 16 + 8 exceeds 16 and the loop ends, leaving that point
  // as recalculated.
  size_t next = 0;
  for (const auto point : measurement->MeasurementList()) {
    const TStridedSpan<double> corrected = point.CorrectedLw();
    if (next + corrected.size() > kept.size()) break;
    for (size_t b = 0; b < corrected.size(); ++b) corrected[b] = kept[next++];
  }
}
