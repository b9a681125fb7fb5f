// Evaluation of a one-third-octave measurement entry (200 points, 50
// background points) beside a baseline that does only the raw arithmetic of
// the same fits and evaluations with plain loops: the normal equations of 28
// cubic and 28 quadratic fits, solved by Gaussian elimination, and the 675
// polynomial evaluations of the results.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/run_failed.h"
#include "catalogue/calc/measurement_evaluation.h"

namespace {

constexpr int kBands = 27;
constexpr int kPoints = 200;
constexpr int kBackgroundPoints = 50;
constexpr int kSpeeds = 25;

// Deterministic noise in -1..1.
class TNoise {
 public:
  double Next() {
    FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(FState >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
  }

 private:
  uint64_t FState = 7;
};

std::unique_ptr<TTurbineMeasurementInformation> MakeEntry() {
  TNoise Noise;
  auto Entry = std::make_unique<TTurbineMeasurementInformation>(kBands);
  Entry->SetTemp(293.0);
  Entry->SetResultType(mtLinear);
  Entry->DeltaLList()[0].SetDistance(120.0);
  for (int P = 0; P < kPoints; ++P) {
    auto Point = std::make_unique<TMeasurement>(kBands);
    Point->SetV10(3.0 + 8.0 * P / (kPoints - 1) + 0.05 * Noise.Next());
    for (int B = 0; B < kBands; ++B)
      Point->LwSpectrum()[static_cast<size_t>(B)] =
          52.0 - std::abs(B - 12) * 0.8 + 1.3 * Point->V10() + 1.5 * Noise.Next();
    Entry->MeasurementList().Add(std::move(Point));
  }
  for (int P = 0; P < kBackgroundPoints; ++P) {
    auto Point = std::make_unique<TBackgroundMeasurement>(kBands);
    Point->SetV10(2.5 + 9.0 * P / (kBackgroundPoints - 1) + 0.05 * Noise.Next());
    for (int B = 0; B < kBands; ++B)
      Point->LwSpectrum()[static_cast<size_t>(B)] =
          52.0 - std::abs(B - 12) * 0.8 - 6.0 + 1.2 * Point->V10() + Noise.Next();
    Entry->BackgroundList().Add(std::move(Point));
  }
  return Entry;
}

void BM_RecalcMeasurementLw(benchmark::State& State) {
  auto Entry = MakeEntry();
  for (auto _ : State) {
    RecalcMeasurementLw(*Entry);
    benchmark::DoNotOptimize(Entry->Lw().Values().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecalcMeasurementLw)->Unit(benchmark::kMicrosecond);

// Solves the normal equations of an Order-coefficient fit by Gaussian
// elimination without pivoting (plain loops over a constant size, which the
// compiler unrolls).
template <int Order>
void RawFit(int N, const double* X, const double* Y, double* C) {
  double M[Order][Order + 1] = {};
  for (int S = 0; S < N; ++S) {
    double Powers[Order];
    Powers[0] = 1.0;
    for (int K = 1; K < Order; ++K) Powers[K] = Powers[K - 1] * X[S];
    for (int I = 0; I < Order; ++I) {
      for (int J = 0; J < Order; ++J) M[I][J] += Powers[I] * Powers[J];
      M[I][Order] += Y[S] * Powers[I];
    }
  }
  for (int Col = 0; Col < Order; ++Col)
    for (int R = Col + 1; R < Order; ++R) {
      const double F = M[R][Col] / M[Col][Col];
      for (int K = Col; K <= Order; ++K) M[R][K] -= F * M[Col][K];
    }
  for (int R = Order - 1; R >= 0; --R) {
    double V = M[R][Order];
    for (int K = R + 1; K < Order; ++K) V -= M[R][K] * C[K];
    C[R] = V / M[R][R];
  }
}

void BM_RawArithmeticBaseline(benchmark::State& State) {
  auto Entry = MakeEntry();
  std::vector<double> X, BX;
  std::vector<std::vector<double>> Y(kBands + 1), BY(kBands + 1);
  for (const auto& Point : Entry->MeasurementList()) {
    X.push_back(Point->V10() * 1.39);
    for (int I = 0; I <= kBands; ++I)
      Y[static_cast<size_t>(I)].push_back(Point->LwSpectrum()[static_cast<size_t>(I % kBands)]);
  }
  for (const auto& Point : Entry->BackgroundList()) {
    BX.push_back(Point->V10());
    for (int I = 0; I <= kBands; ++I)
      BY[static_cast<size_t>(I)].push_back(Point->LwSpectrum()[static_cast<size_t>(I % kBands)]);
  }
  double Cubic[kBands + 1][4];
  double Quadratic[kBands + 1][3];
  double Table[kSpeeds][kBands];
  for (auto _ : State) {
    for (int I = 0; I <= kBands; ++I) {
      RawFit<3>(kBackgroundPoints, BX.data(), BY[static_cast<size_t>(I)].data(), Quadratic[I]);
      RawFit<4>(kPoints, X.data(), Y[static_cast<size_t>(I)].data(), Cubic[I]);
    }
    for (int V = 0; V < kSpeeds; ++V)
      for (int B = 0; B < kBands; ++B) {
        const double U = V + 1.0;
        Table[V][B] = Cubic[B][0] + U * (Cubic[B][1] + U * (Cubic[B][2] + U * Cubic[B][3]));
      }
    benchmark::DoNotOptimize(&Table[0][0]);
    benchmark::DoNotOptimize(&Quadratic[0][0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RawArithmeticBaseline)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the evaluation time and its ratio to the
// baseline.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& Reports) override {
    ConsoleReporter::ReportRuns(Reports);
    // One figure per benchmark: its median over repetitions, else its run.
    for (const Run& R : Reports) {
      if (RunFailed(R)) continue;
      const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
      if (R.run_type != Run::RT_Iteration && !Median) continue;
      const std::string Name = R.run_name.function_name;
      if (!Median && FMedian.count(Name)) continue;
      if (Median) FMedian.insert(Name);
      FMicroseconds[Name] = R.GetAdjustedRealTime() *
                            benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                            benchmark::GetTimeUnitMultiplier(R.time_unit);
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto Evaluation = FMicroseconds.find("BM_RecalcMeasurementLw");
    const auto Baseline = FMicroseconds.find("BM_RawArithmeticBaseline");
    if (Evaluation == FMicroseconds.end() || Baseline == FMicroseconds.end()) return;
    std::printf("evaluation: %.1f us per entry, baseline: %.1f us, ratio: %.2f\n",
                Evaluation->second, Baseline->second, Evaluation->second / Baseline->second);
  }

 private:
  std::map<std::string, double> FMicroseconds;  // per benchmark function
  std::set<std::string> FMedian;                // those with a median figure
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  return 0;
}
