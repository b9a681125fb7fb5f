// Evaluation of a one-third-octave measurement entry (200 points, 50
// background points) beside a baseline that does all the arithmetic of the
// same work in plain loops, without the entry's objects, status codes or
// checks: the energetic totals of the background points, 28 quadratic fits
// against V10, the background at each point's speed and its energetic
// subtraction from each band, the energetic total of each corrected point,
// 28 cubic fits against the hub-height speed (normal equations solved by
// Gaussian elimination), the 25 x 27 table with A-weighting and the distance
// term, its energetic row sums and the relative spectrum. The goal is within
// 1.5x of the baseline (bench/bench_goal.h).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_goal.h"
#include "catalogue/calc/a_weighting.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/calc/wind_profile.h"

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
    TMeasurement Point(kBands);
    Point.SetV10(3.0 + 8.0 * P / (kPoints - 1) + 0.05 * Noise.Next());
    for (int B = 0; B < kBands; ++B)
      Point.LwSpectrum()[static_cast<size_t>(B)] =
          52.0 - std::abs(B - 12) * 0.8 + 1.3 * Point.V10() + 1.5 * Noise.Next();
    Entry->MeasurementList().Add(Point);
  }
  for (int P = 0; P < kBackgroundPoints; ++P) {
    TBackgroundMeasurement Point(kBands);
    Point.SetV10(2.5 + 9.0 * P / (kBackgroundPoints - 1) + 0.05 * Noise.Next());
    for (int B = 0; B < kBands; ++B)
      Point.LwSpectrum()[static_cast<size_t>(B)] =
          52.0 - std::abs(B - 12) * 0.8 - 6.0 + 1.2 * Point.V10() + Noise.Next();
    Entry->BackgroundList().Add(Point);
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
BENCHMARK(BM_RecalcMeasurementLw)->Unit(benchmark::kMicrosecond)->Apply(RepeatForMedian);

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

// 10 log10 of a sum of energies, and the energy of a level, in plain form.
double Level(double Energy) {
  return 10.0 * std::log10(Energy);
}
double Energy(double Level) {
  return std::exp(Level * 0.230258509299404568);
}

double Cubic(const double* C, double U) {
  return C[0] + U * (C[1] + U * (C[2] + U * C[3]));
}

void BM_RawArithmeticBaseline(benchmark::State& State) {
  auto Entry = MakeEntry();
  const double Profile = WindProfileFactor(Entry->HubHeight(), Entry->Roughness());
  const double Weather = CorrectSpeedForWeather(1.0, Entry->Temp(), Entry->Pressure());
  const double DistanceTerm = 20.0 * std::log10(Entry->DeltaLList()[0].Distance()) + 5.0;
  // The inputs as plain arrays: V10 and band levels of every point.
  std::vector<double> V10, BV10;
  std::vector<double> Levels, BLevels;  // point-major, kBands per point
  for (const auto& Point : Entry->MeasurementList()) {
    V10.push_back(Point.V10());
    Levels.insert(Levels.end(), Point.LwSpectrum().begin(), Point.LwSpectrum().end());
  }
  for (const auto& Point : Entry->BackgroundList()) {
    BV10.push_back(Point.V10());
    BLevels.insert(BLevels.end(), Point.LwSpectrum().begin(), Point.LwSpectrum().end());
  }
  std::vector<double> BY(static_cast<size_t>((kBands + 1) * kBackgroundPoints));   // band-major
  std::vector<double> X(kPoints), Y(static_cast<size_t>((kBands + 1) * kPoints));  // band-major
  double BackgroundFit[kBands + 1][3];
  double Fit[kBands + 1][4];
  double Table[kSpeeds][kBands];
  double RowTotal[kSpeeds];
  double Spectrum[kBands];
  for (auto _ : State) {
    // The background: each band and the energetic total per point, fitted.
    for (int P = 0; P < kBackgroundPoints; ++P) {
      double Sum = 0.0;
      for (int B = 0; B < kBands; ++B) {
        const double L = BLevels[static_cast<size_t>(P * kBands + B)];
        BY[static_cast<size_t>(B * kBackgroundPoints + P)] = L;
        Sum += Energy(L);
      }
      BY[static_cast<size_t>(kBands * kBackgroundPoints + P)] = Level(Sum);
    }
    for (int B = 0; B <= kBands; ++B)
      RawFit<3>(kBackgroundPoints, BV10.data(), BY.data() + B * kBackgroundPoints,
                BackgroundFit[B]);
    // Each band of each point less the background at its speed, then the
    // energetic total of the point.
    for (int P = 0; P < kPoints; ++P) {
      const double V = V10[static_cast<size_t>(P)];
      X[static_cast<size_t>(P)] = V * Profile * Weather;
      double Sum = 0.0;
      for (int B = 0; B < kBands; ++B) {
        const double* C = BackgroundFit[B];
        const double Background = C[0] + V * (C[1] + V * C[2]);
        const double L = Levels[static_cast<size_t>(P * kBands + B)];
        const double Corrected =
            L + 10.0 * std::log10(1.0 - Energy(Background - L));  // all levels lie above it here
        Y[static_cast<size_t>(B * kPoints + P)] = Corrected;
        Sum += Energy(Corrected);
      }
      Y[static_cast<size_t>(kBands * kPoints + P)] = Level(Sum);
    }
    for (int B = 0; B <= kBands; ++B) RawFit<4>(kPoints, X.data(), Y.data() + B * kPoints, Fit[B]);
    // The table, its row totals and the relative spectrum.
    for (int V = 0; V < kSpeeds; ++V) {
      double Sum = 0.0;
      for (int B = 0; B < kBands; ++B) {
        const double L =
            Cubic(Fit[B], V + 1.0) + kThirdOctaveAWeighting[static_cast<size_t>(B)] + DistanceTerm;
        Table[V][B] = L;
        Sum += Energy(L);
      }
      RowTotal[V] = Level(Sum);
    }
    double Sum = 0.0;
    for (int B = 0; B < kBands; ++B) {
      double Average = 0.0;
      for (int V = 0; V < kSpeeds; ++V) Average += Table[V][B] - RowTotal[V];
      Spectrum[B] = Average / kSpeeds;
      Sum += Energy(Spectrum[B]);
    }
    const double Total = Level(Sum);
    for (double& L : Spectrum) L -= Total;
    benchmark::DoNotOptimize(&Table[0][0]);
    benchmark::DoNotOptimize(&Spectrum[0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RawArithmeticBaseline)->Unit(benchmark::kMicrosecond)->Apply(RepeatForMedian);

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter Reporter;
  if (!RunBenchmarks(argc, argv, Reporter)) return 1;
  Reporter.ReportRatio("measurement evaluation, 27 bands, 200 points", "BM_RecalcMeasurementLw",
                       "BM_RawArithmeticBaseline", 1.5, "us", 1e6);
  return 0;
}
