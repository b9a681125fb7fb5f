// Peak heap memory of loading the 20,000-entry benchmark catalogue from its
// file, against the heap the loaded catalogue itself holds. The program
// counts every allocation (its operator new replaces the library's), so the
// figures are exact bytes, not process sizes. Beside the load, the same file
// read as one image and decoded from memory, the way that holds the file
// and the entries at once.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "lib/binary_streamer.h"
#include "lib/memory_stream.h"

namespace {

constexpr int kEntries = 20000;

std::atomic<int64_t> gLive{0};  // bytes in use on the heap
std::atomic<int64_t> gPeak{0};  // highest gLive since the last ResetPeak

void* Allocate(size_t Size) {
  void* p = std::malloc(Size == 0 ? 1 : Size);
  if (p == nullptr) throw std::bad_alloc();
  const int64_t live = gLive.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                       static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void Release(void* P) {
  if (P == nullptr) return;
  gLive.fetch_sub(static_cast<int64_t>(malloc_usable_size(P)));
  std::free(P);
}

void ResetPeak() {
  gPeak.store(gLive.load());
}

const std::string& CatalogueFile() {
  return GeneratedCatalogueFile(kEntries);
}

struct TMemoryFigures {
  double ModelBytes = 0;  // held by the loaded catalogue
  double PeakBytes = 0;   // above the start, while loading
};
TMemoryFigures gFileLoad;
TMemoryFigures gImageLoad;

template <class TLoad>
void MeasureLoad(benchmark::State& State, TMemoryFigures& Figures, TLoad Load) {
  CatalogueFile();
  for (auto _ : State) {
    const int64_t before = gLive.load();
    ResetPeak();
    auto db = std::make_unique<TTurbineDatabase>();
    if (!Load(*db) || db->Count() != kEntries) State.SkipWithError("load failed");
    Figures.ModelBytes = static_cast<double>(gLive.load() - before);
    Figures.PeakBytes = static_cast<double>(gPeak.load() - before);
  }
  State.counters["model_MB"] = Figures.ModelBytes / 1e6;
  State.counters["peak_MB"] = Figures.PeakBytes / 1e6;
  State.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(CatalogueFile())) / 1e6;
}

// The program's load: block by block through the buffered stream.
void BM_LoadFromFile(benchmark::State& State) {
  MeasureLoad(State, gFileLoad,
              [](TTurbineDatabase& Db) { return Db.LoadFromFile(CatalogueFile()); });
}
BENCHMARK(BM_LoadFromFile)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reference: the whole file image first, then the entries from memory.
void BM_LoadFromImage(benchmark::State& State) {
  MeasureLoad(State, gImageLoad, [](TTurbineDatabase& Db) {
    std::ifstream in(CatalogueFile(), std::ios::binary);
    std::vector<uint8_t> bytes(std::filesystem::file_size(CatalogueFile()));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    TMemoryStream memory(std::move(bytes));
    TBinaryStreamer streamer(&memory);
    return Db.LoadFromStream(streamer, memory);
  });
}
BENCHMARK(BM_LoadFromImage)->Iterations(1)->Unit(benchmark::kMillisecond);

// The save of the loaded catalogue to a file (convert, the window's Save):
// the heap above the catalogue's own while it is written.
double gSaveExtraBytes = -1;
double gSaveModelBytes = 0;
void BM_SaveToFile(benchmark::State& State) {
  auto db = std::make_unique<TTurbineDatabase>();
  if (!db->LoadFromFile(CatalogueFile())) State.SkipWithError("load failed");
  const std::string out = CatalogueFile() + ".saved";
  for (auto _ : State) {
    const int64_t before = gLive.load();
    ResetPeak();
    db->SaveToFile(out);
    gSaveExtraBytes = static_cast<double>(gPeak.load() - before);
  }
  gSaveModelBytes = gFileLoad.ModelBytes;
  State.counters["extra_MB"] = gSaveExtraBytes / 1e6;
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
}
BENCHMARK(BM_SaveToFile)->Iterations(1)->Unit(benchmark::kMillisecond);

void ReportMemory(const char* Name, const TMemoryFigures& Figures, double Goal) {
  if (!(Figures.ModelBytes > 0)) return;
  char detail[160];
  std::snprintf(detail, sizeof detail, "peak %.1f MB, catalogue %.1f MB", Figures.PeakBytes / 1e6,
                Figures.ModelBytes / 1e6);
  ReportGoal(Name, Figures.PeakBytes / Figures.ModelBytes, Goal, detail,
             {"the loaded catalogue's own heap", "nothing: the load's buffers count against it"});
}

}  // namespace

void* operator new(size_t Size) {
  return Allocate(Size);
}
void* operator new[](size_t Size) {
  return Allocate(Size);
}
void operator delete(void* P) noexcept {
  Release(P);
}
void operator delete[](void* P) noexcept {
  Release(P);
}
void operator delete(void* P, size_t) noexcept {
  Release(P);
}
void operator delete[](void* P, size_t) noexcept {
  Release(P);
}

int main(int argc, char** argv) {
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  ReportMemory("load: peak memory / catalogue", gFileLoad, 1.3);
  if (gFileLoad.ModelBytes > 0) {
    const double file = static_cast<double>(std::filesystem::file_size(CatalogueFile()));
    char detail[160];
    std::snprintf(detail, sizeof detail, "catalogue %.1f MB on the heap, file %.1f MB",
                  gFileLoad.ModelBytes / 1e6, file / 1e6);
    ReportGoal("model size / file size", gFileLoad.ModelBytes / file, 1.3, detail,
               {"the file's bytes", "the results the model derives (the file holds none)"});
  }
  if (gSaveExtraBytes >= 0) {
    char detail[160];
    std::snprintf(detail, sizeof detail, "heap above the catalogue (%.1f MB) while saving: %.2f MB",
                  gSaveModelBytes / 1e6, gSaveExtraBytes / 1e6);
    ReportGoal("save to file: heap above the catalogue, MiB", gSaveExtraBytes / (1 << 20), 64.0,
               detail, {"the loaded catalogue", "nothing: every byte on the heap counts"});
  }
  // The way the file was read before, for comparison; no goal of its own.
  if (gImageLoad.ModelBytes > 0)
    std::printf("whole image first: peak %.1f MB, catalogue %.1f MB, ratio %.2f\n",
                gImageLoad.PeakBytes / 1e6, gImageLoad.ModelBytes / 1e6,
                gImageLoad.PeakBytes / gImageLoad.ModelBytes);
  return 0;
}
