#include "catalogue/optimise/mode_plan_solver.h"

#include <glpk.h>
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/calc/decibel.h"
#include "catalogue/optimise/glpk_speed_solver.h"
#include "tests/support/greedy_trap_farm.h"
#include "tests/support/random_farm.h"

namespace {

bool NearRelative(double A, double B, double Relative) {
  return std::fabs(A - B) <= Relative * std::max({1.0, std::fabs(A), std::fabs(B)});
}

struct TFarmCase {
  uint64_t Seed;
  TRandomFarmShape Shape;
  bool AllowShutdown;
};

// Seeded farms small enough to try every combination (up to 6 turbines of
// 4 modes, off included where allowed): limits from generous to hopeless.
const TFarmCase kFarmCases[] = {
    {1, {3, 2, 2, 2, 2.0, 6.0}, false},
    {2, {4, 3, 3, 2, 2.0, 6.0}, false},
    {3, {5, 4, 4, 3, 2.0, 6.0}, false},
    {4, {6, 4, 5, 3, 2.0, 6.0}, false},
    {5, {6, 4, 6, 3, 4.0, 2.0}, false},
    {6, {6, 4, 4, 2, 8.0, -2.0}, false},  // often no plan at all
    {7, {5, 4, 5, 3, 6.0, 1.0}, true},
    {8, {6, 3, 6, 3, 10.0, -4.0}, true},
    {9, {6, 4, 3, 3, 3.0, 3.0, 450.0, true}, false},  // speeds at 10 m
    {10, {4, 4, 6, 1, 5.0, 0.0, 250.0}, true},
};

TEST(ModePlanSolver, FindsThePowerOfTheExhaustiveSearchAtEverySpeed) {
  int Planned = 0, Infeasible = 0, Proven = 0;
  for (const TFarmCase& Case : kFarmCases) {
    const auto Owned = MakeRandomFarm(Case.Seed, Case.Shape);
    const TRandomFarm& Farm = *Owned;
    TModePlanSettings Settings;
    Settings.AllowShutdown = Case.AllowShutdown;
    const TModePlanProblem Problem = BuildModePlanProblem(Farm.Layout, Farm.Catalogue, Settings);
    const TModePlanResult Result = SolveModePlan(Problem, {});
    for (int V = 1; V <= 25; ++V) {
      SCOPED_TRACE(testing::Message() << "seed " << Case.Seed << ", " << V << " m/s");
      const TSpeedProblem& Speed = Problem.AtSpeed(V);
      const TSpeedPlan& Plan = Result.AtSpeed(V);
      const std::optional<TSelection> Best = ExhaustiveSelection(Speed);
      if (!Best) {
        EXPECT_EQ(Plan.Status, TSpeedPlanStatus::psInfeasible);
        EXPECT_FALSE(Plan.Excesses.empty());
        for (const TLimitExcess& Excess : Plan.Excesses)
          EXPECT_GT(Excess.Excess(), -Settings.Delta);
        ++Infeasible;
        continue;
      }
      ASSERT_TRUE(Plan.Planned());
      if (Plan.Status == TSpeedPlanStatus::psOptimal) ++Proven;
      EXPECT_NE(Plan.Status, TSpeedPlanStatus::psWithinGap);
      ASSERT_EQ(Plan.Selection.size(), Speed.Turbines.size());
      EXPECT_TRUE(SelectionKeepsLimits(Speed, Plan.Selection));
      const double Power = SelectionPower(Speed, Plan.Selection);
      EXPECT_TRUE(NearRelative(Power, SelectionPower(Speed, *Best), 1e-9))
          << Power << " against " << SelectionPower(Speed, *Best);
      EXPECT_TRUE(NearRelative(Plan.Power, Power, 1e-12));
      // Of equal power, the least energy at the receivers.
      EXPECT_TRUE(NearRelative(SelectionEnergy(Speed, Plan.Selection),
                               SelectionEnergy(Speed, *Best), 1e-9));
      EXPECT_GE(Power, Plan.Greedy);
      for (size_t I = 0; I < Speed.Turbines.size() && !Case.AllowShutdown; ++I)
        EXPECT_NE(Speed.Turbines[I].Options[static_cast<size_t>(Plan.Selection[I])].Mode, kPlanOff);
      ++Planned;
    }
  }
  // The table holds both kinds of speed, and speeds where limits bind.
  EXPECT_GT(Infeasible, 0);
  EXPECT_GT(Planned, 0);
  EXPECT_GT(Proven, 0);
}

class GreedyTrapFarm : public ::testing::Test {
 protected:
  GreedyTrapFarm() {
    AddGreedyTrapEntries(Catalogue);
    Layout.Assign(GreedyTrapLayout(Catalogue));
  }
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

TEST_F(GreedyTrapFarm, TheSolverFindsMoreThanGreedyAndThePlanKeepsEveryLimit) {
  const TLayoutModePlan Plan = PlanLayoutModes(Layout, Catalogue, {}, {});
  for (int V = 3; V <= 20; ++V) {
    const TSpeedPlan& Speed = Plan.Result.AtSpeed(V);
    EXPECT_EQ(Speed.Status, TSpeedPlanStatus::psOptimal) << V;
    EXPECT_EQ(Speed.Greedy, 5500.0) << V;
    EXPECT_EQ(Speed.Power, 5950.0) << V;
    EXPECT_EQ(Plan.Planned.Turbine(0).ModePlan->ModeAt(V), 1) << V;
    EXPECT_EQ(Plan.Planned.Turbine(1).ModePlan->ModeAt(V), 2) << V;
    const auto Margin = Plan.Check.Margin(0, V);
    ASSERT_TRUE(Margin) << V;
    EXPECT_GE(*Margin, 0.0) << V;
  }
  EXPECT_EQ(Plan.Tightenings, 0);
}

TEST_F(GreedyTrapFarm, AFixedTurbineKeepsItsModeAndTheOtherGivesWay) {
  TLayoutTurbine T1 = Layout.Turbine(0);
  T1.Fixed = true;
  Layout.SetTurbine(0, T1);
  // T2 stepping down alone is not enough for a limit 0.5 dB lower.
  TLayoutReceiver R = Layout.Receiver(0);
  const double Limit = *R.Limit;
  for (const auto& [Offset, Status] : {std::pair{0.0, TSpeedPlanStatus::psOptimal},
                                       std::pair{-0.5, TSpeedPlanStatus::psInfeasible}}) {
    R.Limit = Limit + Offset;
    Layout.SetReceiver(0, R);
    const TLayoutModePlan Plan = PlanLayoutModes(Layout, Catalogue, {}, {});
    EXPECT_FALSE(Plan.Planned.Turbine(0).ModePlan);
    EXPECT_EQ(Plan.Planned.Turbine(0).Mode, 1);
    EXPECT_EQ(Plan.Result.AtSpeed(10).Status, Status);
    if (Status == TSpeedPlanStatus::psOptimal) {
      EXPECT_EQ(Plan.Planned.Turbine(1).ModePlan->ModeAt(10), 2);
    } else {
      EXPECT_EQ(Plan.Planned.Turbine(1).ModePlan->ModeAt(10), kPlanUnplanned);
      ASSERT_EQ(Plan.Result.AtSpeed(10).Excesses.size(), 1u);
      EXPECT_GT(Plan.Result.AtSpeed(10).Excesses[0].Excess(), 0.0);
    }
  }
}

// Above 14 m/s the entries say less than at the lower speeds: either the
// levels end at 12 m/s (the evaluation holds the last one, as predict does)
// or the powers end at 14 m/s. Both turbines run and break the limit there
// in their layout modes, so those speeds always need a plan or an excess.
TEST_F(GreedyTrapFarm, SpeedsWhereTheTurbinesRunAreNeverLeftWithoutAPlanOrAnExcess) {
  enum TCut { ctLevels, ctPowers };
  const struct {
    const char* Name;
    TCut Cut;
    bool AllowShutdown;
    TSpeedPlanStatus Status;  // at 15 to 20 m/s
    double Power;             // kW planned there
  } Cases[] = {
      {"held levels are the entry's", ctLevels, false, TSpeedPlanStatus::psOptimal, 5950.0},
      {"no power: background over the limit", ctPowers, false, TSpeedPlanStatus::psInfeasible,
       0.0},
      {"no power, shutdown allowed", ctPowers, true, TSpeedPlanStatus::psOptimal, 0.0},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TTurbineDatabase Cut;
    AddGreedyTrapEntries(Cut);
    for (int E = 0; E < 2; ++E)
      for (auto& Mode : static_cast<TTurbineProductInformation&>(*Cut.GetItems(E))
                            .ModeInformationList())
        for (int V = 1; V <= 25; ++V) {
          if (Case.Cut == ctLevels && V > 12) Mode.Lw()[V] = 0.0;
          if (Case.Cut == ctPowers && V > 14) Mode.Power()[V] = kNoPower;
        }
    TModePlanSettings Settings;
    Settings.AllowShutdown = Case.AllowShutdown;
    const TLayoutModePlan Plan = PlanLayoutModes(Layout, Cut, Settings, {});
    for (int V = 15; V <= 20; ++V) {
      const TSpeedPlan& Speed = Plan.Result.AtSpeed(V);
      EXPECT_EQ(Speed.Status, Case.Status) << V;
      EXPECT_EQ(Speed.Power, Case.Power) << V;
      if (Case.Status == TSpeedPlanStatus::psInfeasible) {
        ASSERT_EQ(Speed.Excesses.size(), 1u) << V;
        EXPECT_EQ(Speed.Excesses[0].Receiver, 0);
        EXPECT_EQ(Speed.Excesses[0].Speed, V);
        EXPECT_GT(Speed.Excesses[0].Excess(), 0.0) << V;
        continue;
      }
      if (Case.AllowShutdown) {
        // Running brings no power the entry knows of, stopping less noise.
        EXPECT_EQ(Plan.Planned.Turbine(0).ModePlan->ModeAt(V), kPlanOff) << V;
        EXPECT_EQ(Plan.Planned.Turbine(1).ModePlan->ModeAt(V), kPlanOff) << V;
        EXPECT_FALSE(Plan.Check.Margin(0, V)) << V;  // nothing radiates
        continue;
      }
      // The plan keeps the limit that the layout modes break.
      const auto Margin = Plan.Check.Margin(0, V);
      ASSERT_TRUE(Margin) << V;
      EXPECT_GE(*Margin, 0.0) << V;
    }
  }
}

// 40 turbines x 4 modes x 120 receivers with tight limits: a second or so to
// prove every speed.
TModePlanProblem MediumFarmProblem() {
  TRandomFarmShape Shape;
  Shape.Turbines = 40;
  Shape.Receivers = 120;
  Shape.LimitBelow = 3.0;
  Shape.LimitAbove = 2.0;
  const auto Owned = MakeRandomFarm(77, Shape);
  return BuildModePlanProblem(Owned->Layout, Owned->Catalogue, {});
}

TEST(ModePlanSolver, UnderATimeLimitThePlanIsNeverBelowGreedyAndStatesItsGap) {
  const TModePlanProblem Problem = MediumFarmProblem();
  TModePlanSolverSettings Solver;
  Solver.TimeLimit = 0.05;
  const TModePlanResult Result = SolveModePlan(Problem, Solver);
  int Bound = 0;
  for (int V = 1; V <= 25; ++V) {
    const TSpeedPlan& Plan = Result.AtSpeed(V);
    if (!Plan.Planned() || Plan.Status == TSpeedPlanStatus::psNothingToPlan) continue;
    EXPECT_TRUE(SelectionKeepsLimits(Problem.AtSpeed(V), Plan.Selection)) << V;
    EXPECT_GE(Plan.Power, Plan.Greedy) << V;
    EXPECT_GE(Plan.Gap, 0.0) << V;
    EXPECT_LE(Plan.Power * (1.0 + Plan.Gap), Plan.Unconstrained * (1.0 + 1e-9)) << V;
    Bound += Plan.Status == TSpeedPlanStatus::psWithinGap;
  }
  RecordProperty("SpeedsWithinGap", Bound);
}

}  // namespace

namespace {

// A matrix entry twice at the same place is an error GLPK does not return
// but raises through glp_error.
void LoadDuplicateEntries(void*) {
  glp_prob* P = glp_create_prob();
  glp_add_rows(P, 1);
  glp_add_cols(P, 1);
  const int Rows[] = {0, 1, 1};
  const int Columns[] = {0, 1, 1};
  const double Values[] = {0.0, 1.0, 2.0};
  glp_load_matrix(P, 2, Rows, Columns, Values);
  glp_delete_prob(P);
}

TEST(GlpkGuard, AnErrorInsideGlpkReturnsInsteadOfEndingTheProcessAndTheNextSolveWorks) {
  glp_term_out(GLP_OFF);
  EXPECT_FALSE(RunUnderGlpkGuard(LoadDuplicateEntries, nullptr));
  const auto Owned = MakeRandomFarm(3, {5, 4, 4, 3, 2.0, 6.0});
  const TModePlanProblem Problem = BuildModePlanProblem(Owned->Layout, Owned->Catalogue, {});
  TModePlanSolverSettings OneThread;
  OneThread.Threads = 1;
  int Proven = 0;
  const TModePlanResult Result = SolveModePlan(Problem, OneThread);
  for (const TSpeedPlan& Plan : Result.Speeds) Proven += Plan.Status == TSpeedPlanStatus::psOptimal;
  EXPECT_GT(Proven, 0);
}

}  // namespace

namespace {

TEST(ModePlanSolver, AStopFlagEndsTheSearchWithPlansNotBelowGreedy) {
  const TModePlanProblem Problem = MediumFarmProblem();
  const auto Unproven = [](const TModePlanResult& Result) {
    int Count = 0;
    for (const TSpeedPlan& Plan : Result.Speeds)
      Count += Plan.Status == TSpeedPlanStatus::psWithinGap;
    return Count;
  };
  // Given time, every speed of this farm is proven; stopped from the start, some are not.
  EXPECT_EQ(Unproven(SolveModePlan(Problem, {})), 0);
  const std::atomic<bool> Stop{true};
  TModePlanSolverSettings Stopped;
  Stopped.Stop = &Stop;
  const TModePlanResult Result = SolveModePlan(Problem, Stopped);
  EXPECT_GT(Unproven(Result), 0);
  for (const TSpeedPlan& Plan : Result.Speeds) {
    if (!Plan.Planned()) continue;
    EXPECT_GE(Plan.Power, Plan.Greedy) << Plan.Speed;
    EXPECT_TRUE(SelectionKeepsLimits(Problem.AtSpeed(Plan.Speed), Plan.Selection)) << Plan.Speed;
  }
}

}  // namespace
