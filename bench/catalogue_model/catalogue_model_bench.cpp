// Loading and saving a catalogue of 20,000 entries, each beside the baseline
// of moving the same number of bytes with one call, in the same run. The
// goals, within 4x of the baseline, are printed at the end
// (bench/bench_goal.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

namespace {

constexpr int kEntries = 20000;

// The catalogue and its file image, made once.
const std::vector<uint8_t>& FileImage() {
  static const std::vector<uint8_t> bytes = [] {
    auto db = GenerateCatalogue(kEntries);
    TMemoryStream stream;
    TBinaryStreamer streamer(&stream);
    db->SaveToStream(streamer, stream);
    streamer.WriteEndMarker();
    return stream.Bytes();
  }();
  return bytes;
}

const TTurbineDatabase& Catalogue() {
  static const std::unique_ptr<TTurbineDatabase> db = GenerateCatalogue(kEntries);
  return *db;
}

void SetBytes(benchmark::State& State) {
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(FileImage().size()));
}

// Decoding every entry from the file image in memory into a new catalogue.
void BM_LoadCatalogue(benchmark::State& State) {
  TMemoryStream stream(FileImage());
  for (auto _ : State) {
    stream.SetPosition(0);
    auto db = std::make_unique<TTurbineDatabase>();
    TBinaryStreamer streamer(&stream);
    bool ok =
        db->LoadFromStream(streamer, stream);  // not const: DoNotOptimize(const&) is deprecated
    benchmark::DoNotOptimize(ok);
    if (!ok || db->Count() != kEntries || db->Damaged()) State.SkipWithError("load failed");
    State.PauseTiming();
    db.reset();
    State.ResumeTiming();
  }
  SetBytes(State);
}

// Baseline of the load: the same bytes read with one call into a buffer
// that is already in use (a plain copy; the catalogue's own memory is reused
// from the iteration before as well).
void BM_LoadBaseline(benchmark::State& State) {
  TMemoryStream stream(FileImage());
  const size_t size = FileImage().size();
  std::vector<uint8_t> buffer(size);
  for (auto _ : State) {
    stream.SetPosition(0);
    benchmark::DoNotOptimize(stream.Read(buffer.data(), static_cast<int32_t>(size)));
    benchmark::ClobberMemory();
  }
  SetBytes(State);
}

// Encoding every entry into a memory stream used before.
void BM_SaveCatalogue(benchmark::State& State) {
  const TTurbineDatabase& db = Catalogue();
  TMemoryStream stream;
  for (auto _ : State) {
    stream.SetSize(0);  // keeps the memory
    TBinaryStreamer streamer(&stream);
    db.SaveToStream(streamer, stream);
    streamer.WriteEndMarker();
    benchmark::DoNotOptimize(stream.Memory());
  }
  SetBytes(State);
}

// Baseline of the save: the same bytes written with one call into a memory
// stream used before.
void BM_SaveBaseline(benchmark::State& State) {
  const std::vector<uint8_t>& bytes = FileImage();
  TMemoryStream stream;
  for (auto _ : State) {
    stream.SetSize(0);
    benchmark::DoNotOptimize(stream.Write(bytes.data(), static_cast<int32_t>(bytes.size())));
    benchmark::DoNotOptimize(stream.Memory());
  }
  SetBytes(State);
}

BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  std::printf("\nCatalogue of %d entries: %.1f MB\n", kEntries,
              static_cast<double>(FileImage().size()) / 1e6);
  reporter.ReportRatio("catalogue load from memory / copy", "BM_LoadCatalogue", "BM_LoadBaseline",
                       4.0);
  reporter.ReportRatio("catalogue save to memory / copy", "BM_SaveCatalogue", "BM_SaveBaseline",
                       4.0);
  return 0;
}
