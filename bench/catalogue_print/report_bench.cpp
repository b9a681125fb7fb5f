// The one-third-octave measurement report written to a PDF file and to
// recorded pages, beside a baseline that draws the same number of text items
// straight onto a QImage with QPainter.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <variant>

#include "catalogue/model/measurement.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/print/metafile_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/qt_painter_surface.h"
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

int CountTextItems(const TMetaFileJob& AJob) {
  int count = 0;
  for (int i = 0; i < AJob.Count(); ++i) {
    for (const auto& op : AJob.GetMetaFile(i)->Operations()) {
      if (std::holds_alternative<TRecordedPicture::TTextOp>(op)) ++count;
    }
  }
  return count;
}

void BM_MeasurementReportToPdf(benchmark::State& state) {
  const auto entry = MakeEntry();
  TReportPdfOptions options;
  options.Resolution = kResolution;
  const std::string path = TempPdf();
  for (auto _ : state) WriteReportPdf(*entry, path, options);
  std::filesystem::remove(path);
}
BENCHMARK(BM_MeasurementReportToPdf)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_MeasurementReportToRecordedPages)->Unit(benchmark::kMillisecond);

// Baseline: as many drawText calls of report-like strings as the report has
// text items, in its 8 pt at 600 dpi, on an A4 image of the same pixel size.
void BM_BaselineSameTextItemsOnQImage(benchmark::State& state) {
  const auto entry = MakeEntry();
  const auto printer = CreatePdfPrinter(TempPdf(), kResolution);
  TQtPrinterDevice device(*printer);
  const int items = CountTextItems(*RecordReport(*entry, device));
  QImage image(device.PageWidth(), device.PageHeight(), QImage::Format_ARGB32_Premultiplied);
  TPrintFont font;
  font.Name = u"Arial";
  font.Size = 8;
  font.PixelsPerInch = kResolution;
  const QFont qfont = ToQFont(font);
  const QString texts[] = {QStringLiteral("WS [m/s]"), QStringLiteral("101.62"),
                           QStringLiteral("气压 [kPa]")};
  image.fill(Qt::white);  // once: the page's size is not what is measured
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setFont(qfont);
    for (int i = 0; i < items; ++i) {
      painter.drawText(QPoint(500 + (i % 5) * 800, 500 + (i / 5) * 100 % 6000), texts[i % 3]);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["text_items"] = items;
}
BENCHMARK(BM_BaselineSameTextItemsOnQImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // No display is needed (nor wanted, also when tests are listed).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
