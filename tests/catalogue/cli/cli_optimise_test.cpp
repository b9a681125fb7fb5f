// The optimise command: the mode plan of a layout file, stored with --apply
// and evaluated by predict --plan.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/cli/optimise_command.h"
#include "catalogue/immission/layout_file.h"
#include "cli_test_support.h"
#include "tests/support/greedy_trap_farm.h"

namespace {

// The greedy trap (tests/support/greedy_trap_farm.h) with a measurement
// entry far off that adds its one emission.
class CliOptimiseTest : public ::testing::Test {
 protected:
  // The catalogue goes through the file and is loaded back, so Catalogue holds the values the
  // command will read from farm.wt. The trap's two entries take items 0 and 1, which leaves the
  // measurement at item 2; turbine M refers to it by name and type and also stands third in the
  // layout, after T1 and T2.
  CliOptimiseTest() {
    TTurbineDatabase db;
    AddGreedyTrapEntries(db);
    db.Add(MeasurementFixture(9));
    db.SaveToFile(Dir.File("farm.wt"));
    Catalogue.LoadFromFile(Dir.File("farm.wt"));
    const TTurbineInfo& measured = *Catalogue.GetItems(2);
    Layout.Assign(GreedyTrapLayout(Catalogue));
    Layout.SetCatalogueFile(Dir.File("farm.wt"));
    Layout.InsertTurbine(2, TLayoutTurbine{u"M",
                                           6000,
                                           0,
                                           0,
                                           {measured.Name(), measured.WTTYpe()},
                                           1,
                                           std::nullopt,
                                           false,
                                           std::nullopt});
    // Taken only once M is in the layout, so that the layout passed here includes M's emission.
    // SetLimit adds to this value, so it must be set before the first call.
    BestLevel = GreedyTrapBestLevel(Layout, Catalogue);
    SetLimit(0.1);
  }

  // Puts the limit of receiver 0 at BestLevel plus AboveBest in dB and writes the layout again;
  // the command reads the file, so a change in memory alone would have no effect on it. With 0.1
  // the best level just fits, with -6.0 it is 6 dB too loud.
  void SetLimit(double AboveBest) {
    TLayoutReceiver r = Layout.Receiver(0);
    r.Limit = BestLevel + AboveBest;
    Layout.SetReceiver(0, r);
    WriteLayoutFile(Layout, QString::fromStdString(LayoutPath()));
  }
  std::string LayoutPath() const { return Dir.File("farm.wtl"); }

  static QJsonObject Json(const std::string& Text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(Text)).object();
  }
  // The speeds array starts at 1 m/s, so 10 m/s is element 9.
  static QJsonObject AtSpeed(const QJsonObject& Root, int V) {
    return Root.value("speeds").toArray()[V - 1].toObject();
  }

  TScratchDir Dir;
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
  double BestLevel = 0.0;
};

TEST_F(CliOptimiseTest, FindsMoreThanGreedyAndPredictWithThePlanKeepsEveryLimit) {
  // Without a plan, both turbines loud: over the limit.
  const TCliRun before = RunCli({"predict", LayoutPath(), "--json"});
  ASSERT_EQ(before.Status, kExitOk) << before.Err;
  EXPECT_LT(Json(before.Out).value("receivers")[0].toObject().value("margins")[9].toDouble(), 0.0);

  const TCliRun run = RunCli({"optimise", LayoutPath(), "--json", "--apply"});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QJsonObject root = Json(run.Out);
  // The greedy result stays at 5500 kW at these speeds while the optimum is 5950 kW, so a planner
  // that took only greedy steps would fail here.
  for (int v = 3; v <= 20; ++v) {
    const QJsonObject speed = AtSpeed(root, v);
    EXPECT_EQ(speed.value("status").toString(), "optimal") << v;
    EXPECT_EQ(speed.value("greedy").toDouble(), 5500.0) << v;
    EXPECT_EQ(speed.value("power").toDouble(), 5950.0) << v;
  }
  const QJsonArray turbines = root.value("turbines").toArray();
  EXPECT_EQ(turbines[0].toObject().value("modes")[9].toInt(), 1);
  EXPECT_EQ(turbines[1].toObject().value("modes")[9].toInt(), 2);
  EXPECT_EQ(turbines[2].toObject().value("role").toString(), "measurement");
  // A measurement has no mode to choose: its cell is null, which differs from the text "off" used
  // for a shutdown.
  EXPECT_TRUE(turbines[2].toObject().value("modes")[9].isNull());

  // The layout file holds the plan, and the schema describes it.
  const TImmissionLayout stored = ReadLayoutFile(QString::fromStdString(LayoutPath()));
  ASSERT_TRUE(stored.Turbine(1).ModePlan);
  EXPECT_EQ(stored.Turbine(1).ModePlan->ModeAt(10), 2);
  EXPECT_FALSE(stored.Turbine(2).ModePlan);
  EXPECT_EQ(ValidateAgainstSchema(LAYOUT_SCHEMA, LayoutPath()).Status, 0);

  const TCliRun planned = RunCli({"predict", LayoutPath(), "--plan", "--json"});
  ASSERT_EQ(planned.Status, kExitOk) << planned.Err;
  const QJsonArray margins =
      Json(planned.Out).value("receivers")[0].toObject().value("margins").toArray();
  // A speed without a level has a null margin and is passed over. The count keeps the loop from
  // passing with nothing tested: 3 to 20 m/s alone make 18 speeds.
  int checked = 0;
  for (int v = 1; v <= 25; ++v) {
    if (margins[v - 1].isNull()) continue;
    EXPECT_GE(margins[v - 1].toDouble(), 0.0) << v;
    ++checked;
  }
  EXPECT_GE(checked, 18);
}

