// The recovery copy of a 50,000-entry catalogue: written slice by slice
// between the turns of the event loop, the longest slice is the longest any
// input waits; beside it the copy written at once, the wait it replaces.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <vector>
#include <string>

#include "bench/bench_goal.h"
#include "bench/catalogue_model/generated_catalogue.h"
#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/document/sliced_catalogue_write.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kEntries = 50000;

const TTurbineDatabase& Catalogue() {
  static const std::unique_ptr<TTurbineDatabase> catalogue = GenerateCatalogue(kEntries);
  return *catalogue;
}

QTemporaryDir& Directory() {
  static QTemporaryDir directory;
  return directory;
}

std::vector<double> LongestSliceMs;  // of each write of the run
int Slices = 0;                      // of the last write

// The copy as the recovery writes it: slices of kSliceMs, each timed.
void BM_RecoveryCopyInSlices(benchmark::State& State) {
  const TTurbineDatabase& catalogue = Catalogue();
  const QString target = Directory().filePath(QStringLiteral("sliced.wt"));
  for (auto _ : State) {
    TSlicedCatalogueWrite write(catalogue, target);
    Slices = 0;
    double longest = 0.0;
    bool done = false;
    while (!done) {
      QElapsedTimer slice;
      slice.start();
      done = write.Step(TCatalogueRecovery::kSliceMs);
      longest = std::max(longest, slice.nsecsElapsed() / 1e6);
      ++Slices;
      // As the event loop does: a look now and then while the file is on its
      // way to the disk.
      if (!done && write.WaitingForDisk())
        std::this_thread::sleep_for(std::chrono::milliseconds(TCatalogueRecovery::kDiskPollMs));
    }
    LongestSliceMs.push_back(longest);
    State.counters["longest_slice_ms"] = longest;
  }
  State.counters["slices"] = Slices;
}
BENCHMARK(BM_RecoveryCopyInSlices)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The copy written at once (the catalogue's save): the whole of it is one
// wait of the event loop.
void BM_RecoveryCopyAtOnce(benchmark::State& State) {
  const TTurbineDatabase& catalogue = Catalogue();
  const std::string target = ToFileName(Directory().filePath(QStringLiteral("whole.wt")));
  for (auto _ : State) catalogue.SaveToFile(target);
}
BENCHMARK(BM_RecoveryCopyAtOnce)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Catalogue();  // generated before the timing
  TTimingReporter reporter(TTimingReporter::TClock::Real);
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  const std::optional<double> whole = reporter.Seconds("BM_RecoveryCopyAtOnce");
  if (LongestSliceMs.empty()) return 0;
  // The median over the runs of each run's longest slice; the fastest beside it.
  std::vector<double> longest = LongestSliceMs;
  std::sort(longest.begin(), longest.end());
  const double median = longest[longest.size() / 2];
  char detail[200];
  std::snprintf(detail, sizeof detail,
                "longest slice per run min %.1f / median %.1f ms, %d slices; the copy at once "
                "(the wait before) %.0f ms",
                longest.front(), median, Slices, whole ? *whole * 1e3 : 0.0);
  ReportGoal("recovery copy, 50k entries: longest wait of input (ms)", median, 50.0, detail);
  return 0;
}
