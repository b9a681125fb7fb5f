// dump --evaluate of a large catalogue, beside loading the same file alone
// (the baseline) in the same run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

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
  static const std::string file = [] {
    const std::string name = (std::filesystem::temp_directory_path() /
                              ("velmora_cli_bench_" + std::to_string(getpid()) + ".wt"))
                                 .string();
    GenerateCatalogue(kEntries)->SaveToFile(name);
    std::atexit([] { std::filesystem::remove(CatalogueFile()); });
    return name;
  }();
  return file;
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

void RunDumpCommand(benchmark::State& State, bool Evaluate) {
  CatalogueFile();
  size_t jsonBytes = 0;
  for (auto _ : State) {
    TCountingBuffer buffer;
    std::ostream out(&buffer);
    std::ostream err(&buffer);
    TCliStreams io{out, err, false};
    std::vector<std::string> args = {"dump", CatalogueFile()};
    if (Evaluate) args.insert(args.begin() + 1, "--evaluate");
    if (RunVelmoraCli(args, io) != kExitOk) State.SkipWithError("dump failed");
    jsonBytes = buffer.Bytes;
  }
  SetFileCounters(State);
  State.counters["json_MB"] = static_cast<double>(jsonBytes) / 1e6;
}

// dump alone (load + JSON), and dump --evaluate (load + evaluation + JSON).
void BM_Dump(benchmark::State& State) {
  RunDumpCommand(State, false);
}
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond);

void BM_DumpEvaluate(benchmark::State& State) {
  RunDumpCommand(State, true);
}
BENCHMARK(BM_DumpEvaluate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
