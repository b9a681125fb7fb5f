/*
 * Checks how a turbine layout and its catalogue become one planning problem per whole wind speed,
 * and what is derived from it. BuildModePlanProblem turns small farms built in memory into choice
 * turbines with options and receiver rows with background and capacity; the tests compare these
 * energies with the levels EvaluateImmission gives for the same layout. Later tests run the greedy
 * and the exhaustive selection on a farm where they differ, and check when a stored plan goes
 * stale. Selections hold option positions counted from 0, while modes are numbered from 1.
 */
#include "catalogue/calc/mode_plan_problem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/measurement.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "tests/catalogue/calc/calc_test_support.h"
#include "tests/support/greedy_trap_farm.h"

namespace {

struct TModeCurve {
  double Lw;  // dB(A) at every speed
  int Power;  // kW at every speed
};

// A product entry against hub-height speed, cut-in 3 and cut-out 20 m/s,
// each mode flat over the speeds.
std::unique_ptr<TTurbineProductInformation> FlatEntry(const char16_t* Name,
                                                      std::initializer_list<TModeCurve> Modes) {
  auto Entry = std::make_unique<TTurbineProductInformation>(9, static_cast<int>(Modes.size()));
  Entry->SetName(Name);
  Entry->SetWTTYpe(u"F");
  Entry->SetHubHeight(100.0);
  Entry->SetInputType(itAtHubHeight);
  Entry->SetCutInSpeed(3);
  Entry->SetCutOutSpeed(20);
  // The list counts from 0 and mode numbers from 1: the first curve goes to element 0 and is mode
  // 1.
  int M = 0;
  for (const TModeCurve& Curve : Modes) {
    TModeInfo& Mode = Entry->ModeInformationList()[M++];
    for (int V = 1; V <= 25; ++V) {
      Mode.Lw()[V] = Curve.Lw;
      Mode.Power()[V] = Curve.Power;
    }
  }
  return Entry;
}

TLayoutTurbine Place(const char16_t* Name, double X, double Y, const char16_t* Entry) {
  TLayoutTurbine Turbine;
  Turbine.Name = Name;
  Turbine.X = X;
  Turbine.Y = Y;
  Turbine.Entry = {Entry, u"F"};
  return Turbine;
}

TLayoutReceiver Receiver(const char16_t* Name, double X, double Y, double Limit) {
  TLayoutReceiver R;
  R.Name = Name;
  R.X = X;
  R.Y = Y;
  R.Limit = Limit;
  return R;
}

// Turbine is the index in the layout, not the position in Speed.Turbines: a fixed turbine or one
// without options is not listed there. Gives null for such a turbine; the pointer leads into Speed
// and is good only as long as that lives.
const TChoiceTurbine* ChoiceOf(const TSpeedProblem& Speed, int Turbine) {
  for (const TChoiceTurbine& Choice : Speed.Turbines)
    if (Choice.Turbine == Turbine) return &Choice;
  return nullptr;
}

std::vector<int> ModesOf(const TChoiceTurbine& Choice) {
  std::vector<int> Modes;
  for (const TModeOption& Option : Choice.Options) Modes.push_back(Option.Mode);
  return Modes;
}

TEST(ModePowerAtReferenceSpeeds, PlacesThePowerOnTheSpeedsOfTheLevels) {
  TTurbineProductInformation Entry(9, 1);
  Entry.SetHubHeight(100.0);
  Entry.SetRoughness(0.05);
  Entry.SetCutInSpeed(4);
  Entry.SetCutOutSpeed(22);
  TModeInfo& Mode = Entry.ModeInformationList()[0];
  // Linear up to 18 m/s and not entered above, although cut-out is 22: 19 m/s therefore tests a
  // missing value inside the operating range.
  for (int V = 1; V <= 25; ++V) Mode.Power()[V] = V <= 18 ? 100 * V : kNoPower;
  const double Factor = WindProfileFactor(100.0, 0.05);  // hub speed per m/s at 10 m
  // The expected power for 10 m input interpolates between the two neighbouring 10 m speeds; as
  // the curve is linear it comes to 1000 / Factor. A Power of -2 is a marker for the entered
  // value, 100 x Speed, not for a missing one.
  struct {
    int InputType;
    TWindSpeedReference Reference;
    int Speed;
    double Power;  // kW, negative for none
  } const Cases[] = {
      // Entered at hub height and read there: as entered, within cut-in..cut-out.
      {itAtHubHeight, TWindSpeedReference::wsHubHeight, 4, 400.0},
      {itAtHubHeight, TWindSpeedReference::wsHubHeight, 3, -1.0},   // below cut-in
      {itAtHubHeight, TWindSpeedReference::wsHubHeight, 19, -1.0},  // not entered
      // Entered at 10 m: the power of 10 m speed v stands at hub speed v x f;
      // hub speed 10 lies between the points of 10/f's neighbours.
      {itAt10m, TWindSpeedReference::wsHubHeight, 10,
       100.0 * std::floor(10 / Factor) + (10 - std::floor(10 / Factor) * Factor) / Factor * 100.0},
      // ... and read at 10 m again: the entered power.
      {itAt10m, TWindSpeedReference::ws10m, 8, -2.0},
  };
  for (const auto& Case : Cases) {
    Entry.SetInputType(Case.InputType);
    const auto Power = ModePowerAtReferenceSpeeds(Entry, Mode, 100.0, Case.Reference);
    const double Got = Power[static_cast<size_t>(Case.Speed - 1)];
    // Has to be asked before the test for negative values, which would take the marker -2 for a
    // missing power.
    if (Case.Power == -2.0) {
      // Between whole hub speeds the hub curve is linear in the 10 m speed
      // too, so the entered point comes back.
      EXPECT_TRUE(Near(Got, 100.0 * Case.Speed, 1e-9)) << Case.Speed;
    } else if (Case.Power < 0) {
      EXPECT_LT(Got, 0.0) << Case.Speed;
    } else {
      EXPECT_TRUE(Near(Got, Case.Power, 1e-9)) << Case.Speed << " " << Case.InputType;
    }
  }
}

// T1 and T2 are free to choose; T3 is fixed in mode 2 and so adds the same energy whatever the
// others do. R1 has a tight limit and makes a row, R2 is there to be dropped.
class SmallFarmProblem : public ::testing::Test {
 protected:
  SmallFarmProblem() {
    // A: four modes; mode 2 has no power above 12 m/s, mode 3 no level
    // entered below 8 m/s (the evaluation holds the level of 8 m/s there),
    // mode 4 no level at all.
    auto A = FlatEntry(u"A", {{105.0, 3000}, {103.0, 2700}, {100.0, 2100}, {0.0, 3500}});
    for (int V = 13; V <= 25; ++V) A->ModeInformationList()[1].Power()[V] = kNoPower;
    for (int V = 1; V <= 25; ++V) A->ModeInformationList()[2].Lw()[V] = V >= 8 ? 100.0 : 0.0;
    Catalogue.Add(std::move(A));
    Catalogue.Add(FlatEntry(u"B", {{104.0, 2500}, {101.0, 2000}}));
    Layout.InsertTurbine(0, Place(u"T1", 0, 0, u"A"));
    Layout.InsertTurbine(1, Place(u"T2", 500, 0, u"B"));
    TLayoutTurbine Fixed = Place(u"T3", 250, 400, u"B");
    Fixed.Fixed = true;
    Fixed.Mode = 2;
    Layout.InsertTurbine(2, Fixed);
    Layout.InsertReceiver(0, Receiver(u"R1", 250, -600, 38.0));
    Layout.InsertReceiver(1, Receiver(u"R2", 4000, 4000, 60.0));  // far and generous
  }
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

TEST_F(SmallFarmProblem, OffersOnlyModesWithALevelAndAPowerAtTheSpeed) {
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, {});
  // At 2 m/s T1 is below cut-in and gets no entry at all. At 5 m/s mode 3 stays because its level
  // of 8 m/s is held downwards, and at 15 m/s mode 2 falls out because its power ends at 12 m/s.
  // Mode 4 is absent throughout: its 3500 kW do not count without a level.
  const struct {
    int Speed;
    std::vector<int> Modes;  // of T1, loudest first
  } Cases[] = {{2, {}}, {5, {1, 2, 3}}, {10, {1, 2, 3}}, {15, {1, 3}}};
  for (const auto& Case : Cases) {
    const TChoiceTurbine* T1 = ChoiceOf(Problem.AtSpeed(Case.Speed), 0);
    if (Case.Modes.empty()) {
      EXPECT_EQ(T1, nullptr) << Case.Speed;
      continue;
    }
    ASSERT_NE(T1, nullptr) << Case.Speed;
    EXPECT_EQ(ModesOf(*T1), Case.Modes) << Case.Speed;
  }
}

TEST_F(SmallFarmProblem, OffIsAChoiceOnlyWhenShutdownIsAllowed) {
  for (const bool Allowed : {false, true}) {
    TModePlanSettings Settings;
    Settings.AllowShutdown = Allowed;
    const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, Settings);
    for (const TChoiceTurbine& Choice : Problem.AtSpeed(10).Turbines) {
      const std::vector<int> Modes = ModesOf(Choice);
      EXPECT_EQ(std::count(Modes.begin(), Modes.end(), kPlanOff), Allowed ? 1 : 0);
      if (Allowed) {
        // Off is the quietest option, so it stands last in the order from loud to quiet.
        EXPECT_EQ(Modes.back(), kPlanOff);
      }
    }
  }
}

