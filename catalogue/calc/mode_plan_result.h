#pragma once

#include <array>
#include <optional>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/mode_plan.h"
#include "catalogue/calc/mode_plan_problem.h"
#include "catalogue/model/turbine_database.h"

// The outcome of planning the modes of a layout, per wind speed, and how a
// stored plan is read back for the immission evaluation.

enum class TSpeedPlanStatus {
  psNothingToPlan,  // no turbine has a choice at the speed: counts as planned
  psOptimal,        // the best plan, proven
  psWithinGap,      // the solver's time ran out: at most Gap below the best
  psInfeasible,     // even the quietest choice breaks a limit: no plan
};

struct TSpeedPlan {
  int Speed = kMinWindSpeed;  // m/s
  TSpeedPlanStatus Status = TSpeedPlanStatus::psNothingToPlan;
  double Gap = 0.0;                    // relative (0.01 = 1 %) for psWithinGap
  TSelection Selection;                // per choice turbine of the speed; empty when infeasible
  double Power = 0.0;                  // kW of the plan (0 when infeasible)
  double Unconstrained = 0.0;          // kW with every turbine in its most productive mode
  double Greedy = 0.0;                 // kW of the greedy plan (0 when infeasible)
  std::vector<TLimitExcess> Excesses;  // for psInfeasible
  bool Planned() const { return Status != TSpeedPlanStatus::psInfeasible; }
};

struct TModePlanResult {
  std::array<TSpeedPlan, kWindSpeedCount> Speeds;  // element v - 1 for speed v
  double Delta = kModePlanDelta;                   // dB below each limit the plan was made with
  bool AllPlanned() const;
  const TSpeedPlan& AtSpeed(int WindSpeed) const {
    return Speeds[static_cast<size_t>(WindSpeed - kMinWindSpeed)];
  }
};

// The status and powers of a speed with Selection as its plan.
TSpeedPlan PlanOfSelection(const TSpeedProblem& Problem, TSelection Selection,
                           TSpeedPlanStatus Status, double Gap = 0.0);
// The speed without a plan: its unavoidable excesses.
TSpeedPlan InfeasiblePlan(const TSpeedProblem& Problem);

// The plan of each layout turbine to store with it: a plan for every turbine
// with a choice, none for the others.
std::vector<std::optional<TTurbineModePlan>> TurbineModePlans(const TModePlanProblem& Problem,
                                                              const TModePlanResult& Result);

// Whether Plan still holds for Turbine: made for the layout's speed reference
// from the entry's data as the catalogue holds it now.
bool ModePlanCurrent(const TTurbineModePlan& Plan, const TLayoutTurbine& Turbine,
                     const TTurbineInfo& Entry, const TImmissionConditions& Conditions);

// The sound power of every turbine with its plan where it has a current one
// (per speed the planned mode, nothing where off, the turbine's own mode
// where unplanned), as LayoutSoundPowers gives them otherwise. Stale, when
// given, receives the rows whose stored plan no longer holds.
std::vector<TTurbineSoundPower> PlannedSoundPowers(const TImmissionLayout& Layout,
                                                   const TTurbineDatabase& Catalogue,
                                                   std::vector<int>* Stale = nullptr);
