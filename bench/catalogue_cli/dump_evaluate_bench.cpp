// info and dump, with and without --evaluate, of a large catalogue, beside
// loading the same file alone (the baseline) in the same run. info shows
// what the file holds: its goal is within 2x of the load.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_database.h"

namespace {

// The benchmark catalogue of the model's benchmarks (half product entries
// with 3 modes, half one-third-octave measurement entries with 20 points, 10
// background points and 3 LAeq samples).
constexpr int kEntries = 20000;

// Counts the bytes written and drops them, so that the figure is the
// command's own work and not the terminal's.
class TCountingBuffer : public std::streambuf {
 public:
  size_t Bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize Count) override {
    Bytes += static_cast<size_t>(Count);
    return Count;
  }
  int_type overflow(int_type C) override {
    if (C != traits_type::eof()) ++Bytes;
    return C;
  }
};

// The catalogue file, written once per process.
const std::string& CatalogueFile() {
  return GeneratedCatalogueFile(kEntries);
}

void SetFileCounters(benchmark::State& State) {
  const auto bytes = static_cast<int64_t>(std::filesystem::file_size(CatalogueFile()));
  State.SetBytesProcessed(State.iterations() * bytes);
  State.counters["entries"] = kEntries;
}

// Baseline: loading the catalogue alone.
void BM_LoadCatalogue(benchmark::State& State) {
  CatalogueFile();  // written before the clock runs
  for (auto _ : State) {
    TTurbineDatabase db;
    benchmark::DoNotOptimize(db.LoadFromFile(CatalogueFile()));
  }
  SetFileCounters(State);
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

void RunCommand(benchmark::State& State, std::vector<std::string> Args) {
  CatalogueFile();
  Args.push_back(CatalogueFile());
  size_t outputBytes = 0;
  for (auto _ : State) {
    TCountingBuffer buffer;
    std::ostream out(&buffer);
    std::ostream err(&buffer);
    TCliStreams io{out, err, false};
    if (RunVelmoraCli(Args, io) != kExitOk) State.SkipWithError("command failed");
    outputBytes = buffer.Bytes;
  }
  SetFileCounters(State);
  State.counters["output_MB"] = static_cast<double>(outputBytes) / 1e6;
}

// info (load + table), info --evaluate, dump (load + JSON) and dump
// --evaluate (load + evaluation + JSON).
void BM_Info(benchmark::State& State) {
  RunCommand(State, {"info"});
}
BENCHMARK(BM_Info)->Unit(benchmark::kMillisecond);

void BM_InfoEvaluate(benchmark::State& State) {
  RunCommand(State, {"info", "--evaluate"});
}
BENCHMARK(BM_InfoEvaluate)->Unit(benchmark::kMillisecond);

void BM_Dump(benchmark::State& State) {
  RunCommand(State, {"dump"});
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);

void BM_DumpEvaluate(benchmark::State& State) {
  RunCommand(State, {"dump", "--evaluate"});
}
BENCHMARK(BM_DumpEvaluate)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.ReportRatio("velmora-cli info / load", "BM_Info", "BM_LoadCatalogue", 2.0);
  return 0;
}
