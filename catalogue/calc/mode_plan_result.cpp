/*
 * Turns solved selections into per-speed plans, spreads those over the layout's turbines for
 * storing, and later reads stored plans back into sound powers. A selection holds only option
 * indices, so it has meaning only beside the speed problem it was made for; TurbineModePlans
 * resolves it to mode numbers. Each stored plan carries a basis fingerprint and its speed
 * reference, and PlannedSoundPowers applies a plan only while both still match.
 */
#include "catalogue/calc/mode_plan_result.h"

#include <cstdint>
#include <map>

namespace {

size_t SpeedIndex(int WindSpeed) {
  return static_cast<size_t>(WindSpeed - kMinWindSpeed);
}

}  // namespace

bool TModePlanResult::AllPlanned() const {
  for (const TSpeedPlan& Plan : Speeds)
    if (!Plan.Planned()) return false;
  return true;
}

TSpeedPlan PlanOfSelection(const TSpeedProblem& Problem, TSelection Selection,
                           TSpeedPlanStatus Status, double Gap) {
  TSpeedPlan Plan;
  Plan.Speed = Problem.Speed;
  Plan.Status = Problem.Turbines.empty() ? TSpeedPlanStatus::psNothingToPlan : Status;
  // A gap passed with any other status is dropped, also when an empty problem has replaced
  // psWithinGap by psNothingToPlan.
  Plan.Gap = Plan.Status == TSpeedPlanStatus::psWithinGap ? Gap : 0.0;
  Plan.Power = SelectionPower(Problem, Selection);
  Plan.Unconstrained = SelectionPower(Problem, MostProductiveSelection(Problem));
  Plan.Greedy = SelectionPower(Problem, GreedySelection(Problem));
  // Moved last, because the power above is still computed from Selection.
  Plan.Selection = std::move(Selection);
  return Plan;
}

TSpeedPlan InfeasiblePlan(const TSpeedProblem& Problem) {
  TSpeedPlan Plan;
  Plan.Speed = Problem.Speed;
  Plan.Status = TSpeedPlanStatus::psInfeasible;
  Plan.Unconstrained = SelectionPower(Problem, MostProductiveSelection(Problem));
  Plan.Excesses = UnavoidableExcesses(Problem);
  return Plan;
}

std::vector<std::optional<TTurbineModePlan>> TurbineModePlans(const TModePlanProblem& Problem,
                                                              const TModePlanResult& Result) {
  std::vector<std::optional<TTurbineModePlan>> Plans(Problem.Roles.size());
  for (size_t T = 0; T < Plans.size(); ++T) {
    if (Problem.Roles[T] != TPlanRole::prChoice) continue;
    Plans[T].emplace();
    Plans[T]->At10m = Problem.Reference == TWindSpeedReference::ws10m;
    Plans[T]->Basis = Problem.Basis[T];
  }
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const TSpeedProblem& Speed = Problem.AtSpeed(V);
    const TSpeedPlan& Plan = Result.AtSpeed(V);
    // An infeasible speed has an empty Selection, so indexing it below would run out of bounds.
    if (!Plan.Planned()) continue;
    for (size_t I = 0; I < Speed.Turbines.size(); ++I) {
      const TChoiceTurbine& Choice = Speed.Turbines[I];
      // Selection[I] is a position in Options, not a mode: 2 takes the third option, whatever its
      // mode number. The dereference relies on every choice turbine having the role prChoice,
      // since only those got a plan above.
      Plans[static_cast<size_t>(Choice.Turbine)]->Modes[SpeedIndex(V)] =
          Choice.Options[static_cast<size_t>(Plan.Selection[I])].Mode;
    }
  }
  return Plans;
}

bool ModePlanCurrent(const TTurbineModePlan& Plan, const TLayoutTurbine& Turbine,
                     const TTurbineInfo& Entry, const TImmissionConditions& Conditions) {
  return Plan.At10m == (Conditions.SpeedReference == TWindSpeedReference::ws10m) &&
         Plan.Basis == ModePlanBasis(Entry, Turbine.HubHeight.value_or(Entry.HubHeight()));
}

std::vector<TTurbineSoundPower> PlannedSoundPowers(const TImmissionLayout& Layout,
                                                   const TTurbineDatabase& Catalogue,
                                                   std::vector<int>* Stale) {
  // Start from the layout modes; speeds and turbines without a usable plan keep these values.
  std::vector<TTurbineSoundPower> Sources = LayoutSoundPowers(Layout, Catalogue);
  for (int I = 0; I < Layout.TurbineCount(); ++I) {
    const TLayoutTurbine& Turbine = Layout.Turbine(I);
    if (!Turbine.ModePlan) continue;
    const TTurbineInfo* Entry = FindEntry(Catalogue, Turbine.Entry);
    if (!Entry || Entry->Kind() != ekProduct ||
        !ModePlanCurrent(*Turbine.ModePlan, Turbine, *Entry, Layout.Conditions())) {
      if (Stale) Stale->push_back(I);
      continue;
    }
    TTurbineSoundPower& Source = Sources[static_cast<size_t>(I)];
    std::map<int, TTurbineSoundPower> InMode;  // the sound power of each planned mode
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
      const int Mode = Turbine.ModePlan->ModeAt(V);
      if (Mode == kPlanUnplanned) continue;
      TBandLevels& Bands = Source.BandLw[SpeedIndex(V)];
      // One bit per speed, counted from kMinWindSpeed: speed 8 is bit 7.
      const uint32_t Bit = 1u << SpeedIndex(V);
      if (Mode == kPlanOff) {
        // Shut down: it stands still by right, no level is missing.
        Source.Lw[V] = kNoValue;
        Bands.fill(kNoValue);
        Source.MissingSpeeds &= ~Bit;
        continue;
      }
      auto Found = InMode.find(Mode);
      if (Found == InMode.end()) {
        // The mode is set on a copy, leaving the layout unchanged. One evaluation covers all
        // speeds, so each mode is computed once per turbine.
        TLayoutTurbine Planned = Turbine;
        Planned.Mode = Mode;
        Found = InMode.emplace(Mode, TurbineSoundPower(*Entry, Planned, Layout.Conditions())).first;
      }
      const TTurbineSoundPower& From = Found->second;
      // A planned mode that cannot be evaluated leaves the layout mode's values at this speed.
      if (From.Status != TSoundPowerStatus::spOk) continue;
      Source.Status = TSoundPowerStatus::spOk;
      Source.Spectrum = From.Spectrum;
      Source.Lw[V] = From.Lw[V];
      Bands = From.BandLw[SpeedIndex(V)];
      // Takes only this speed's bit from the planned mode; the other speeds may run in different
      // modes and keep theirs.
      Source.MissingSpeeds = (Source.MissingSpeeds & ~Bit) | (From.MissingSpeeds & Bit);
    }
  }
  return Sources;
}
