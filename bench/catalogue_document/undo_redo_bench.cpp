// Undo and redo of one field edit of a 27-band measurement entry with 200
// points, and of removing an entry from a catalogue of 20,000 entries, beside
// a baseline that copies the entry once: a command keeps only what it
// changes, so undoing and redoing it must cost less than one copy.

#include <QCoreApplication>
#include <memory>
#include <string>

#include "bench/bench_goal.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

namespace {

constexpr int kBands = 27;
constexpr int kPoints = 200;
constexpr int kLargeCatalogue = 20000;

std::unique_ptr<TTurbineMeasurementInformation> LargeMeasurement() {
  auto entry = std::make_unique<TTurbineMeasurementInformation>(kBands);
  entry->SetName(u"Messung 200");
  entry->SetHubHeight(100);
  entry->SetRoughness(0.05);
  entry->SetCutInSpeed(3);
  entry->SetCutOutSpeed(25);
  for (int p = 0; p < kPoints; ++p) {
    TMeasurement point(kBands);
    point.SetV10(3.0 + 0.04 * p);
    for (int b = 0; b < kBands; ++b)
      point.LwSpectrum()[static_cast<size_t>(b)] = 40.0 + 0.5 * b + 0.03 * p;
    entry->MeasurementList().Add(point);
  }
  return entry;
}

// A document holding Entry, selected (and so evaluated).
std::unique_ptr<TCatalogueDocument> DocumentWith(std::unique_ptr<TTurbineInfo> Entry,
                                                 int OtherEntries = 0) {
  auto document = std::make_unique<TCatalogueDocument>();
  auto catalogue = std::make_unique<TTurbineDatabase>();
  for (int i = 0; i < OtherEntries / 2; ++i)
    catalogue->Add(std::make_unique<TTurbineProductInformation>(9, 1));
  TTurbineInfo* shown = Entry.get();
  catalogue->Add(std::move(Entry));
  for (int i = OtherEntries / 2; i < OtherEntries; ++i)
    catalogue->Add(std::make_unique<TTurbineProductInformation>(9, 1));
  document->SetCatalogue(std::move(catalogue), QString());
  document->SelectEntry(shown);
  return document;
}

TEntryChange NameChange(const std::u16string& Old, const std::u16string& New) {
  return TEntryChange{[New](TTurbineInfo& E) { E.SetName(New); },
                      [Old](TTurbineInfo& E) { E.SetName(Old); }, 1, nullptr};
}

void BM_UndoRedoFieldEdit(benchmark::State& State) {
  auto document = DocumentWith(LargeMeasurement());
  TTurbineInfo& entry = *document->CurrentEntry();
  document->EditEntry(entry, QStringLiteral("名称"), 0, NameChange(entry.Name(), u"Neu"), false);
  for (auto _ : State) {
    document->Undo();
    document->Redo();
  }
  std::u16string name = entry.Name();  // not const: DoNotOptimize(const&) is deprecated
  benchmark::DoNotOptimize(name);
}
BENCHMARK(BM_UndoRedoFieldEdit)->Unit(benchmark::kMicrosecond);

void BM_CopyLargeEntry(benchmark::State& State) {
  const auto entry = LargeMeasurement();
  for (auto _ : State) {
    auto copy = entry->Clone();
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CopyLargeEntry)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoRemoveEntry(benchmark::State& State) {
  auto document =
      DocumentWith(std::make_unique<TTurbineProductInformation>(9, 3), kLargeCatalogue - 1);
  document->RemoveEntry(*document->CurrentEntry(), QStringLiteral("删除项目"));
  for (auto _ : State) {
    document->Undo();
    document->Redo();
  }
  benchmark::DoNotOptimize(document->Catalogue()->Count());
}
BENCHMARK(BM_UndoRedoRemoveEntry)->Unit(benchmark::kMicrosecond);

void BM_CopyRemovedEntry(benchmark::State& State) {
  const TTurbineProductInformation entry(9, 3);
  for (auto _ : State) {
    auto copy = entry.CloneEntry();
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_CopyRemovedEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  // An undo and a redo of one field together cost less than one copy of
  // the 200-point entry: the command holds the field, not the entry.
  reporter.ReportRatio("field undo+redo / copy of the entry", "BM_UndoRedoFieldEdit",
                       "BM_CopyLargeEntry", 1.0, "us", 1e6);
  // Removing from 20,000 entries moves the list's 20,000 pointers on each
  // step and finds the entry by identity; its figure stands beside the copy
  // of the entry removed in the table above, with no goal of its own.
  return 0;
}
