// The noise grid: 50 turbines over 1000 x 1000 nodes, every propagation
// band, beside a baseline that does the same arithmetic in a plain loop (the
// same attenuation functions, the same exp of each band's transmission and
// the same underflow guard inside them), without the grid's frame, records,
// evaluator or thread pool. Goals: one thread within 1.3x the baseline;
// min(4, processors) threads at a parallel efficiency of 0.8 or more by the
// wall clock; all 25 speeds within 2x one speed; the peak memory of a run of
// all 25 speeds within 1.5x its output plus 100 MiB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/bench_goal.h"
#include "catalogue/calc/decibel.h"
#include "catalogue/calc/noise_grid.h"

namespace {

constexpr int kTurbines = 50;
constexpr int kSide = 1000;        // nodes per side
constexpr double kSpacing = 5.0;   // m
constexpr double kHub = 100.0;     // m
constexpr double kHeight = 4.0;    // m
constexpr int kSpeed = 8;          // m/s

struct TFarm {
  TImmissionLayout Layout;
  std::vector<TTurbineSoundPower> Sources;
  TGridFrame Frame;
};

const TFarm& Farm() {
  static const TFarm F = [] {
    TFarm Farm;
    const double Shape[kPropagationBandCount] = {-10.0, -16.6, -11.0, -7.4, -6.1,
                                                  -5.8,  -8.4,  -12.0, -24.0};
    for (int T = 0; T < kTurbines; ++T) {
      TLayoutTurbine Turbine;
      Turbine.Name = u"T";
      Turbine.X = 400.0 + 450.0 * (T % 10) + 37.0 * (T / 10);
      Turbine.Y = 600.0 + 900.0 * (T / 10);
      Turbine.Entry = {u"A", u"1"};
      Farm.Layout.InsertTurbine(T, Turbine);
      TTurbineSoundPower S;
      S.HubHeight = kHub;
      for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
        for (size_t B = 0; B < kPropagationBandCount; ++B)
          S.BandLw[static_cast<size_t>(V - kMinWindSpeed)][B] =
              std::min(92.0 + V, 105.0) + Shape[B] + 0.01 * T;
      Farm.Sources.push_back(S);
    }
    Farm.Frame = GridFrameOfExtent(0, 0, (kSide - 1) * kSpacing, (kSide - 1) * kSpacing, kSpacing);
    return Farm;
  }();
  return F;
}

int ParallelThreads() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

TNoiseGrid Grid(int Threads, std::vector<int> Speeds) {
  const TFarm& F = Farm();
  TNoiseGridRequest Request;
  Request.Frame = F.Frame;
  Request.Height = kHeight;
  Request.Speeds = std::move(Speeds);
  Request.Threads = Threads;
  return EvaluateNoiseGrid(F.Layout, F.Sources, Request);
}

// Wall-clock seconds of the last run per thread count: the parallel
// efficiency is judged by the wall clock, the rest by the process's CPU time.
std::map<int, double> WallSeconds;

void BM_NoiseGridOneSpeed(benchmark::State& State) {
  const int Threads = static_cast<int>(State.range(0));
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    const TNoiseGrid G = Grid(Threads, {kSpeed});
    WallSeconds[Threads] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    benchmark::DoNotOptimize(G.Plane(0).data());
  }
}
BENCHMARK(BM_NoiseGridOneSpeed)->Arg(1)->Arg(ParallelThreads())->Iterations(1)
    ->Unit(benchmark::kSecond);

void BM_NoiseGridAllSpeeds(benchmark::State& State) {
  for (auto _ : State) {
    const TNoiseGrid G = Grid(1, {});
    benchmark::DoNotOptimize(G.Plane(24).data());
  }
}
BENCHMARK(BM_NoiseGridAllSpeeds)->Iterations(1)->Unit(benchmark::kSecond);

