#include "catalogue/optimise/mode_plan_solver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "catalogue/optimise/glpk_speed_solver.h"

namespace {

using TClock = std::chrono::steady_clock;

// Margins below this count as kept: the check reads levels that went
// through a logarithm and back, dB.
constexpr double kMarginTolerance = 1e-9;

// The plan of one speed within the time left until Deadline.
TSpeedPlan SolveSpeed(const TSpeedProblem& Problem, TClock::time_point Deadline,
                      const std::atomic<bool>* Stop) {
  // Without a choice the speed needs no plan, unless the turbines that run
  // there break a limit by themselves.
  if (Problem.Turbines.empty() && Problem.Rows.empty())
    return PlanOfSelection(Problem, {}, TSpeedPlanStatus::psNothingToPlan);
  if (!SelectionKeepsLimits(Problem, QuietestSelection(Problem))) return InfeasiblePlan(Problem);
  const TSelection Greedy = GreedySelection(Problem);
  // Without a row to keep, every turbine runs in its most productive mode.
  if (Problem.Rows.empty() ||
      SelectionPower(Problem, Greedy) >= SelectionPower(Problem, MostProductiveSelection(Problem)))
    return PlanOfSelection(Problem, Greedy, TSpeedPlanStatus::psOptimal);

  const double Seconds = std::chrono::duration<double>(Deadline - TClock::now()).count();
  const TMipOutcome Mip =
      SolveSpeedMip(Problem, Greedy, std::max(Seconds, 0.001), std::nullopt, Stop);
  TSelection Best = Greedy;
  if (Mip.Selection && BetterSelection(Problem, *Mip.Selection, Greedy)) Best = *Mip.Selection;
  const double Power = SelectionPower(Problem, Best);
  if (Mip.Proven && Mip.Selection) {
    // Of the plans of that power, the least energy at the receivers: a
    // second solve where the first could not weigh it.
    const double Left = std::chrono::duration<double>(Deadline - TClock::now()).count();
    if (!Mip.TiesDecided && Left > 0.0) {
      const TMipOutcome Quieter = SolveSpeedMip(Problem, Best, Left, Power, Stop);
      if (Quieter.Selection && BetterSelection(Problem, *Quieter.Selection, Best))
        Best = *Quieter.Selection;
    }
    return PlanOfSelection(Problem, Best, TSpeedPlanStatus::psOptimal);
  }
  // Not proven: how far the best node's bound lies above the plan.
  const double Bound =
      Mip.Solved ? Mip.Bound : SelectionPower(Problem, MostProductiveSelection(Problem));
  const double Gap = Power > 0.0 ? std::max(Bound - Power, 0.0) / Power : 1.0;
  return PlanOfSelection(
      Problem, Best, Gap <= 0.0 ? TSpeedPlanStatus::psOptimal : TSpeedPlanStatus::psWithinGap, Gap);
}

// The layout with the plan stored at each turbine that has a choice.
TImmissionLayout LayoutWithPlan(const TImmissionLayout& Layout, const TModePlanProblem& Problem,
                                const TModePlanResult& Result) {
  TImmissionLayout Planned;
  Planned.Assign(Layout);
  const auto Plans = TurbineModePlans(Problem, Result);
  for (int I = 0; I < Planned.TurbineCount(); ++I) {
    if (!Plans[static_cast<size_t>(I)]) continue;
    TLayoutTurbine Turbine = Planned.Turbine(I);
    Turbine.ModePlan = Plans[static_cast<size_t>(I)];
    Planned.SetTurbine(I, std::move(Turbine));
  }
  return Planned;
}

// The most negative margin at a speed the plan chose for, dB; 0 when every
// margin there is kept.
double WorstPlannedMargin(const TModePlanResult& Result, const TImmissionResult& Check) {
  double Worst = 0.0;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const TSpeedPlan& Plan = Result.AtSpeed(V);
    if (Plan.Status != TSpeedPlanStatus::psOptimal && Plan.Status != TSpeedPlanStatus::psWithinGap)
      continue;
    for (int R = 0; R < Check.ReceiverCount(); ++R) {
      const auto Margin = Check.Margin(R, V);
      if (Margin && *Margin < -kMarginTolerance) Worst = std::min(Worst, *Margin);
    }
  }
  return Worst;
}

}  // namespace