TEST_F(SmallFarmProblem, RowsAreTheContributionsOfTheEvaluationAndTheFixedTurbineIsBackground) {
  TModePlanSettings Settings;
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, Settings);
  EXPECT_EQ(Problem.Roles,
            (std::vector<TPlanRole>{TPlanRole::prChoice, TPlanRole::prChoice, TPlanRole::prFixed}));
  const TSpeedProblem& Speed = Problem.AtSpeed(10);
  ASSERT_EQ(Speed.Turbines.size(), 2u);  // the fixed turbine has no choice
  ASSERT_EQ(Speed.Rows.size(), 1u);      // R2 holds in any case
  // A dropped receiver leaves only this count, so row indexes need not match receiver indexes;
  // Rows[0].Receiver names the one meant.
  EXPECT_EQ(Speed.DroppedRows, 1);
  EXPECT_EQ(Speed.Rows[0].Receiver, 0);
  // Every selection's energy plus the background is the evaluated level of
  // the layout in those modes.
  for (int A = 0; A < 3; ++A) {
    for (int B = 0; B < 2; ++B) {
      TImmissionLayout InModes;
      InModes.Assign(Layout);
      TLayoutTurbine T1 = InModes.Turbine(0);
      T1.Mode = Speed.Turbines[0].Options[static_cast<size_t>(A)].Mode;
      InModes.SetTurbine(0, T1);
      TLayoutTurbine T2 = InModes.Turbine(1);
      T2.Mode = Speed.Turbines[1].Options[static_cast<size_t>(B)].Mode;
      InModes.SetTurbine(1, T2);
      const TImmissionResult Result =
          EvaluateImmission(InModes, LayoutSoundPowers(InModes, Catalogue));
      // The loads are energies of the chosen options alone, so the background is added before the
      // sum goes back to decibels.
      const double Load = SelectionLoads(Speed, {A, B})[0];
      EXPECT_TRUE(Near(EnergyToDb(Load + Speed.Rows[0].Background), Result.Level(0, 10), 1e-9));
      // T3 is the only fixed turbine, hence its contribution is the whole background.
      EXPECT_TRUE(Near(EnergyToDb(Speed.Rows[0].Background), Result.Contribution(0, 2, 10), 1e-9));
    }
  }
  // Capacity is what the fixed turbine leaves of the limit, lowered by Delta, to the turbines with
  // a choice. These are energies, so the tolerance is scaled by the energy of the limit.
  EXPECT_TRUE(Near(Speed.Rows[0].Capacity + Speed.Rows[0].Background,
                   DbToEnergy(38.0 - Settings.Delta), 1e-9 * DbToEnergy(38.0)));
}

