// The one-third-octave measurement report written to a PDF file, beside two
// floors of that work: an independent one, the same texts and lines at the
// same places drawn by QPdfWriter with QPainter's own calls (none of the
// project's print code draws), and the report's own pages recorded once and
// replayed onto a new PDF in each iteration. The goal is within 1.5x of the
// floor (bench/bench_goal.h). The layout alone, on the recording surface, is
// shown as well.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <variant>

#include "bench/bench_goal.h"
#include "catalogue/model/measurement.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/print/metafile_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/recorded_picture.h"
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
    TMeasurement point(kThirdOctaveBands);
    point.SetV10(4 + i);
    entry->MeasurementList().Add(point);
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

// The pages of AEntry's report recorded on a PDF printer of the
// benchmark's settings (writing to APath, which nothing is drawn into).
std::unique_ptr<TMetaFileJob> RecordedOnPdfPrinter(const TTurbineInfo& AEntry,
                                                   const std::string& APath) {
  const auto reference = CreatePdfPrinter(APath, kResolution);
  TQtPrinterDevice device(*reference);
  return RecordReport(AEntry, device);
}

// Floor: the recorded pages of the same report painted straight onto a PDF
// printer of the same settings, page after page.
void BM_FloorRecordedPagesToPdf(benchmark::State& state) {
  const auto entry = MakeEntry();
  const std::string path = TempPdf();
  const std::unique_ptr<TMetaFileJob> job = RecordedOnPdfPrinter(*entry, path);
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

// The independent floor: the same texts and lines at the same places, in
// fonts of the same names and sizes, drawn by QPdfWriter with QPainter's own
// calls into a file, page after page; none of the project's print code
// draws (only the texts and their places are taken from a recording).
void BM_FloorSameTextByQPdfWriter(benchmark::State& state) {
  const auto entry = MakeEntry();
  const std::string path = TempPdf();
  const std::unique_ptr<TMetaFileJob> job = RecordedOnPdfPrinter(*entry, path);
  for (auto _ : state) {
    QPdfWriter pdf(QString::fromStdString(path));
    pdf.setResolution(kResolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter(&pdf);
    for (int i = 0; i < job->Count(); ++i) {
      if (i > 0) pdf.newPage();
      QPoint at;
      for (const auto& op : job->GetMetaFile(i)->Operations()) {
        using TPic = TRecordedPicture;
        if (const auto* font = std::get_if<TPic::TFontOp>(&op)) {
          QFont qfont(QString::fromStdU16String(font->Font.Name));
          qfont.setPixelSize(std::max(font->Font.PixelHeight(), 1));
          qfont.setBold(font->Font.Bold());
          painter.setFont(qfont);
        } else if (const auto* text = std::get_if<TPic::TTextOp>(&op)) {
          painter.drawText(text->x, text->y, QString::fromStdU16String(text->Text));
        } else if (const auto* move = std::get_if<TPic::TMoveOp>(&op)) {
          at = QPoint(move->x, move->y);
        } else if (const auto* line = std::get_if<TPic::TLineOp>(&op)) {
          painter.drawLine(at, QPoint(line->x, line->y));
          at = QPoint(line->x, line->y);
        } else if (std::holds_alternative<TPic::TSaveOp>(op)) {
          painter.save();
        } else if (std::holds_alternative<TPic::TRestoreOp>(op)) {
          painter.restore();
        } else if (const auto* shift = std::get_if<TPic::TShiftOp>(&op)) {
          painter.translate(shift->dx, shift->dy);
        }
      }
    }
    painter.end();
  }
  std::filesystem::remove(path);
  state.counters["pages"] = job->Count();
}
BENCHMARK(BM_FloorSameTextByQPdfWriter)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  // No display is needed (nor wanted, also when tests are listed).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.SetLeavesOut("BM_FloorSameTextByQPdfWriter",
                        "the print engine's layout and measuring, the surfaces' font set-up "
                        "(the Chinese face named explicitly), clipping and pens");
  reporter.SetLeavesOut("BM_FloorRecordedPagesToPdf",
                        "the layout (pages recorded once); draws through the project's own "
                        "replay, so not independent");
  reporter.ReportRatio("measurement report PDF / the same text by QPdfWriter",
                       "BM_MeasurementReportToPdf", "BM_FloorSameTextByQPdfWriter", 1.5);
  reporter.ReportRatio("measurement report PDF / PDF of its recorded items",
                       "BM_MeasurementReportToPdf", "BM_FloorRecordedPagesToPdf", 1.5);
  return 0;
}
