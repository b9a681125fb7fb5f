// velmora-cli report of 100 entries with their results charts, beside the
// same report without charts, in the same run: the charts are drawn as
// vectors on the pages, so that they cost no more than the report itself
// (goal: within 2x; bench/bench_goal.h).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "catalogue/cli/cli_commands.h"

namespace {

constexpr int kEntries = 100;

const std::string& Catalogue() {
  static const std::string file = [] {
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("velmora_report_bench_" + std::to_string(::getpid()) + ".wt"))
                                 .string();
    GenerateCatalogue(kEntries)->SaveToFile(name);
    return name;
  }();
  return file;
}

void Report(benchmark::State& State, bool Charts) {
  const std::string out = Catalogue() + (Charts ? ".chart.pdf" : ".plain.pdf");
  std::vector<std::string> args = {"report", Catalogue(), "--all", "-o", out};
  if (Charts) args.push_back("--chart");
  for (auto _ : State) {
    std::ostringstream sink, err;
    TCliStreams io{sink, err, false};
    if (RunVelmoraCli(args, io) != 0) State.SkipWithError(err.str().c_str());
  }
  State.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
  std::filesystem::remove(out);
}

void BM_ReportWithCharts(benchmark::State& State) {
  Report(State, true);
}
void BM_ReportWithoutCharts(benchmark::State& State) {
  Report(State, false);
}
BENCHMARK(BM_ReportWithoutCharts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportWithCharts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // Qt Charts draws through the graphics view
  TTimingReporter reporter(TTimingReporter::TClock::Real);
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.SetLeavesOut("BM_ReportWithoutCharts", "the 100 charts (their layout and drawing)");
  reporter.ReportRatio("report --chart / report, 100 entries", "BM_ReportWithCharts",
                       "BM_ReportWithoutCharts", 2.0);
  std::error_code ignored;
  std::filesystem::remove(Catalogue(), ignored);
  return 0;
}
