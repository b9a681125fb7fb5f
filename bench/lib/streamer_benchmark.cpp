// Decoding Doubles and short strings from a memory stream through
// TBinaryStreamer, each beside a baseline that copies the same values out
// of the same bytes with memcpy. Both loops consume every value the same
// way, so the ratio is the streamer's own cost. A summary with the ratios
// is printed after the table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lib/binary_streamer.h"

namespace {

constexpr int kDoubleCount = 1000000;
constexpr int kStringCount = 100000;

// The encoded values, made once.
const std::vector<uint8_t>& DoubleBytes() {
  static const std::vector<uint8_t> bytes = [] {
    TMemoryStream s;
    TBinaryStreamer writer(&s);
    for (int i = 0; i < kDoubleCount; ++i) writer.SetStreamDouble(i * 0.25 - 1000.0);
    return s.Bytes();
  }();
  return bytes;
}

// Names as the catalogue holds them: four to a dozen UTF-16 code units.
const std::vector<uint8_t>& StringBytes() {
  static const std::vector<uint8_t> bytes = [] {
    TMemoryStream s;
    TBinaryStreamer writer(&s);
    for (int i = 0; i < kStringCount; ++i)
      writer.SetStreamString(u"WEA-" + std::u16string(static_cast<size_t>(i % 9), u'x'));
    return s.Bytes();
  }();
  return bytes;
}

std::map<std::string, double>& NanosPerValue() {
  static std::map<std::string, double> figures;
  return figures;
}

void Record(benchmark::State& State, int Values) {
  State.SetItemsProcessed(State.iterations() * Values);
  State.counters["ns_per_value"] =
      benchmark::Counter(static_cast<double>(State.iterations()) * Values,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both loops store each value into an array, as a reader stores it into
// the fields of an entry.
void BM_DoublesStreamer(benchmark::State& State) {
  TMemoryStream stream(DoubleBytes());
  std::vector<double> values(kDoubleCount);
  for (auto _ : State) {
    stream.SetPosition(0);
    TBinaryStreamer reader(&stream);
    for (int i = 0; i < kDoubleCount; ++i) values[static_cast<size_t>(i)] = reader.StreamDouble();
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
    if (reader.ErrorEncountered()) State.SkipWithError("decoding failed");
  }
  Record(State, kDoubleCount);
}

void BM_DoublesMemcpy(benchmark::State& State) {
  const TMemoryStream stream(DoubleBytes());
  std::vector<double> values(kDoubleCount);
  for (auto _ : State) {
    const uint8_t* p = stream.Memory();
    for (int i = 0; i < kDoubleCount; ++i) {
      double v;
      std::memcpy(&v, p + static_cast<size_t>(i) * sizeof v, sizeof v);
      values[static_cast<size_t>(i)] = v;
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  Record(State, kDoubleCount);
}

void BM_StringsStreamer(benchmark::State& State) {
  TMemoryStream stream(StringBytes());
  for (auto _ : State) {
    stream.SetPosition(0);
    TBinaryStreamer reader(&stream);
    size_t total = 0;
    for (int i = 0; i < kStringCount; ++i) total += reader.StreamString().size();
    benchmark::DoNotOptimize(total);
    if (reader.ErrorEncountered()) State.SkipWithError("decoding failed");
  }
  Record(State, kStringCount);
}

// Length and element size, then the text into a std::u16string, as the
// streamer does, without any checks.
void BM_StringsMemcpy(benchmark::State& State) {
  const TMemoryStream stream(StringBytes());
  for (auto _ : State) {
    const uint8_t* p = stream.Memory();
    size_t total = 0;
    for (int i = 0; i < kStringCount; ++i) {
      int32_t n;
      std::memcpy(&n, p, sizeof n);
      p += sizeof n;
      std::u16string text;
      if (n > 0) {
        p += sizeof(int32_t);  // element size
        text.resize(static_cast<size_t>(n));
        std::memcpy(text.data(), p, static_cast<size_t>(n) * 2);
        p += static_cast<size_t>(n) * 2;
      }
      total += text.size();
    }
    benchmark::DoNotOptimize(total);
  }
  Record(State, kStringCount);
}

BENCHMARK(BM_DoublesMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoublesStreamer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringsMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringsStreamer)->Unit(benchmark::kMillisecond);

// Collects the real time per value of every run for the summary.
class TSummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const auto& run : Runs) {
      const auto it = run.counters.find("ns_per_value");
      if (it != run.counters.end()) NanosPerValue()[run.benchmark_name()] = it->second.value * 1e9;
    }
  }
};

void PrintRatio(const char* What, const std::string& Streamer, const std::string& Baseline,
                double Goal) {
  const auto& f = NanosPerValue();
  if (!f.contains(Streamer) || !f.contains(Baseline)) return;
  const double ratio = f.at(Streamer) / f.at(Baseline);
  std::printf("%-8s streamer %7.2f ns/value, memcpy %7.2f ns/value, ratio %5.2f", What,
              f.at(Streamer), f.at(Baseline), ratio);
  if (Goal > 0) std::printf("  (goal: within %.0fx: %s)", Goal, ratio <= Goal ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TSummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nSummary\n");
  PrintRatio("Doubles", "BM_DoublesStreamer", "BM_DoublesMemcpy", 3.0);
  PrintRatio("Strings", "BM_StringsStreamer", "BM_StringsMemcpy", 0);
  return 0;
}
