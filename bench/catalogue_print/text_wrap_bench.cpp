// Wrapping a long name into a narrow table cell, as the comparison's table
// header does with a name of 8192 characters (the longest a catalogue file
// holds), beside its floor: eight names of 1024 characters, the same number
// of characters, wrapped into the same cell. Measured with the fonts of the
// PDF output at 600 dpi. Wrapping grows with the characters wrapped, not with
// their square: the goal is within 1.5x of the floor (bench/bench_goal.h).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "bench/bench_goal.h"
#include "catalogue/print/cell_text.h"
#include "catalogue/print/qt/qt_painter_surface.h"

namespace {

constexpr int kResolution = 600;  // dpi, as the PDF output lays out
constexpr int kCellWidth = 614;   // pixels, a column of the comparison table
constexpr std::size_t kLongName = 8192;
constexpr int kShortNames = 8;

std::u16string Name(std::size_t Length) {
  std::u16string name;
  while (name.size() < Length) name += u"N1";
  name.resize(Length);
  return name;
}

// A surface of the PDF output's resolution with the report's table font.
struct TSurface {
  TSurface() : Image(16, 16, QImage::Format_RGB32) {
    Image.setDotsPerMeterX(static_cast<int>(kResolution / 0.0254));
    Image.setDotsPerMeterY(static_cast<int>(kResolution / 0.0254));
    Surface.AssignFont(TPrintFont{u"Arial", 10.0});
  }
  QImage Image;
  QPainter Painter;
  TQtPainterSurface Surface{Image, Painter};
};

void BM_WrapOneLongName(benchmark::State& state) {
  TSurface s;
  const std::u16string name = Name(kLongName);
  for (auto _ : state) benchmark::DoNotOptimize(WrapWords(s.Surface, name, kCellWidth));
}
BENCHMARK(BM_WrapOneLongName)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

void BM_FloorWrapShortNames(benchmark::State& state) {
  TSurface s;
  const std::u16string name = Name(kLongName / kShortNames);
  for (auto _ : state)
    for (int i = 0; i < kShortNames; ++i)
      benchmark::DoNotOptimize(WrapWords(s.Surface, name, kCellWidth));
}
BENCHMARK(BM_FloorWrapShortNames)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.ReportRatio("wrapping an 8192-character name / 8 names of 1024", "BM_WrapOneLongName",
                       "BM_FloorWrapShortNames", 1.5);
  return 0;
}