TModePlanResult SolveModePlan(const TModePlanProblem& Problem,
                              const TModePlanSolverSettings& Solver) {
  TModePlanResult Result;
  Result.Delta = Problem.Settings.Delta;
  // 1. Speeds with the same choices as an earlier one take its plan.
  std::array<int, kWindSpeedCount> SameAs;
  std::vector<int> Distinct;
  for (int I = 0; I < kWindSpeedCount; ++I) {
    SameAs[static_cast<size_t>(I)] = I;
    for (const int J : Distinct) {
      if (SameChoices(Problem.Speeds[static_cast<size_t>(I)],
                      Problem.Speeds[static_cast<size_t>(J)])) {
        SameAs[static_cast<size_t>(I)] = J;
        break;
      }
    }
    if (SameAs[static_cast<size_t>(I)] == I) Distinct.push_back(I);
  }
  // 2. The distinct speeds in parallel, the hardest (most columns) first.
  std::sort(Distinct.begin(), Distinct.end(), [&](int A, int B) {
    const auto Size = [&](int I) {
      const TSpeedProblem& S = Problem.Speeds[static_cast<size_t>(I)];
      return S.Turbines.size() * S.Rows.size();
    };
    return Size(A) > Size(B);
  });
  const TClock::time_point Deadline =
      TClock::now() + std::chrono::duration_cast<TClock::duration>(
                          std::chrono::duration<double>(std::max(Solver.TimeLimit, 0.0)));
  std::atomic<size_t> Next{0};
  const auto Work = [&] {
    for (size_t K = Next++; K < Distinct.size(); K = Next++) {
      const int I = Distinct[K];
      Result.Speeds[static_cast<size_t>(I)] =
          SolveSpeed(Problem.Speeds[static_cast<size_t>(I)], Deadline, Solver.Stop);
    }
    ReleaseSolverEnvironment();
  };
  const unsigned Processors = std::max(1u, std::thread::hardware_concurrency());
  const size_t Threads = std::min<size_t>(
      Distinct.size(), Solver.Threads > 0 ? static_cast<size_t>(Solver.Threads) : Processors);
  std::vector<std::thread> Pool;
  for (size_t T = 1; T < Threads; ++T) Pool.emplace_back(Work);
  Work();
  for (std::thread& Thread : Pool) Thread.join();
  // 3. The copies.
  for (int I = 0; I < kWindSpeedCount; ++I) {
    const int J = SameAs[static_cast<size_t>(I)];
    if (J == I) continue;
    TSpeedPlan Copy = Result.Speeds[static_cast<size_t>(J)];
    Copy.Speed = Problem.Speeds[static_cast<size_t>(I)].Speed;
    for (TLimitExcess& Excess : Copy.Excesses) Excess.Speed = Copy.Speed;
    Result.Speeds[static_cast<size_t>(I)] = std::move(Copy);
  }
  return Result;
}

double CheckModePlan(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue,
                     TLayoutModePlan& Plan) {
  Plan.Planned = LayoutWithPlan(Layout, Plan.Problem, Plan.Result);
  Plan.PlannedSources = PlannedSoundPowers(Plan.Planned, Catalogue);
  Plan.Check = EvaluateImmission(Plan.Planned, Plan.PlannedSources);
  return WorstPlannedMargin(Plan.Result, Plan.Check);
}

TLayoutModePlan PlanLayoutModes(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue,
                                const TModePlanSettings& Settings,
                                const TModePlanSolverSettings& Solver) {
  TLayoutModePlan Plan;
  TModePlanSettings Tighter = Settings;
  for (;;) {
    Plan.Problem = BuildModePlanProblem(Layout, Catalogue, Tighter);
    Plan.Result = SolveModePlan(Plan.Problem, Solver);
    const double Worst = CheckModePlan(Layout, Catalogue, Plan);
    if (Worst >= 0.0 || Plan.Tightenings == kMaxPlanTightenings) break;
    Tighter.Delta += -Worst + Settings.Delta;
    ++Plan.Tightenings;
  }
  return Plan;
}
