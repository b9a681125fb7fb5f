// The predict command: the immission check of a layout file.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/immission/layout_file.h"
#include "cli_test_support.h"

namespace {

class CliPredictTest : public ::testing::Test {
 protected:
  CliPredictTest() {
    // A product entry (octave) and a measurement entry (one-third octave).
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 2));
    db.Add(MeasurementFixture(27));
    db.SaveToFile(Dir.File("farm.wt"));
    Catalogue.LoadFromFile(Dir.File("farm.wt"));
    const TTurbineInfo& product = *Catalogue.GetItems(0);
    const TTurbineInfo& measurement = *Catalogue.GetItems(1);

    Layout.SetCatalogueFile(Dir.File("farm.wt"));
    Layout.InsertTurbine(
        0, TLayoutTurbine{u"T1", 0, 0, 0, {product.Name(), product.WTTYpe()}, 2, std::nullopt, false, std::nullopt});
    Layout.InsertTurbine(
        1,
        TLayoutTurbine{u"T2", 500, 100, 5, {measurement.Name(), measurement.WTTYpe()}, 1, 110.0, false, std::nullopt});
    Layout.InsertReceiver(0, TLayoutReceiver{u"R1", 250, 600, 4, 0, 38.0, {}});
    Layout.InsertReceiver(1, TLayoutReceiver{u"R2", -800, 0, 4, 0, std::nullopt, {}});
    WriteLayout();
  }

  void WriteLayout() { WriteLayoutFile(Layout, QString::fromStdString(LayoutPath())); }
  std::string LayoutPath() const { return Dir.File("farm.wtl"); }

  // What the layout window shows for the layout: the same functions on the
  // same files.
  TImmissionResult Expected() const {
    const TImmissionLayout read = ReadLayoutFile(QString::fromStdString(LayoutPath()));
    return EvaluateImmission(read, LayoutSoundPowers(read, Catalogue));
  }

  static QJsonObject Json(const std::string& Text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(Text)).object();
  }

  TScratchDir Dir;
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

// A JSON level: null for no value.
double JsonLevel(const QJsonValue& Value) {
  return Value.isNull() ? kNoValue : Value.toDouble();
}

TEST_F(CliPredictTest, JsonHoldsTheLevelsContributionsAndLimitsOfTheEvaluation) {
  const TCliRun run = RunCli({"predict", LayoutPath(), "--json"});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QJsonObject root = Json(run.Out);
  const TImmissionResult expected = Expected();
  const QJsonArray receivers = root.value("receivers").toArray();
  ASSERT_EQ(receivers.size(), 2);
  int levels = 0;
  for (int r = 0; r < 2; ++r) {
    const QJsonObject receiver = receivers[r].toObject();
    const QJsonArray contributions = receiver.value("contributions").toArray();
    ASSERT_EQ(contributions.size(), 2);
    for (int v = 1; v <= 25; ++v) {
      const int i = v - 1;
      EXPECT_EQ(JsonLevel(receiver.value("levels")[i]), expected.Level(r, v)) << r << " " << v;
      for (int t = 0; t < 2; ++t)
        EXPECT_EQ(JsonLevel(contributions[t].toObject().value("levels")[i]),
                  expected.Contribution(r, t, v))
            << r << " " << t << " " << v;
      EXPECT_EQ(receiver.value("overLimit")[i].toBool(), expected.OverLimit(r, v));
      if (expected.Level(r, v) > kNoValue) ++levels;
    }
  }
  EXPECT_GT(levels, 20);  // the fixture's entries have levels at most speeds
  EXPECT_EQ(receivers[0].toObject().value("limits")[0].toDouble(), 38.0);
  EXPECT_TRUE(receivers[1].toObject().value("limits")[0].isNull());
  // The overridden hub height and the breakdown of every path, all bands.
  EXPECT_EQ(root.value("turbines")[1].toObject().value("hubHeight").toDouble(), 110.0);
  const QJsonArray paths = root.value("paths").toArray();
  ASSERT_EQ(paths.size(), 4);
  const QJsonObject path = paths[3].toObject();  // T2 -> R2
  EXPECT_EQ(path.value("receiver").toString(), "R2");
  EXPECT_NEAR(path.value("groundDistance").toDouble(), std::hypot(1300.0, 100.0), 1e-9);
  ASSERT_EQ(path.value("bands").toArray().size(), 9);
  const QJsonObject band = path.value("bands")[5].toObject();  // 1 kHz
  EXPECT_NEAR(
      band.value("attenuation").toDouble(),
      band.value("adiv").toDouble() + band.value("aatm").toDouble() + band.value("agr").toDouble(),
      1e-9);
}

