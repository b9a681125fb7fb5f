// The one-third-octave measurement report written to a PDF file, beside the
// floor of that work: the PDF writer fed the report's own items directly
// (its pages recorded once before, then painted onto a new PDF file of the
// same printer settings in each iteration). The difference is the print
// engine's layout and its drawing through the surfaces; the goal is within
// 1.5x of the floor (bench/bench_goal.h). The layout alone, on the
// recording surface, is shown as well.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <filesystem>

#include "bench/bench_goal.h"
#include "catalogue/model/measurement.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/print/metafile_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/qt_picture_replay.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_pdf.h"

namespace {

constexpr int kThirdOctaveBands = 27;
constexpr int kResolution = 600;  // dpi of the PDF layout

std::unique_ptr<TTurbineMeasurementInformation> MakeEntry() {
  auto entry = std::make_unique<TTurbineMeasurementInformation>(kThirdOctaveBands);
  entry->SetName(u"测量 北场 2026");
  entry->SetManufacturer(u"Hallwind");
  entry->Notes() = {u"第一行备注", u"second note"};
  for (int b = 0; b < kThirdOctaveBands; ++b) entry->Spectrum()[b] = -30 + b * 0.7;
  for (int v = 1; v <= 25; ++v) entry->Lw()[v] = v < 4 ? -200 : 98.125 + v * 0.5;
  for (int i = 0; i < 8; ++i) {
    auto point = std::make_unique<TMeasurement>(kThirdOctaveBands);
    point->SetV10(4 + i);
    entry->MeasurementList().Add(std::move(point));
  }
  return entry;
}

std::string TempPdf() {
  return (std::filesystem::temp_directory_path() / "catalogue_print_bench.pdf").string();
}

// The report recorded on a PDF printer that is used as reference only.
std::unique_ptr<TMetaFileJob> RecordReport(const TTurbineInfo& AEntry, TQtPrinterDevice& ADevice) {
  TPrintWTModel model;
  model.FillPrintForm(Now());
  model.SetProject(&AEntry, {}, nullptr, {});
  auto job = std::make_unique<TMetaFileJob>(ADevice);
  model.GetPrint(*job);
  model.FillJob(*job);
  job->EndJob();
  return job;
}

void BM_MeasurementReportToPdf(benchmark::State& state) {
  const auto entry = MakeEntry();
  TReportPdfOptions options;
  options.Resolution = kResolution;
  const std::string path = TempPdf();
  for (auto _ : state) WriteReportPdf(*entry, path, options);
  std::filesystem::remove(path);
}
BENCHMARK(BM_MeasurementReportToPdf)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

void BM_MeasurementReportToRecordedPages(benchmark::State& state) {
  const auto entry = MakeEntry();
  const auto printer = CreatePdfPrinter(TempPdf(), kResolution);
  TQtPrinterDevice device(*printer);
  int pages = 0;
  for (auto _ : state) {
    const auto job = RecordReport(*entry, device);
    pages = job->Count();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_MeasurementReportToRecordedPages)
    ->Unit(benchmark::kMillisecond)
    ->Apply(RepeatForMedian);

// Floor: the recorded pages of the same report painted straight onto a PDF
// printer of the same settings, page after page.
void BM_FloorRecordedPagesToPdf(benchmark::State& state) {
  const auto entry = MakeEntry();
  const std::string path = TempPdf();
  std::unique_ptr<TMetaFileJob> job;
  {
    const auto reference = CreatePdfPrinter(path, kResolution);
    TQtPrinterDevice device(*reference);
    job = RecordReport(*entry, device);
  }
  for (auto _ : state) {
    const auto printer = CreatePdfPrinter(path, kResolution);
    QPainter painter(printer.get());
    const QRectF page(0, 0, painter.device()->width(), painter.device()->height());
    for (int i = 0; i < job->Count(); ++i) {
      if (i > 0) printer->newPage();
      DrawRecordedPicture(painter, *job->GetMetaFile(i), page);
    }
    painter.end();
  }
  std::filesystem::remove(path);
  state.counters["pages"] = job->Count();
}
BENCHMARK(BM_FloorRecordedPagesToPdf)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  // No display is needed (nor wanted, also when tests are listed).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.ReportRatio("measurement report PDF / PDF of its items", "BM_MeasurementReportToPdf",
                       "BM_FloorRecordedPagesToPdf", 1.5);
  return 0;
}
