// Decoding Doubles and short strings through TBinaryStreamer, each beside a
// baseline that copies the same values out of the same bytes (one value per
// call, not vectorised, for the values read one by one; memcpy for arrays).
// Both loops consume every value the same way, so the ratio is the
// streamer's own cost. Doubles are read one by one from a memory stream and
// from a buffered stream (the catalogue file's path), and as one array. The
// goals are printed after the table (bench/bench_goal.h).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_goal.h"
#include "lib/binary_streamer.h"
#include "lib/buffered_stream.h"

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

void Record(benchmark::State& State, int Values) {
  State.SetItemsProcessed(State.iterations() * Values);
  State.counters["ns_per_value"] =
      benchmark::Counter(static_cast<double>(State.iterations()) * Values,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both loops store each value into an array, as a reader stores it into
// the fields of an entry. Read is a lambda that takes the streamer and the
// array (one by one or as one array).
template <class TRead>
void DecodeDoubles(benchmark::State& State, TStream& Stream, TRead Read) {
  std::vector<double> values(kDoubleCount);
  for (auto _ : State) {
    Stream.SetPosition(0);
    TBinaryStreamer reader(&Stream);
    Read(reader, values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
    if (reader.ErrorEncountered()) State.SkipWithError("decoding failed");
  }
  Record(State, kDoubleCount);
}

void OneByOne(TBinaryStreamer& Reader, std::vector<double>& Values) {
  for (double& value : Values) value = Reader.StreamDouble();
}

void BM_DoublesStreamer(benchmark::State& State) {
  TMemoryStream stream(DoubleBytes());
  DecodeDoubles(State, stream, OneByOne);
}

// The same values one by one from a buffered stream over the bytes.
void BM_DoublesBufferedStreamer(benchmark::State& State) {
  TBufferedStream stream(std::make_unique<TMemoryStream>(DoubleBytes()));
  DecodeDoubles(State, stream, OneByOne);
}

// All values with one array read, beside one memcpy of all of them.
void BM_DoubleArrayStreamer(benchmark::State& State) {
  TMemoryStream stream(DoubleBytes());
  DecodeDoubles(State, stream, [](TBinaryStreamer& Reader, std::vector<double>& Values) {
    Reader.StreamDoubles(Values);
  });
}

void BM_DoubleArrayMemcpy(benchmark::State& State) {
  const TMemoryStream stream(DoubleBytes());
  std::vector<double> values(kDoubleCount);
  for (auto _ : State) {
    std::memcpy(values.data(), stream.Memory(), values.size() * sizeof(double));
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  Record(State, kDoubleCount);
}

// The floor of reading values one by one: each value is taken by its own
// call (a bounds check, one 8-byte copy, the position moved on), as a reader
// that stores every value into its own field takes them. The loop is kept
// from being vectorised, which no one-by-one reader can be; a plain memcpy
// loop would be compared with SIMD copies of four values at a time.
struct TOneByOneReader {
  const uint8_t* Position;
  const uint8_t* End;
  bool Next(double& Value) {
    if (End - Position < static_cast<ptrdiff_t>(sizeof Value)) return false;
    std::memcpy(&Value, Position, sizeof Value);
    Position += sizeof Value;
    return true;
  }
};

[[gnu::optimize("no-tree-vectorize")]] bool CopyOneByOne(const uint8_t* Bytes, size_t Size,
                                                         std::vector<double>& Values) {
  TOneByOneReader reader{Bytes, Bytes + Size};
  bool complete = true;
  for (double& value : Values) complete &= reader.Next(value);
  return complete;
}

void BM_DoublesOneCallEach(benchmark::State& State) {
  const TMemoryStream stream(DoubleBytes());
  std::vector<double> values(kDoubleCount);
  for (auto _ : State) {
    const bool complete = CopyOneByOne(stream.Memory(), stream.Bytes().size(), values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
    if (!complete) State.SkipWithError("short");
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

BENCHMARK(BM_DoublesOneCallEach)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_DoublesStreamer)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_DoublesBufferedStreamer)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_DoubleArrayMemcpy)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_DoubleArrayStreamer)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_StringsMemcpy)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);
BENCHMARK(BM_StringsStreamer)->Unit(benchmark::kMillisecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.SetLeavesOut("BM_DoublesOneCallEach",
                        "the stream object (a bare pointer pair, no buffer refill) and the "
                        "streamer's pending error");
  reporter.SetLeavesOut("BM_DoubleArrayMemcpy", "the bounds check and the error state");
  reporter.SetLeavesOut("BM_StringsMemcpy",
                        "every check (length, element size, bounds) and the error state");
  reporter.ReportRatio("streamer: Doubles one by one, memory", "BM_DoublesStreamer",
                       "BM_DoublesOneCallEach", 3.0);
  reporter.ReportRatio("streamer: Doubles one by one, buffered", "BM_DoublesBufferedStreamer",
                       "BM_DoublesOneCallEach", 3.0);
  reporter.ReportRatio("streamer: Double array", "BM_DoubleArrayStreamer", "BM_DoubleArrayMemcpy",
                       1.5);
  reporter.ReportRatio("streamer: short strings one by one", "BM_StringsStreamer",
                       "BM_StringsMemcpy", 3.0);
  return 0;
}
