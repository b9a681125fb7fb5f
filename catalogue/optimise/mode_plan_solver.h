#pragma once

#include <atomic>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/mode_plan_problem.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/model/turbine_database.h"

// The best mode plan of each wind speed as a mixed-integer program: one
// binary per turbine and option, exactly one option per turbine, one row per
// limit (the energies scaled by the row's capacity), the largest summed
// power. The greedy plan is handed to the solver as its first solution and
// kept when the solver finds none better, so the plan is never worse than
// greedy's. Speeds with the same choices are solved once; the others in
// parallel, each on a problem of its own.

inline constexpr double kDefaultPlanTimeLimit = 60.0;  // s, for all speeds together

struct TModePlanSolverSettings {
  double TimeLimit = kDefaultPlanTimeLimit;  // s for all speeds; the gap is reported at the end
  int Threads = 0;                           // 0: one per processor
  // Set from another thread: every speed ends as at the time limit (the
  // window's cancel). Outlives the solve.
  const std::atomic<bool>* Stop = nullptr;
};

// The plan of every speed of Problem.
TModePlanResult SolveModePlan(const TModePlanProblem& Problem,
                              const TModePlanSolverSettings& Solver);

// The plan of Layout, checked with the immission evaluation.
struct TLayoutModePlan {
  TModePlanProblem Problem;
  TModePlanResult Result;
  // Layout with the plan stored at its turbines, its sound powers with the
  // plan and their evaluation: every planned speed keeps every limit.
  TImmissionLayout Planned;
  std::vector<TTurbineSoundPower> PlannedSources;
  TImmissionResult Check;
  int Tightenings = 0;  // solves repeated with a larger margin below the limits
};

// Solves with a larger margin below the limits before a plan stands as it is.
inline constexpr int kMaxPlanTightenings = 4;

// Stores Plan.Result at the turbines of a copy of Layout and evaluates it
// (Plan.Planned, PlannedSources, Check). Returns the most negative margin at
// a speed the plan chose for, dB; 0 when every margin there is kept.
double CheckModePlan(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue,
                     TLayoutModePlan& Plan);

// Builds the problem, solves it and evaluates the layout with the plan; where
// a planned speed still shows a negative margin the problem is built again
// with a margin below the limits larger by that much and solved again.
TLayoutModePlan PlanLayoutModes(const TImmissionLayout& Layout, const TTurbineDatabase& Catalogue,
                                const TModePlanSettings& Settings,
                                const TModePlanSolverSettings& Solver);
