// The immission check of 100 turbines and 1,000 receivers (100,000 paths,
// 9 octave bands, 25 wind speeds) beside a baseline that does the same
// arithmetic in plain loops over plain arrays: per path the distances, Adiv,
// Aatm, the ground terms of the general method, Cmet and the transmission of
// each band; per speed the multiply-add over the bands and the logarithm of
// the contribution; per receiver the logarithm of the sum. The baseline
// guards e^x against underflow as the evaluation does, and a levels-only
// pair (no contributions kept) gives the floor of the plain table's path.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_goal.h"
#include "catalogue/calc/decibel.h"
#include "catalogue/calc/immission_evaluation.h"

namespace {

constexpr int kTurbines = 100;
constexpr int kReceivers = 1000;
constexpr int kBands = kPropagationBandCount;
constexpr int kSpeeds = kWindSpeedCount;
constexpr double kHub = 120.0;  // m

TImmissionLayout MakeLayout() {
  TImmissionLayout Layout;
  TImmissionConditions C;
  C.C0 = 2.0;  // so that Cmet is computed, not skipped
  Layout.SetConditions(C);
  for (int T = 0; T < kTurbines; ++T)
    Layout.InsertTurbine(
        T, TLayoutTurbine{
               u"T", 400.0 * (T % 10), 500.0 * (T / 10), 3.0 * (T % 7), {u"E", u"V"}, 1, kHub, false, std::nullopt});
  // A ring of receivers around the farm, from the foot of a turbine out to 8 km.
  for (int R = 0; R < kReceivers; ++R) {
    const double Angle = 0.0061 * R * 6.2831853;
    const double Radius = 8.0 * R;
    Layout.InsertReceiver(R, TLayoutReceiver{u"R",
                                             1800 + Radius * std::cos(Angle),
                                             2250 + Radius * std::sin(Angle),
                                             4.0,
                                             1.0 * (R % 5),
                                             40.0,
                                             {}});
  }
  return Layout;
}

std::vector<TTurbineSoundPower> MakeSources() {
  std::vector<TTurbineSoundPower> Sources(kTurbines);
  const double Spectrum[kBands] = {-10.4, -17.0, -11.4, -7.8, -6.5, -6.2, -8.8, -12.4, -24.4};
  for (int T = 0; T < kTurbines; ++T) {
    TTurbineSoundPower& S = Sources[T];
    S.HubHeight = kHub;
    for (int V = 1; V <= kSpeeds; ++V) {
      S.Lw[V] = 90.0 + 0.6 * V + 0.01 * T;
      for (int B = 0; B < kBands; ++B) S.BandLw[V - 1][B] = S.Lw[V] + Spectrum[B];
    }
  }
  return Sources;
}

const TImmissionLayout& Layout() {
  static const TImmissionLayout Instance = MakeLayout();
  return Instance;
}

const std::vector<TTurbineSoundPower>& Sources() {
  static const std::vector<TTurbineSoundPower> Instance = MakeSources();
  return Instance;
}

void BM_EvaluateImmission(benchmark::State& State) {
  for (auto _ : State) {
    TImmissionResult Result = EvaluateImmission(Layout(), Sources());
    benchmark::DoNotOptimize(Result.Level(0, 10));
  }
}
BENCHMARK(BM_EvaluateImmission)->Unit(benchmark::kMillisecond);

// e^X with the evaluation's guard: 0 below -745, where the result is below
// the smallest double and the library takes its slow underflow path (the
// height terms of a hub at 120 m reach e^-1296). Without it the baseline
// would pay a cost the evaluation does not.
inline double GuardedExp(double X) {
  return X < -745.0 ? 0.0 : std::exp(X);
}

// The ground term of a region in band B written out inline.
inline double Region(int B, double G, double H, double Dp) {
  const double Developed = 1.0 - GuardedExp(-Dp / 50.0);
  switch (B) {
    case 0:
    case 1:
      return -1.5;
    case 2:
      return -1.5 + G * (1.5 + 3.0 * GuardedExp(-0.12 * (H - 5.0) * (H - 5.0)) * Developed +
                         5.7 * GuardedExp(-0.09 * H * H) * (1.0 - GuardedExp(-2.8e-6 * Dp * Dp)));
    case 3:
      return -1.5 + G * (1.5 + 8.6 * GuardedExp(-0.09 * H * H) * Developed);
    case 4:
      return -1.5 + G * (1.5 + 14.0 * GuardedExp(-0.46 * H * H) * Developed);
    case 5:
      return -1.5 + G * (1.5 + 5.0 * GuardedExp(-0.9 * H * H) * Developed);
    default:
      return -1.5 * (1.0 - G);
  }
}

// The plain loops; with KeepContributions false only the levels per
// receiver are written (the floor of an evaluation that drops them).
template <bool KeepContributions>
void PlainLoops(benchmark::State& State) {
  const TImmissionLayout& L = Layout();
  const TImmissionConditions& C = L.Conditions();
  // Heights are read at run time, as the evaluation reads them, so that the
  // compiler cannot fold the height terms of the ground effect.
  std::vector<double> Tx(kTurbines), Ty(kTurbines), Tz(kTurbines), Th(kTurbines);
  for (int T = 0; T < kTurbines; ++T) {
    Tx[T] = L.Turbine(T).X;
    Ty[T] = L.Turbine(T).Y;
    Th[T] = Sources()[T].HubHeight;
    Tz[T] = L.Turbine(T).Elevation.value_or(0.0) + Th[T];
  }
  std::vector<double> Rx(kReceivers), Ry(kReceivers), Rz(kReceivers), Rh(kReceivers);
  for (int R = 0; R < kReceivers; ++R) {
    Rx[R] = L.Receiver(R).X;
    Ry[R] = L.Receiver(R).Y;
    Rh[R] = L.Receiver(R).Height;
    Rz[R] = L.Receiver(R).Elevation.value_or(0.0) + Rh[R];
  }
  const TBandLevels Alpha = BandAbsorption(C.Air);
  std::vector<double> Energy(static_cast<size_t>(kTurbines) * kSpeeds * kBands);
  for (int T = 0; T < kTurbines; ++T)
    for (int V = 0; V < kSpeeds; ++V)
      for (int B = 0; B < kBands; ++B)
        Energy[(T * kSpeeds + V) * kBands + B] =
            std::exp(Sources()[T].BandLw[V][B] * kEnergyFactor);
  std::vector<double> Levels(static_cast<size_t>(kReceivers) * kSpeeds);
  std::vector<double> Contributions(
      KeepContributions ? static_cast<size_t>(kReceivers) * kTurbines * kSpeeds : 1);

  for (auto _ : State) {
    for (int R = 0; R < kReceivers; ++R) {
      double Total[kSpeeds] = {};
      for (int T = 0; T < kTurbines; ++T) {
        const double Dx = Rx[R] - Tx[T];
        const double Dy = Ry[R] - Ty[T];
        const double Dz = Tz[T] - Rz[R];
        const double Dp = std::sqrt(Dx * Dx + Dy * Dy);
        const double D = std::max(std::sqrt(Dp * Dp + Dz * Dz), 1.0);
        const double Hs = Th[T];
        const double Hr = Rh[R];
        const double Q = Dp <= 30.0 * (Hs + Hr) ? 0.0 : 1.0 - 30.0 * (Hs + Hr) / Dp;
        const double Cmet = Dp > 10.0 * (Hs + Hr) ? C.C0 * (1.0 - 10.0 * (Hs + Hr) / Dp) : 0.0;
        const double Adiv = 20.0 * std::log10(D) + 11.0;
        double Transmission[kBands];
        for (int B = 0; B < kBands; ++B) {
          const double Am = B <= 1 ? -3.0 * Q : -3.0 * Q * (1.0 - C.Ground.Middle);
          const double A = Adiv + Alpha[B] * D / 1000.0 + Region(B, C.Ground.Source, Hs, Dp) + Am +
                           Region(B, C.Ground.Receiver, Hr, Dp);
          Transmission[B] = std::exp(-(A + Cmet) * kEnergyFactor);
        }
        const double* E = &Energy[static_cast<size_t>(T) * kSpeeds * kBands];
        double* Out = KeepContributions
                          ? &Contributions[(static_cast<size_t>(R) * kTurbines + T) * kSpeeds]
                          : nullptr;
        for (int V = 0; V < kSpeeds; ++V) {
          double Sum = 0.0;
          for (int B = 0; B < kBands; ++B) Sum += E[V * kBands + B] * Transmission[B];
          Total[V] += Sum;
          if constexpr (KeepContributions)
            Out[V] = Sum > 0.0 ? std::log(Sum) / kEnergyFactor : kNoValue;
        }
      }
      for (int V = 0; V < kSpeeds; ++V)
        Levels[static_cast<size_t>(R) * kSpeeds + V] =
            Total[V] > 0.0 ? std::log(Total[V]) / kEnergyFactor : kNoValue;
    }
    benchmark::DoNotOptimize(Levels.data());
    benchmark::DoNotOptimize(Contributions.data());
    benchmark::ClobberMemory();
  }
}
void BM_PlainLoopsBaseline(benchmark::State& State) {
  PlainLoops<true>(State);
}
BENCHMARK(BM_PlainLoopsBaseline)->Unit(benchmark::kMillisecond);

void BM_EvaluateImmissionLevelsOnly(benchmark::State& State) {
  for (auto _ : State) {
    TImmissionResult Result = EvaluateImmission(Layout(), Sources(), TContributions::cnDrop);
    benchmark::DoNotOptimize(Result.Level(0, 10));
  }
}
BENCHMARK(BM_EvaluateImmissionLevelsOnly)->Unit(benchmark::kMillisecond);

void BM_PlainLoopsLevelsOnlyFloor(benchmark::State& State) {
  PlainLoops<false>(State);
}
BENCHMARK(BM_PlainLoopsLevelsOnlyFloor)->Unit(benchmark::kMillisecond);

// The plain table of predict for 1,000 turbines and 10,000 receivers: the
// heap the result holds (levels and limits, no contributions) beside the
// floor of 25 levels and 25 limits per receiver.
std::optional<double> GPredictHeapRatio;
std::string GPredictHeapDetail;

void BM_PredictPlainTableHeap(benchmark::State& State) {
  constexpr int kBigTurbines = 1000;
  constexpr int kBigReceivers = 10000;
  TImmissionLayout Big;
  Big.SetConditions(Layout().Conditions());
  for (int T = 0; T < kBigTurbines; ++T)
    Big.InsertTurbine(T, TLayoutTurbine{u"T", 400.0 * (T % 40), 500.0 * (T / 40), 0.0,
                                        {u"E", u"V"}, 1, kHub, false, std::nullopt});
  for (int R = 0; R < kBigReceivers; ++R)
    Big.InsertReceiver(R, TLayoutReceiver{u"R", -3000.0 + 2.0 * R, -2000.0, 4.0, 0.0, 40.0, {}});
  std::vector<TTurbineSoundPower> BigSources(kBigTurbines, Sources().front());
  for (auto _ : State) {
    const size_t Before = mallinfo2().uordblks;
    TImmissionResult Result = EvaluateImmission(Big, BigSources, TContributions::cnDrop);
    const size_t Held = mallinfo2().uordblks - Before;
    benchmark::DoNotOptimize(Result.Level(0, 10));
    const double Floor = static_cast<double>(kBigReceivers) * kSpeeds *
                         (sizeof(double) + sizeof(std::optional<double>));
    GPredictHeapRatio = static_cast<double>(Held) / Floor;
    char Detail[160];
    std::snprintf(Detail, sizeof Detail,
                  "%.1f MiB held vs %.1f MiB of levels and limits (all contributions: %.0f MiB)",
                  Held / 1048576.0, Floor / 1048576.0,
                  static_cast<double>(kBigReceivers) * kBigTurbines * kSpeeds * sizeof(double) /
                      1048576.0);
    GPredictHeapDetail = Detail;
  }
}
BENCHMARK(BM_PredictPlainTableHeap)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TTimingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // 100 turbines x 1,000 receivers x 9 bands x 25 speeds on one core.
  if (const auto seconds = reporter.Seconds("BM_EvaluateImmission")) {
    char detail[120];
    std::snprintf(detail, sizeof detail, "%.1f ms for 100,000 paths", *seconds * 1e3);
    ReportGoal("immission: 100 turbines x 1,000 receivers, s", *seconds, 0.5, detail);
  }
  // Both baselines take the evaluation's guard of e^x against underflow; the
  // levels-only loop leaves out the contributions (their logarithms and
  // their 20 MB of stores).
  reporter.ReportRatio("immission: evaluation / plain loops (same exp guard)",
                       "BM_EvaluateImmission", "BM_PlainLoopsBaseline", 1.5);
  if (GPredictHeapRatio)
    ReportGoal("predict 1,000 x 10,000 plain table: heap / levels and limits", *GPredictHeapRatio,
               1.5, GPredictHeapDetail);
  reporter.ReportRatio("immission: levels only / plain levels-only loop",
                       "BM_EvaluateImmissionLevelsOnly", "BM_PlainLoopsLevelsOnlyFloor", 1.5);
  return 0;
}
