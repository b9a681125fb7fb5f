// Loading and saving a catalogue of 20,000 entries, each beside the baseline
// of moving the same number of bytes with one call, in the same run. The
// goals, within 4x of the baseline, are printed at the end
// (bench/bench_goal.h).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"
#include "lib/atomic_file.h"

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

// Frees Stream and hands the heap's free pages back to the system, with the
// clock stopped: the next iteration's new stream faults its memory in, on
// both sides of the save's ratio alike, instead of taking pages the
// iteration before (or another benchmark) left faulted in on the heap.
void DropStream(benchmark::State& State, std::unique_ptr<TMemoryStream>& Stream) {
  State.PauseTiming();
  Stream.reset();
  malloc_trim(0);
  State.ResumeTiming();
}

// Encoding every entry into a new memory stream, as a save does: the
// stream's growth and the page faults of its memory are paid.
void BM_SaveCatalogue(benchmark::State& State) {
  const TTurbineDatabase& db = Catalogue();
  for (auto _ : State) {
    auto stream = std::make_unique<TMemoryStream>();
    db.SaveToMemory(*stream, "bench.wt");
    benchmark::DoNotOptimize(stream->Memory());
    benchmark::ClobberMemory();
    if (stream->Size() != static_cast<int64_t>(FileImage().size())) State.SkipWithError("size");
    DropStream(State, stream);
  }
  SetBytes(State);
}

// Baseline of the save: the same bytes written with one call into a new
// memory stream (its one allocation and page faults paid, no growth).
void BM_SaveBaseline(benchmark::State& State) {
  const std::vector<uint8_t>& bytes = FileImage();
  for (auto _ : State) {
    auto stream = std::make_unique<TMemoryStream>();
    benchmark::DoNotOptimize(stream->Write(bytes.data(), static_cast<int32_t>(bytes.size())));
    benchmark::DoNotOptimize(stream->Memory());
    benchmark::ClobberMemory();
    DropStream(State, stream);
  }
  SetBytes(State);
}

// convert, as velmora-cli runs it: the file loaded, then saved through the
// replace routine's streaming form (one pass, a block at a time, fsync,
// rename).
void BM_ConvertStreamed(benchmark::State& State) {
  const std::string in = GeneratedCatalogueFile(kEntries);
  const std::string out = in + ".converted";
  for (auto _ : State) {
    auto db = std::make_unique<TTurbineDatabase>();
    if (!db->LoadFromFile(in)) State.SkipWithError("load failed");
    db->SaveToFile(out);
    State.PauseTiming();  // freeing the catalogue is no part of either
    db.reset();
    State.ResumeTiming();
  }
  std::filesystem::remove(out);
}

// Its floor, the parts measured one after another: the load, the bytes
// serialised into memory, and those bytes written to a file and pushed to
// the disk with fsync.
void BM_ConvertParts(benchmark::State& State) {
  const std::string in = GeneratedCatalogueFile(kEntries);
  const std::string out = in + ".parts";
  for (auto _ : State) {
    auto db = std::make_unique<TTurbineDatabase>();
    if (!db->LoadFromFile(in)) State.SkipWithError("load failed");
    auto bytes = std::make_unique<TMemoryStream>();
    db->SaveToMemory(*bytes, out);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto* p = bytes->Memory();
    for (size_t left = bytes->Bytes().size(); left > 0;) {
      const ssize_t n = ::write(fd, p, left);
      if (n <= 0) {
        State.SkipWithError("write failed");
        break;
      }
      p += n;
      left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) State.SkipWithError("fsync failed");
    ::close(fd);
    State.PauseTiming();
    db.reset();
    bytes.reset();
    State.ResumeTiming();
  }
  std::filesystem::remove(out);
}

BENCHMARK(BM_ConvertParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ConvertStreamed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadBaseline)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_SaveBaseline)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter reporter(TTimingReporter::TClock::Real);
  // The inputs are made before any benchmark runs. Made lazily, the
  // catalogue the save writes was built between the save's baseline and the
  // save, on the heap memory the load benchmarks had freed: the baseline's
  // new stream then took memory already faulted in while the save's had to
  // fault in fresh pages, a cost its baseline did not pay.
  FileImage();
  Catalogue();
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  std::printf("\nCatalogue of %d entries: %.1f MB\n", kEntries,
              static_cast<double>(FileImage().size()) / 1e6);
  reporter.SetLeavesOut("BM_LoadBaseline",
                        "the entries' own memory (allocations, page faults) and every decode "
                        "and check: one read into a buffer in use");
  reporter.SetLeavesOut("BM_SaveBaseline",
                        "the encoding and the stream's growth: one write into a new stream "
                        "(whose page faults it pays, as the save pays its own)");
  reporter.SetLeavesOut("BM_ConvertParts",
                        "the temporary file's name, the rename and the directory's fsync");
  reporter.ReportRatio("convert streamed / load + serialise + write and fsync",
                       "BM_ConvertStreamed", "BM_ConvertParts", 1.1);
  reporter.ReportRatio("catalogue load from memory / copy", "BM_LoadCatalogue", "BM_LoadBaseline",
                       4.0);
  reporter.ReportRatio("catalogue save to memory / copy", "BM_SaveCatalogue", "BM_SaveBaseline",
                       4.0);
  return 0;
}
