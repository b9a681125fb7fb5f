// The mode plan of seeded random farms (tests/support/random_farm.h: limits
// from 2 dB below to 6 dB above each receiver's unconstrained level), each
// beside the greedy plan of the same problem in the same run:
// - 30 turbines x 4 modes x 200 receivers, every speed proven optimal;
// - 50 x 4 x 500, every speed proven optimal (a goal of two minutes);
// - 100 x 4 x 1,000 x 25 speeds under a time limit: the gap reached and the
//   annual energy against greedy's (the limit is 10 s here instead of the
//   60 s of the command's default, so that `make bench` stays short);
// - 50 farms of 12 x 4 x 40: on how many the plan's annual energy is below
//   greedy's (none may be), and the mean and largest gain.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/bench_goal.h"
#include "catalogue/calc/annual_energy.h"
#include "catalogue/optimise/mode_plan_solver.h"
#include "tests/support/random_farm.h"

namespace {

constexpr double kWeibullA = 7.0;  // m/s
constexpr double kWeibullK = 2.0;
constexpr double kLargeFarmSeconds = 10.0;

struct TPlanFigures {
  int Proven = 0;
  int Planned = 0;
  double LargestGap = 0.0;
  double PlanEnergy = 0.0;    // MWh a year
  double GreedyEnergy = 0.0;  // MWh a year
};

TPlanFigures Figures(const TModePlanResult& Result) {
  TPlanFigures F;
  TSpeedPower Plan{}, Greedy{};
  for (const TSpeedPlan& Speed : Result.Speeds) {
    F.Proven += Speed.Status == TSpeedPlanStatus::psOptimal;
    F.Planned += Speed.Planned() && Speed.Status != TSpeedPlanStatus::psNothingToPlan;
    F.LargestGap = std::max(F.LargestGap, Speed.Gap);
    Plan[static_cast<size_t>(Speed.Speed - 1)] = Speed.Power;
    Greedy[static_cast<size_t>(Speed.Speed - 1)] = Speed.Greedy;
  }
  const TSpeedHours Hours = WeibullHours(kWeibullA, kWeibullK);
  F.PlanEnergy = AnnualEnergy(Plan, Hours);
  F.GreedyEnergy = AnnualEnergy(Greedy, Hours);
  return F;
}

TModePlanProblem Problem(uint64_t Seed, int Turbines, int Receivers) {
  TRandomFarmShape Shape;
  Shape.Turbines = Turbines;
  Shape.Modes = 4;
  Shape.Receivers = Receivers;
  const auto Farm = MakeRandomFarm(Seed, Shape);
  return BuildModePlanProblem(Farm->Layout, Farm->Catalogue, {});
}

TPlanFigures GFigures30;
TPlanFigures GFigures50;
TPlanFigures GFigures100;
constexpr double kMediumFarmSeconds = 300.0;

void BM_Solve30x4x200(benchmark::State& State) {
  const TModePlanProblem P = Problem(30, 30, 200);
  for (auto _ : State) {
    TModePlanResult R = SolveModePlan(P, {});  // not const: DoNotOptimize(const&) is deprecated
    GFigures30 = Figures(R);
    benchmark::DoNotOptimize(R);
  }
}
BENCHMARK(BM_Solve30x4x200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Greedy30x4x200(benchmark::State& State) {
  const TModePlanProblem P = Problem(30, 30, 200);
  for (auto _ : State)
    for (const TSpeedProblem& S : P.Speeds) benchmark::DoNotOptimize(GreedySelection(S));
}
BENCHMARK(BM_Greedy30x4x200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Solve50x4x500(benchmark::State& State) {
  const TModePlanProblem P = Problem(50, 50, 500);
  TModePlanSolverSettings Solver;
  Solver.TimeLimit = kMediumFarmSeconds;
  for (auto _ : State) {
    TModePlanResult R = SolveModePlan(P, Solver);
    GFigures50 = Figures(R);
    benchmark::DoNotOptimize(R);
  }
}
BENCHMARK(BM_Solve50x4x500)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Solve100x4x1000(benchmark::State& State) {
  const TModePlanProblem P = Problem(100, 100, 1000);
  TModePlanSolverSettings Solver;
  Solver.TimeLimit = kLargeFarmSeconds;
  for (auto _ : State) {
    TModePlanResult R = SolveModePlan(P, Solver);
    GFigures100 = Figures(R);
    benchmark::DoNotOptimize(R);
  }
}
BENCHMARK(BM_Solve100x4x1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_Greedy100x4x1000(benchmark::State& State) {
  const TModePlanProblem P = Problem(100, 100, 1000);
  for (auto _ : State)
    for (const TSpeedProblem& S : P.Speeds) benchmark::DoNotOptimize(GreedySelection(S));
}
BENCHMARK(BM_Greedy100x4x1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 50 farms, the plan against greedy's.
int GBelowGreedy = -1;
double GMeanGain = 0.0, GLargestGain = 0.0;

void BM_FiftyFarms(benchmark::State& State) {
  for (auto _ : State) {
    int Below = 0;
    double Sum = 0.0, Largest = 0.0;
    for (uint64_t Seed = 1000; Seed < 1050; ++Seed) {
      TModePlanSolverSettings Solver;
      Solver.TimeLimit = 5.0;
      const TPlanFigures F = Figures(SolveModePlan(Problem(Seed, 12, 40), Solver));
      const double Gain = F.GreedyEnergy > 0.0 ? F.PlanEnergy / F.GreedyEnergy - 1.0 : 0.0;
      Below += F.PlanEnergy < F.GreedyEnergy * (1.0 - 1e-12);
      Sum += Gain;
      Largest = std::max(Largest, Gain);
    }
    GBelowGreedy = Below;
    GMeanGain = Sum / 50.0;
    GLargestGain = Largest;
  }
}
BENCHMARK(BM_FiftyFarms)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  TTimingReporter reporter(TTimingReporter::TClock::Real);
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  char detail[300];
  if (const auto solve = reporter.Seconds("BM_Solve30x4x200")) {
    const auto greedy = reporter.Seconds("BM_Greedy30x4x200");
    std::snprintf(detail, sizeof detail,
                  "%d of %d planned speeds proven optimal; greedy %.3g ms; plan %.1f MWh/a, "
                  "greedy %.1f MWh/a",
                  GFigures30.Proven, GFigures30.Planned, greedy ? *greedy * 1e3 : -1.0,
                  GFigures30.PlanEnergy, GFigures30.GreedyEnergy);
    // Every speed proven: the seconds count; one not proven misses the goal.
    ReportGoal("mode plan 30x4x200, 25 speeds proven (s)",
               GFigures30.Proven == GFigures30.Planned ? *solve : 1e300, 1.0, detail);
  }
  if (const auto solve = reporter.Seconds("BM_Solve50x4x500")) {
    std::snprintf(detail, sizeof detail, "%d of %d planned speeds proven optimal (limit %.0f s)",
                  GFigures50.Proven, GFigures50.Planned, kMediumFarmSeconds);
    ReportGoal("mode plan 50x4x500, 25 speeds proven (s)",
               GFigures50.Proven == GFigures50.Planned ? *solve : 1e300, 120.0, detail);
  }
  if (reporter.Seconds("BM_Solve100x4x1000")) {
    const auto greedy = reporter.Seconds("BM_Greedy100x4x1000");
    std::snprintf(detail, sizeof detail,
                  "limit %.0f s (60 s by default); %d of %d speeds proven; plan %.1f MWh/a, "
                  "greedy %.1f MWh/a (%.3g ms)",
                  kLargeFarmSeconds, GFigures100.Proven, GFigures100.Planned,
                  GFigures100.PlanEnergy, GFigures100.GreedyEnergy, greedy ? *greedy * 1e3 : -1.0);
    ReportGoal("mode plan 100x4x1000, largest gap (%)", 100.0 * GFigures100.LargestGap, 1.0,
               detail);
    ReportGoal("mode plan 100x4x1000, greedy / plan energy",
               GFigures100.GreedyEnergy / std::max(GFigures100.PlanEnergy, 1e-300), 1.0, detail);
  }
  if (GBelowGreedy >= 0) {
    std::snprintf(detail, sizeof detail, "50 farms 12x4x40: mean gain %.3f %%, largest %.3f %%",
                  100.0 * GMeanGain, 100.0 * GLargestGain);
    ReportGoal("mode plan below greedy (farms of 50)", GBelowGreedy, 0.0, detail);
  }
  return 0;
}
