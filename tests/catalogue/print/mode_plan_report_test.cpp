/*
 * Prints a mode plan report through a print job onto a fake printer and checks the text lines that
 * come out. The fixture fills the catalogue and layout; the Print helper then solves each wind
 * speed by brute force, puts the plan into a copy of the layout, evaluates that copy and prints
 * the report. The tests differ in how far they shift the first receiver's limit: unshifted, 10 m/s
 * has a plan; lowered by 3, it has none.
 */
#include "catalogue/print/mode_plan_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/print/print_wt_model.h"
#include "lib/text.h"
#include "tests/catalogue/print/fake_surface.h"
#include "tests/support/greedy_trap_farm.h"

namespace {

using TLines = std::vector<std::string>;

// The greedy trap's best plan, found by trying every combination, printed.
class ModePlanReportTest : public ::testing::Test {
 protected:
  ModePlanReportTest() {
    AddGreedyTrapEntries(Catalogue);
    Layout.Assign(GreedyTrapLayout(Catalogue));
  }

  TLines Print(double LimitOffset) {
    TLayoutReceiver R = Layout.Receiver(0);
    *R.Limit += LimitOffset;
    // R is a copy, so the shifted limit has to be written back, and before the problem is built
    // from the layout. The first receiver must carry a limit, because it is dereferenced above.
    Layout.SetReceiver(0, R);
    const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, {});
    TModePlanResult Result;
    for (int V = 1; V <= 25; ++V) {
      const TSpeedProblem& Speed = Problem.AtSpeed(V);
      const auto Best = ExhaustiveSelection(Speed);
      // Speeds 1 to 25 sit at index V - 1, so 10 m/s is element 9. A speed without a valid
      // selection still gets an entry, marked infeasible, so that the report has a row for it.
      Result.Speeds[static_cast<size_t>(V - 1)] =
          Best ? PlanOfSelection(Speed, *Best, TSpeedPlanStatus::psOptimal) : InfeasiblePlan(Speed);
    }
    // The plan goes into a copy because the report takes both layouts, the one without this plan
    // and the planned one.
    TImmissionLayout Planned;
    Planned.Assign(Layout);
    const auto Plans = TurbineModePlans(Problem, Result);
    for (int T = 0; T < Planned.TurbineCount(); ++T) {
      TLayoutTurbine Turbine = Planned.Turbine(T);
      Turbine.ModePlan = Plans[static_cast<size_t>(T)];
      Planned.SetTurbine(T, Turbine);
    }
    const TImmissionResult Check =
        EvaluateImmission(Planned, PlannedSoundPowers(Planned, Catalogue));
    TSpeedPower Unconstrained{}, Power{};
    for (const TSpeedPlan& Speed : Result.Speeds) {
      Unconstrained[static_cast<size_t>(Speed.Speed - 1)] = Speed.Unconstrained;
      Power[static_cast<size_t>(Speed.Speed - 1)] = Speed.Power;
    }
    TSpeedHours Hours{};
    // 6000 kW for 1000 h gives 6000 MWh and 5950 kW gives 5950 MWh, the two totals the first test
    // looks for.
    Hours[9] = 1000.0;  // only 10 m/s: 6000 against 5950 kW for 1000 h
    const TModePlanReport Report{Layout, Problem,
                                 Result, Planned,
                                 Check,  PlannedAnnualEnergy(Unconstrained, Power, Hours),
                                 1.0,    u"farm.wtl"};
    TPrintWTModel Model;
    TPrintJob Job(Printer);
    Model.GetPrint(Job);
    Model.FillJob(Job);
    PrintModePlanReport(Report, Job);
    Job.EndJob();
    TLines Lines;
    for (int Page = 1; Page <= Job.JobPageNumber(); ++Page)
      for (const std::string& Line : Printer.Surface().PageLines(Page)) Lines.push_back(Line);
    return Lines;
  }

  static bool Has(const TLines& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  }
  static bool HasPart(const TLines& Lines, const std::string& Part) {
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& L) { return L.find(Part) != std::string::npos; });
  }

  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
  TFakePrinter Printer;
};

TEST_F(ModePlanReportTest, PrintsStatusPowersPlanMarginsAndTheYear) {
  const TLines Lines = Print(0.0);
  TSpeedPlan Optimal;
  Optimal.Status = TSpeedPlanStatus::psOptimal;
  const std::string optimal = ToUtf8(mode_plan_texts::StatusText(Optimal));
  // The texts of one printed line are joined with "|". 6000 is the unconstrained power, 5950 the
  // power of the plan.
  EXPECT_TRUE(Has(Lines, "10|" + optimal + "|6000|5500|5950")) << Lines.size();
  EXPECT_TRUE(Has(Lines, "10|1|2"));
  EXPECT_TRUE(Has(Lines, "2|--|--"));  // below cut-in nothing was chosen
  EXPECT_TRUE(Has(Lines, "10|0.1"));   // the margin the plan leaves
  EXPECT_TRUE(HasPart(Lines, "6000.0 MWh"));
  EXPECT_TRUE(HasPart(Lines, "5950.0 MWh"));
  EXPECT_TRUE(HasPart(Lines, ToUtf8(mode_plan_texts::Fill(mode_plan_texts::OffCount(), {u"0"}))));
  EXPECT_FALSE(HasPart(Lines, ToUtf8(mode_plan_texts::NoPlanAt())));
}

TEST_F(ModePlanReportTest, NamesTheReceiverSpeedAndExcessWhereNoPlanExists) {
  const TLines Lines = Print(-3.0);
  TSpeedPlan None;
  None.Status = TSpeedPlanStatus::psInfeasible;
  EXPECT_TRUE(HasPart(Lines, "10|" + ToUtf8(mode_plan_texts::StatusText(None)) + "|6000|0|0"));
  // The search text stops after the colon, so the size of the excess isn't fixed here.
  EXPECT_TRUE(HasPart(Lines, ToUtf8(mode_plan_texts::NoPlanAt()) + ": R1, 10 m/s: "));
}

}  // namespace