// The floor: per node and turbine the distances, the attenuation of each
// band from the same functions, exp of each band's transmission, the band
// sum against the source's energies, and one logarithm per node.
void BM_PlainLoopOneSpeed(benchmark::State& State) {
  const TFarm& F = Farm();
  const TImmissionConditions& C = F.Layout.Conditions();
  const TBandLevels Alpha = BandAbsorption(C.Air);
  std::vector<TBandLevels> Energy;
  for (const TTurbineSoundPower& S : F.Sources) {
    TBandLevels E;
    for (size_t B = 0; B < kPropagationBandCount; ++B)
      E[B] = std::exp(S.BandLw[kSpeed - 1][B] * kEnergyFactor);
    Energy.push_back(E);
  }
  std::vector<float> Out(static_cast<size_t>(kSide) * kSide);
  for (auto _ : State) {
    for (int R = 0; R < kSide; ++R) {
      const double Y = F.Frame.NodeY(R);
      for (int Col = 0; Col < kSide; ++Col) {
        const double X = F.Frame.NodeX(Col);
        double Total = 0.0;
        for (int T = 0; T < kTurbines; ++T) {
          const TLayoutTurbine& Turbine = F.Layout.Turbine(T);
          const double Dx = X - Turbine.X, Dy = Y - Turbine.Y, Dz = kHub - kHeight;
          const double Dp = std::sqrt(Dx * Dx + Dy * Dy);
          const double D = std::max(std::sqrt(Dp * Dp + Dz * Dz), 1.0);
          const double Cmet = MeteorologicalCorrection(C.C0, kHub, kHeight, Dp);
          const double Adiv = GeometricDivergence(D);
          const auto Ground = GroundAttenuation(kHub, kHeight, Dp, C.Ground);
          double E = 0.0;
          for (size_t B = 0; B < kPropagationBandCount; ++B) {
            const double A = Adiv + AtmosphericAttenuation(Alpha[B], D) + Ground[B].Total();
            E += Energy[static_cast<size_t>(T)][B] * std::exp(-(A + Cmet) * kEnergyFactor);
          }
          Total += E;
        }
        Out[static_cast<size_t>(R) * kSide + static_cast<size_t>(Col)] =
            static_cast<float>(std::log(Total) / kEnergyFactor);
      }
    }
    benchmark::DoNotOptimize(Out.data());
  }
}
BENCHMARK(BM_PlainLoopOneSpeed)->Iterations(1)->Unit(benchmark::kSecond);

// Peak resident memory (bytes) of a child that computes all 25 speeds.
double PeakBytesOfAllSpeeds() {
  const pid_t Child = ::fork();
  if (Child == 0) {
    const TNoiseGrid G = Grid(ParallelThreads(), {});
    benchmark::DoNotOptimize(G.Plane(0).data());
    ::_exit(0);
  }
  int Status = 0;
  struct rusage Usage {};
  if (::wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    return -1.0;
  return static_cast<double>(Usage.ru_maxrss) * 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter Reporter;
  Reporter.SetLeavesOut("BM_PlainLoopOneSpeed",
                        "the grid's frame and records, the evaluator's per-path breakdown record, "
                        "the turbine status checks, the thread pool and the float planes per speed");
  Reporter.SetLeavesOut("BM_NoiseGridOneSpeed/1", "24 of the 25 speeds' band sums and logarithms");
  if (!RunBenchmarks(argc, argv, Reporter)) return 1;
  Reporter.ReportRatio("noise grid 50 x 1000 x 1000, 1 thread / plain loop",
                       "BM_NoiseGridOneSpeed/1",
                       "BM_PlainLoopOneSpeed", 1.3, "s", 1.0);
  if (WallSeconds.contains(1) && WallSeconds.contains(ParallelThreads()) && ParallelThreads() > 1) {
    const double* One = &WallSeconds[1];
    const double* Many = &WallSeconds[ParallelThreads()];
    // Efficiency = one / (n x many) >= 0.8, reported as 1 / efficiency <= 1.25.
    const double Efficiency = *One / (ParallelThreads() * *Many);
    char Detail[160];
    std::snprintf(Detail, sizeof Detail, "%d threads: %.3g s, 1 thread %.3g s, efficiency %.2f",
                  ParallelThreads(), *Many, *One, Efficiency);
    ReportGoal("noise grid, 1 / parallel efficiency", 1.0 / Efficiency, 1.25, Detail);
  }
  Reporter.ReportRatio("noise grid, 25 speeds / one speed", "BM_NoiseGridAllSpeeds",
                       "BM_NoiseGridOneSpeed/1", 2.0, "s", 1.0);
  {
    const double Output = 25.0 * kSide * kSide * sizeof(float);
    const double Budget = 1.5 * Output + 100.0 * 1024 * 1024;
    const double Peak = PeakBytesOfAllSpeeds();
    char Detail[160];
    std::snprintf(Detail, sizeof Detail, "peak %.0f MiB, output %.0f MiB, budget %.0f MiB",
                  Peak / 1048576, Output / 1048576, Budget / 1048576);
    if (Peak > 0)
      ReportGoal("noise grid 25 speeds, peak memory / budget", Peak / Budget, 1.0, Detail);
    else
      ReportGoalNotMeasured("noise grid 25 speeds, peak memory / budget", 1.0);
  }
  return 0;
}