TEST_F(CliPredictTest, CsvAndTableCarryTheSameLevels) {
  const std::string csvFile = Dir.File("out.csv");
  const TCliRun csv = RunCli({"predict", LayoutPath(), "--csv", "-o", csvFile});
  ASSERT_EQ(csv.Status, kExitOk) << csv.Err;
  EXPECT_TRUE(csv.Out.empty());
  const std::string text = ReadBytes(csvFile);
  EXPECT_EQ(text.rfind("receiver,kind,turbine,1 m/s,", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("\nR1,limit,,38,38,"), std::string::npos);
  EXPECT_NE(text.find("\nR2,contribution,T2,"), std::string::npos);

  const TCliRun table = RunCli({"predict", LayoutPath()});
  ASSERT_EQ(table.Status, kExitOk) << table.Err;
  EXPECT_NE(table.Out.find("噪声预测"), std::string::npos);
  const TImmissionResult expected = Expected();
  char level[32];
  std::snprintf(level, sizeof level, "%.1f", expected.Level(1, 10));
  EXPECT_NE(table.Out.find(level), std::string::npos) << table.Out;
}

TEST_F(CliPredictTest, AnEntryMissingFromTheCatalogueIsWarnedAboutAndEndsAsDamaged) {
  TLayoutTurbine lost = Layout.Turbine(0);
  lost.Name = u"T9";
  lost.Entry.Type = u"no such type";
  Layout.InsertTurbine(2, lost);
  WriteLayout();
  const TCliRun run = RunCli({"predict", LayoutPath(), "--json"});
  EXPECT_EQ(run.Status, kExitDamaged);
  EXPECT_NE(run.Err.find("T9"), std::string::npos) << run.Err;
  const QJsonObject root = Json(run.Out);
  EXPECT_EQ(root.value("turbines")[2].toObject().value("status").toString(), "entryNotFound");
  // The others still count.
  EXPECT_EQ(JsonLevel(root.value("receivers")[0].toObject().value("levels")[9]),
            Expected().Level(0, 10));
}

TEST_F(CliPredictTest, RefusesBadLayoutsAndWrongUsage) {
  WriteBytes(Dir.File("bad.wtl"), R"({"format": "velmora-layout", "version": 1})");
  const TCliRun bad = RunCli({"predict", Dir.File("bad.wtl")});
  EXPECT_EQ(bad.Status, kExitCannotRead);
  EXPECT_NE(bad.Err.find("bad.wtl"), std::string::npos) << bad.Err;

  Layout.SetCatalogueFile(Dir.File("missing.wt"));
  WriteLayout();
  const TCliRun missing = RunCli({"predict", LayoutPath()});
  EXPECT_EQ(missing.Status, kExitCannotRead);
  EXPECT_NE(missing.Err.find("missing.wt"), std::string::npos) << missing.Err;

  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--json", "--csv"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--report"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--entry", "1"}).Status, kExitUsage);
}

TEST_F(CliPredictTest, WrittenAndShippedLayoutsFollowTheSchema) {
  // The fixture's layout with every optional member set.
  TLayoutReceiver stepped = Layout.Receiver(0);
  stepped.SpeedLimits = {{5, 40.0}, {9, 43.5}};
  stepped.Elevation = 12.0;
  Layout.SetReceiver(0, stepped);
  TImmissionConditions conditions = Layout.Conditions();
  conditions.SpeedReference = TWindSpeedReference::ws10m;
  conditions.ReportLA90 = true;
  Layout.SetConditions(conditions);
  WriteLayout();
  for (const std::string& file : {LayoutPath(), std::string(DEMO_LAYOUT)}) {
    const TSchemaValidation v = ValidateAgainstSchema(LAYOUT_SCHEMA, file);
    EXPECT_EQ(v.Status, 0) << file << ": " << v.Output;
  }
  // A member the schema does not know is refused by it as by the reader.
  WriteBytes(Dir.File("extra.wtl"), std::string(R"({"format": "velmora-layout", "version": 1,
    "catalogue": "", "turbines": [], "receivers": [], "name": "Nordfeld"})"));
  EXPECT_EQ(ValidateAgainstSchema(LAYOUT_SCHEMA, Dir.File("extra.wtl")).Status, 1);
  EXPECT_EQ(RunCli({"predict", Dir.File("extra.wtl")}).Status, kExitCannotRead);
}

TEST_F(CliPredictTest, TheDemoLayoutFindsAllItsEntriesInTheDemoCatalogue) {
  const TCliRun run = RunCli({"predict", DEMO_LAYOUT, "--json"});
  EXPECT_EQ(run.Status, kExitOk) << run.Err;
  for (const QJsonValue turbine : Json(run.Out).value("turbines").toArray())
    EXPECT_EQ(turbine.toObject().value("status").toString(), "ok");
}

TEST_F(CliPredictTest, TheReportSaysWhatTheMethodLeavesOut) {
  const std::string pdf = Dir.File("farm.pdf");
  const TCliRun run = RunCli({"predict", LayoutPath(), "--report", pdf});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  EXPECT_TRUE(run.Out.empty());
  QProcess process;
  process.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (const char* expected :
       {"噪声预测", "Abar", "Amisc", "±3 dB", "30", "1 公里", "31.5 Hz", "R1", "T2", "超过限值"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