TEST(ModePlanProblem, AMeasurementEntryKeepsItsOneEmissionAsBackground) {
  TTurbineDatabase Catalogue;
  auto Measured = std::make_unique<TTurbineMeasurementInformation>(9);
  Measured->SetName(u"M");
  Measured->SetWTTYpe(u"F");
  Measured->SetBackgroundCorrectionType(TTurbineMeasurementInformation::kNoBackgroundCorrection);
  Measured->DeltaLList()[0].SetDistance(150.0);
  for (int P = 0; P < 12; ++P) {
    TMeasurement Point(9);
    Point.SetV10(3.0 + 0.7 * P);
    for (int B = 0; B < 9; ++B) Point.LwSpectrum()[B] = 40.0 + B % 4 + 1.1 * Point.V10();
    Measured->MeasurementList().Add(Point);
  }
  // Has to run after the points are in, because the emission is worked out from them, and while
  // Measured still owns the entry.
  EvaluateEntry(*Measured);
  Catalogue.Add(std::move(Measured));
  Catalogue.Add(FlatEntry(u"B", {{104.0, 2500}, {101.0, 2000}}));
  TImmissionLayout Layout;
  Layout.InsertTurbine(0, Place(u"M1", 0, 0, u"M"));
  Layout.InsertTurbine(1, Place(u"T2", 300, 0, u"B"));
  Layout.InsertReceiver(0, Receiver(u"R1", 150, -500, 30.0));
  TModePlanSettings Settings;
  // Shutdown is allowed so that the missing choice of M1 below comes from its role and not from
  // the settings.
  Settings.AllowShutdown = true;
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, Settings);
  EXPECT_EQ(Problem.Roles[0], TPlanRole::prMeasurement);
  const TImmissionResult Result = EvaluateImmission(Layout, LayoutSoundPowers(Layout, Catalogue));
  int Checked = 0;
  for (int V = 1; V <= 25; ++V) {
    const TSpeedProblem& Speed = Problem.AtSpeed(V);
    EXPECT_EQ(ChoiceOf(Speed, 0), nullptr) << V;  // never off, never another mode
    if (Speed.Rows.empty() || !(Result.Contribution(0, 0, V) > kNoValue)) continue;
    EXPECT_TRUE(Near(EnergyToDb(Speed.Rows[0].Background), Result.Contribution(0, 0, V), 1e-9));
    ++Checked;
  }
  // Fails if every speed was skipped, when the loop would have proved nothing.
  EXPECT_GT(Checked, 0);
}