TEST_F(CliOptimiseTest, APlanMadeFromOtherEntryDataIsStaleAndNotUsed) {
  // The plan is stored from the unchanged entries first. The entry is altered afterwards under the
  // same file name, so the layout still points to it and only the data differ.
  ASSERT_EQ(RunCli({"optimise", LayoutPath(), "--apply", "--json"}).Status, kExitOk);
  // B's quiet mode now gives 2900 kW: T2's plan no longer holds, T1's does.
  static_cast<TTurbineProductInformation&>(*Catalogue.GetItems(1))
      .ModeInformationList()[1]
      .Power()[10] = 2900;
  Catalogue.SaveToFile(Dir.File("farm.wt"));
  const TCliRun planned = RunCli({"predict", LayoutPath(), "--plan", "--json"});
  // A stale plan is a warning and not a failure: the run ends well and names T2 alone.
  ASSERT_EQ(planned.Status, kExitOk) << planned.Err;
  EXPECT_NE(planned.Err.find("T2"), std::string::npos) << planned.Err;
  EXPECT_EQ(planned.Err.find("T1"), std::string::npos) << planned.Err;
  // T2 runs in its own mode 1 again, and with T1 loud the limit is broken.
  const QJsonObject root = Json(planned.Out);
  EXPECT_EQ(root.value("turbines")[1].toObject().value("lw")[9].toDouble(), 105.0);
  EXPECT_LT(root.value("receivers")[0].toObject().value("margins")[9].toDouble(), 0.0);
}

TEST_F(CliOptimiseTest, ShutdownOnlyWhenAllowedAndNoPlanHasAStatusOfItsOwn) {
  const struct {
    double AboveBest;  // dB
    bool AllowShutdown;
    int Status;
    bool AnyOff;
  } Cases[] = {
      {0.1, false, kExitOk, false},
      {0.1, true, kExitOk, false},  // off costs more than a quieter mode
      {-6.0, false, kExitNoPlan, false},
      {-6.0, true, kExitOk, true},
  };
  // The runs leave out --apply, so no plan gets from one case into the next; only the limit in the
  // rewritten file and the switch differ.
  for (const auto& Case : Cases) {
    SetLimit(Case.AboveBest);
    std::vector<std::string> args{"optimise", LayoutPath(), "--json"};
    if (Case.AllowShutdown) args.push_back("--allow-shutdown");
    const TCliRun run = RunCli(args);
    ASSERT_EQ(run.Status, Case.Status) << Case.AboveBest << " " << Case.AllowShutdown << run.Err;
    const QJsonObject root = Json(run.Out);
    // toString gives an empty string for a mode that is a number or null, so only the text "off"
    // sets the flag.
    bool off = false;
    for (const QJsonValue turbine : root.value("turbines").toArray())
      for (const QJsonValue mode : turbine.toObject().value("modes").toArray())
        off = off || mode.toString() == "off";
    EXPECT_EQ(off, Case.AnyOff) << Case.AboveBest;
    EXPECT_EQ(root.value("offTurbineSpeeds").toInt() > 0, Case.AnyOff);
    const QJsonObject speed = AtSpeed(root, 10);
    // An infeasible speed carries its excesses: how far the level stays above the limit, which
    // must equal level minus limit and be positive.
    if (Case.Status == kExitNoPlan) {
      EXPECT_EQ(speed.value("status").toString(), "infeasible");
      const QJsonObject excess = speed.value("excesses")[0].toObject();
      EXPECT_EQ(excess.value("receiver").toString(), "R1");
      EXPECT_NEAR(excess.value("excess").toDouble(),
                  excess.value("level").toDouble() - excess.value("limit").toDouble(), 1e-9);
      EXPECT_GT(excess.value("excess").toDouble(), 0.0);
    }
  }
}