// The greedy trap (tests/support/greedy_trap_farm.h): greedy steps T1 down,
// the best plan T2.
class GreedyTrap : public ::testing::Test {
 protected:
  GreedyTrap() {
    AddGreedyTrapEntries(Catalogue);
    Layout.Assign(GreedyTrapLayout(Catalogue));
  }
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

TEST_F(GreedyTrap, GreedyStepsDownTheLoudestTurbineAndEndsBelowTheBest) {
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, {});
  const TSpeedProblem& Speed = Problem.AtSpeed(10);
  const TSelection Greedy = GreedySelection(Speed);
  EXPECT_EQ(Greedy, (TSelection{1, 0}));
  EXPECT_TRUE(SelectionKeepsLimits(Speed, Greedy));
  EXPECT_EQ(SelectionPower(Speed, Greedy), 5500.0);
  const auto Best = ExhaustiveSelection(Speed);
  // Stepping down T2 instead of T1 gives 5950 instead of 5500 kW, so greedy loses 450 kW here. The
  // assertion guards the dereference below.
  ASSERT_TRUE(Best);
  EXPECT_EQ(*Best, (TSelection{0, 1}));
  EXPECT_EQ(SelectionPower(Speed, *Best), 5950.0);
}

TEST_F(GreedyTrap, NoSelectionHoldsBelowTheQuietestLevel) {
  Layout.SetReceiver(0, Receiver(u"R1", 0, 0, 20.0));
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, {});
  const TSpeedProblem& Speed = Problem.AtSpeed(10);
  EXPECT_FALSE(ExhaustiveSelection(Speed));
  const std::vector<TLimitExcess> Excesses = UnavoidableExcesses(Speed);
  ASSERT_EQ(Excesses.size(), 1u);
  const TSelection Quietest = QuietestSelection(Speed);
  EXPECT_EQ(Quietest, (TSelection{1, 1}));
  // The excess is reported at the level of the quietest selection, the least that can be reached.
  // No background is added, since both turbines are in the selection.
  EXPECT_TRUE(Near(Excesses[0].Level, EnergyToDb(SelectionLoads(Speed, Quietest)[0]), 1e-12));
  EXPECT_EQ(Excesses[0].Limit, 20.0);
  EXPECT_EQ(Excesses[0].Speed, 10);
}

TEST_F(GreedyTrap, AStoredPlanIsStaleForAnotherReferenceOrOtherEntryData) {
  const TModePlanProblem Problem = BuildModePlanProblem(Layout, Catalogue, {});
  TModePlanResult Result;
  for (int V = 1; V <= 25; ++V) {
    const TSpeedProblem& Speed = Problem.AtSpeed(V);
    // Position 1 is taken for each turbine listed at that speed, which needs at least two options
    // there; below cut-in the selection is empty. The status is simply handed in, nothing is
    // optimised.
    Result.Speeds[static_cast<size_t>(V - 1)] =
        PlanOfSelection(Speed, TSelection(Speed.Turbines.size(), 1), TSpeedPlanStatus::psOptimal);
  }
  const auto Plans = TurbineModePlans(Problem, Result);
  ASSERT_TRUE(Plans[0]);
  EXPECT_EQ(Plans[0]->ModeAt(10), 2);
  EXPECT_EQ(Plans[0]->ModeAt(2), kPlanUnplanned);  // below cut-in
  TLayoutTurbine T1 = Layout.Turbine(0);
  T1.ModePlan = Plans[0];
  Layout.SetTurbine(0, T1);
  const TTurbineInfo& Entry = *Catalogue.GetItems(0);
  EXPECT_TRUE(ModePlanCurrent(*Plans[0], T1, Entry, Layout.Conditions()));
  // The plan's mode 2 is what the planned sound power radiates.
  const auto Planned = PlannedSoundPowers(Layout, Catalogue);
  EXPECT_TRUE(Near(Planned[0].Lw[10], 102.0, 1e-9));
  EXPECT_TRUE(Near(Planned[1].Lw[10], 105.0, 1e-9));  // T2 has no plan: its own mode

  // One thing is changed at a time against the same plan: first the speed reference, then the hub
  // height, last the entry.
  TImmissionConditions At10m = Layout.Conditions();
  At10m.SpeedReference = TWindSpeedReference::ws10m;
  EXPECT_FALSE(ModePlanCurrent(*Plans[0], T1, Entry, At10m));
  TLayoutTurbine Taller = T1;
  Taller.HubHeight = 120.0;
  EXPECT_FALSE(ModePlanCurrent(*Plans[0], Taller, Entry, Layout.Conditions()));
  // Changes the power of mode 2 at 10 m/s in the catalogue itself, so it has to follow the checks
  // that need the plan current. No level changes, yet the plan counts as stale and T1 falls back
  // to its own mode.
  static_cast<TTurbineProductInformation&>(*Catalogue.GetItems(0))
      .ModeInformationList()[1]
      .Power()[10] = 2400;
  std::vector<int> Stale;
  const auto AfterEdit = PlannedSoundPowers(Layout, Catalogue, &Stale);
  EXPECT_EQ(Stale, std::vector<int>{0});
  EXPECT_TRUE(Near(AfterEdit[0].Lw[10], 105.0, 1e-9));  // back to its own mode 1
}

}  // namespace