TEST_F(CliOptimiseTest, ATurbineWithoutItsEntryIsNamedAndTheRunEndsAsDamaged) {
  Layout.InsertTurbine(
      3,
      TLayoutTurbine{u"X9", 3000, 3000, 0, {u"gone", u"F"}, 1, std::nullopt, false, std::nullopt});
  WriteLayoutFile(Layout, QString::fromStdString(LayoutPath()));
  const TCliRun run = RunCli({"optimise", LayoutPath(), "--json"});
  // The missing entry does not stop the planning: the JSON is written and the power at 10 m/s
  // stays at 5950 kW, but the exit status tells a script that a turbine is not accounted for.
  EXPECT_EQ(run.Status, kExitDamaged);
  EXPECT_NE(run.Err.find("X9"), std::string::npos) << run.Err;
  const QJsonObject root = Json(run.Out);
  EXPECT_EQ(root.value("turbines")[3].toObject().value("role").toString(), "noSoundPower");
  EXPECT_EQ(AtSpeed(root, 10).value("power").toDouble(), 5950.0);
}

TEST_F(CliOptimiseTest, AnnualEnergyFromATableOfHours) {
  // 8760 h at 10 m/s, 0 elsewhere: 6000 kW x 8760 h unconstrained, 5950 kW
  // with the plan; with the limit for a quarter of the year a quarter of the
  // 50 kW is lost.
  WriteBytes(Dir.File("hours.csv"), "speed,hours\r\n10,8760\r\n");
  const TCliRun run = RunCli(
      {"optimise", LayoutPath(), "--json", "--hours", Dir.File("hours.csv"), "--share", "0.25"});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QJsonObject year = Json(run.Out).value("annualEnergy").toObject();
  // The energies are in MWh: 6000 kW x 8760 h / 1000 = 52560. The loss is 0.25 x 50 kW x 8.76 =
  // 109.5.
  EXPECT_NEAR(year.value("unconstrained").toDouble(), 52560.0, 1e-6);
  EXPECT_NEAR(year.value("loss").toDouble(), 0.25 * 50.0 * 8.76, 1e-6);
}

TEST(ParseSpeedHours, ReadsSpeedsAndHoursAndRefusesTheRest) {
  const struct {
    const char* Text;
    bool Ok;
    double At10;  // hours at 10 m/s when Ok
  } Cases[] = {
      {"speed,hours\n10,12.5\n11,3\n", true, 12.5},
      {"10,12.5\n", true, 12.5},
      {"9,100\n", true, 0.0},
      {"10,1\n10,2\n", false, 0},  // twice
      {"26,1\n", false, 0},        // no such speed
      {"10,-1\n", false, 0},       // negative
      {"10,9000\n", false, 0},     // more than a year
      {"10;1\n", false, 0},
      {"speed,hours\n", false, 0},  // nothing
      {"10,1x\n", false, 0},
  };
  // A speed not in the text holds 0 hours, as the case with only 9 m/s shows at element 9. A
  // refused text must also fill the error, so that a caller has something to print.
  for (const auto& Case : Cases) {
    TSpeedHours hours;
    std::string error;
    EXPECT_EQ(ParseSpeedHours(Case.Text, hours, error), Case.Ok) << Case.Text;
    if (Case.Ok) {
      EXPECT_EQ(hours[9], Case.At10) << Case.Text;
    } else {
      EXPECT_FALSE(error.empty()) << Case.Text;
    }
  }
}

}  // namespace
