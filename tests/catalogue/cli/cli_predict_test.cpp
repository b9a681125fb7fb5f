// The predict command: the immission check of a layout file.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_detail_selection.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/used_entries_digest.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/print/qt/immission_report_pdf.h"
#include "cli_test_support.h"
#include "lib/text.h"
#include "tests/catalogue/immission/layout_range_cases.h"

namespace {

// Runs the command on files in a scratch directory and compares it with the evaluation functions
// called directly. The constructor sets up a complete farm: two turbines, one of each entry kind,
// and two receivers of which only R1 has a limit. A test that needs something else changes Layout
// and writes it again.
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

  // Must follow a change to Layout; both the command and Expected read the file, not the member.
  void WriteLayout() { WriteLayoutFile(Layout, QString::fromStdString(LayoutPath())); }
  std::string LayoutPath() const { return Dir.File("farm.wtl"); }

  // What the layout window shows for the layout: the same functions on the
  // same files.
  TImmissionResult Expected() const {
    // The layout comes from the file as it stands now, the entries from Catalogue as loaded in the
    // constructor. A test that alters the catalogue therefore cannot compare with this result and
    // has to evaluate its own database.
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
      // Compared without a tolerance: the numbers in the JSON must carry enough digits to give
      // back the same double.
      EXPECT_EQ(JsonLevel(receiver.value("levels")[i]), expected.Level(r, v)) << r << " " << v;
      for (int t = 0; t < 2; ++t)
        EXPECT_EQ(JsonLevel(contributions[t].toObject().value("levels")[i]),
                  expected.Contribution(r, t, v))
            << r << " " << t << " " << v;
      EXPECT_EQ(receiver.value("overLimit")[i].toBool(), expected.OverLimit(r, v));
      // Counts the speeds with a level, because two missing values also compare equal and the loop
      // would pass on an empty result.
      if (expected.Level(r, v) > kNoValue) ++levels;
    }
  }
  EXPECT_GT(levels, 20);  // the fixture's entries have levels at most speeds
  EXPECT_EQ(receivers[0].toObject().value("limits")[0].toDouble(), 38.0);
  EXPECT_TRUE(receivers[1].toObject().value("limits")[0].isNull());
  // The overridden hub height and the breakdown of every path, all bands.
  EXPECT_EQ(root.value("turbines")[1].toObject().value("hubHeight").toDouble(), 110.0);
  // One path for every pair of receiver and turbine, 2 x 2. The last belongs to the measurement
  // entry, whose one-third octaves still come out as 9 bands.
  const QJsonArray paths = root.value("paths").toArray();
  ASSERT_EQ(paths.size(), 4);
  const QJsonObject path = paths[3].toObject();  // T2 -> R2
  EXPECT_EQ(path.value("receiver").toString(), "R2");
  // T2 stands at (500, 100) and R2 at (-800, 0), so the distance in plan is the root of 1300 x
  // 1300 + 100 x 100, about 1303.8 m; heights do not enter.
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
  // A limit belongs to the receiver and not to a turbine, hence the empty third cell.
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
  // The entry name still exists in the catalogue, but an entry is found by name and type together,
  // so the changed type is enough to lose it.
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

// The cells of a CSV row that begins with Head (receiver,kind,turbine):
// the 25 speeds; empty when there is no such row.
std::vector<std::string> CsvCells(const std::string& Csv, const std::string& Head) {
  // The newline ties Head to the start of a line; the header row comes first, so a data row has
  // one before it. For a row without a turbine Head ends in a comma itself: "R2,complete,"
  // searches for "R2,complete,,".
  const size_t at = Csv.find("\n" + Head + ",");
  if (at == std::string::npos) return {};
  const size_t begin = at + 1 + Head.size() + 1;
  // If the last row has no newline, find gives npos, and substr cuts the oversized length to the
  // end of the text.
  const std::string line = Csv.substr(begin, Csv.find('\n', begin) - begin);
  std::vector<std::string> cells;
  size_t from = 0;
  for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
    cells.push_back(line.substr(from, comma - from));
  // The last cell has no comma after it. Adding it outside the loop also keeps an empty one, so 24
  // commas give 25 cells.
  cells.push_back(line.substr(from));
  return cells;
}

// Goes through ways in which a turbine can lose its sound power and holds the warning, the JSON,
// the CSV and the table against the same expectation: the turbine, the reason and the speeds
// concerned.
TEST_F(CliPredictTest, EachWayATurbineDropsOutMarksTheLevelsFlagsThemAndEndsAsDamaged) {
  struct TCase {
    const char* Name;
    const char* Turbine;  // the one left out
    const char* Reason;
    std::vector<int> Speeds;  // where it is left out (m/s); others complete
    std::function<void(TImmissionLayout&, TTurbineDatabase&)> Change;
  };
  std::vector<int> every;
  for (int v = 1; v <= 25; ++v) every.push_back(v);
  // 3 to 22 m/s, the range in which the product runs: outside it a missing level is normal and the
  // result counts as complete.
  std::vector<int> inRange;
  for (int v = 3; v <= 22; ++v) inRange.push_back(v);
  const std::vector<TCase> cases = {
      {"entry renamed", "T2", "entryNotFound", every,
       [](TImmissionLayout&, TTurbineDatabase& db) { db.GetItems(1)->SetName(u"Messung neu"); }},
      {"entry missing", "T1", "entryNotFound", every,
       [](TImmissionLayout& layout, TTurbineDatabase&) {
         TLayoutTurbine t = layout.Turbine(0);
         t.Entry.Type = u"no such type";
         layout.SetTurbine(0, t);
       }},
      {"mode beyond the product's modes", "T1", "noSuchMode", every,
       [](TImmissionLayout& layout, TTurbineDatabase&) {
         TLayoutTurbine t = layout.Turbine(0);
         t.Mode = 5;
         layout.SetTurbine(0, t);
       }},
      {"second mode of a measurement", "T2", "noSuchMode", every,
       [](TImmissionLayout& layout, TTurbineDatabase&) {
         TLayoutTurbine t = layout.Turbine(1);
         t.Mode = 2;
         layout.SetTurbine(1, t);
       }},
      {"no spectrum", "T1", "noSpectrum", every,
       [](TImmissionLayout&, TTurbineDatabase& db) {
         for (double& band : db.GetItems(0)->Spectrum()) band = kNoValue;
       }},
      // The product runs from 3 to 22 m/s; T1's mode has no levels entered.
      {"no level between cut-in and cut-out", "T1", "noLevelInRange", inRange,
       [](TImmissionLayout&, TTurbineDatabase& db) {
         // T1 runs in mode 2, which is element 1 of the list; the cast holds because item 0 is the
         // product.
         auto& product = static_cast<TTurbineProductInformation&>(*db.GetItems(0));
         for (int v = 1; v <= 25; ++v) product.ModeInformationList()[1].Lw()[v] = 0.0;
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TImmissionLayout layout;
    // Layout and catalogue start from the fixture's state in every case, so one case's change does
    // not reach the next. The changed catalogue gets a file of its own and the layout must be
    // pointed to it, or the command would read the intact farm.wt.
    layout.Assign(Layout);
    TTurbineDatabase db;
    ASSERT_TRUE(db.LoadFromFile(Dir.File("farm.wt")));
    c.Change(layout, db);
    db.SaveToFile(Dir.File("changed.wt"));
    layout.SetCatalogueFile(Dir.File("changed.wt"));
    const std::string file = Dir.File("changed.wtl");
    WriteLayoutFile(layout, QString::fromStdString(file));
    auto leftOutAt = [&](int v) {
      return std::find(c.Speeds.begin(), c.Speeds.end(), v) != c.Speeds.end();
    };

    const TCliRun json = RunCli({"predict", file, "--json"});
    EXPECT_EQ(json.Status, kExitDamaged) << json.Err;
    // One warning line, naming the turbine.
    EXPECT_NE(json.Err.find(std::string(" ") + c.Turbine + " ("), std::string::npos) << json.Err;
    EXPECT_EQ(std::count(json.Err.begin(), json.Err.end(), '\n'), 1) << json.Err;
    {
      // In English the one turbine is named in the singular.
      const TEnglishMessages english;
      const TCliRun inEnglish = RunCli({"predict", file, "--json"});
      EXPECT_NE(inEnglish.Err.find(std::string("Wind turbine ") + c.Turbine + " ("),
                std::string::npos)
          << inEnglish.Err;
    }
    const QJsonObject root = Json(json.Out);
    // The default is the opposite of what is expected, so a missing member fails too.
    EXPECT_FALSE(root.value("complete").toBool(true));
    ASSERT_EQ(root.value("leftOut").toArray().size(), 1);
    const QJsonObject left = root.value("leftOut")[0].toObject();
    EXPECT_EQ(left.value("turbine").toString(), c.Turbine);
    EXPECT_EQ(left.value("reason").toString(), c.Reason);
    EXPECT_EQ(left.value("windSpeeds").toArray().size(), static_cast<qsizetype>(c.Speeds.size()));
    for (const QJsonValue receiver : root.value("receivers").toArray()) {
      for (int v = 1; v <= 25; ++v) {
        // The two members must agree at every speed: complete is false exactly where the turbine's
        // name is in leftOut. In the last case that is 3 to 22 m/s, elements 2 to 21, while 1 m/s
        // is still complete.
        EXPECT_EQ(receiver.toObject().value("complete")[v - 1].toBool(), !leftOutAt(v)) << v;
        const QJsonArray names = receiver.toObject().value("leftOut")[v - 1].toArray();
        EXPECT_EQ(names.contains(QString::fromLatin1(c.Turbine)), leftOutAt(v)) << v;
      }
    }

    const TCliRun csv = RunCli({"predict", file, "--csv"});
    EXPECT_EQ(csv.Status, kExitDamaged);
    const std::vector<std::string> complete = CsvCells(csv.Out, "R2,complete,");
    const std::vector<std::string> reasons = CsvCells(csv.Out, std::string("R2,leftOut,") + c.Turbine);
    ASSERT_EQ(complete.size(), 25u) << csv.Out;
    ASSERT_EQ(reasons.size(), 25u) << csv.Out;
    for (int v = 1; v <= 25; ++v) {
      EXPECT_EQ(complete[v - 1], leftOutAt(v) ? "false" : "true") << v;
      EXPECT_EQ(reasons[v - 1], leftOutAt(v) ? c.Reason : "") << v;
    }

    const TCliRun table = RunCli({"predict", file});
    EXPECT_EQ(table.Status, kExitDamaged);
    // A level of a speed it lacks carries the mark; the legend names it.
    const TImmissionResult expected = [&] {
      // Evaluated with this case's altered database, as Expected would use the unchanged
      // Catalogue. At the speeds concerned the level is what the remaining turbine alone gives.
      const TImmissionLayout read = ReadLayoutFile(QString::fromStdString(file));
      return EvaluateImmission(read, LayoutSoundPowers(read, db));
    }();
    char marked[40];
    std::snprintf(marked, sizeof marked, " %.1f?", expected.Level(1, c.Speeds.front()));
    // The first speed left out is 1 m/s, or 3 m/s in the last case. If the other turbine has no
    // level there either, there is no number to mark and the mark goes on the dashes.
    if (expected.Level(1, c.Speeds.front()) > kNoValue)
      EXPECT_NE(table.Out.find(marked), std::string::npos) << marked << "\n" << table.Out;
    else
      EXPECT_NE(table.Out.find(" --?"), std::string::npos) << table.Out;
    EXPECT_NE(table.Out.find(std::string("\n  ") + c.Turbine + ": "), std::string::npos)
        << table.Out;
  }
}

TEST_F(CliPredictTest, ACompleteLayoutHasNoMarkNoTurbineLeftOutAndEndsWell) {
  const TCliRun json = RunCli({"predict", LayoutPath(), "--json"});
  ASSERT_EQ(json.Status, kExitOk) << json.Err;
  EXPECT_TRUE(json.Err.empty()) << json.Err;
  const QJsonObject root = Json(json.Out);
  EXPECT_TRUE(root.value("complete").toBool(false));
  EXPECT_TRUE(root.value("leftOut").toArray().isEmpty());
  for (const QJsonValue v : root.value("receivers")[0].toObject().value("complete").toArray())
    EXPECT_TRUE(v.toBool(false));
  const TCliRun csv = RunCli({"predict", LayoutPath(), "--csv"});
  EXPECT_EQ(csv.Out.find(",leftOut,"), std::string::npos);
  EXPECT_EQ(CsvCells(csv.Out, "R1,complete,"), std::vector<std::string>(25, "true"));
  // No question mark at all may stand in the table, as it is the mark of an incomplete level.
  EXPECT_EQ(RunCli({"predict", LayoutPath()}).Out.find('?'), std::string::npos);
}

// "-" is standard input; the catalogue named in it is then relative to the
// working directory.
TEST_F(CliPredictTest, ADashReadsTheLayoutFromStandardInput) {
  const TCliRun fromFile = RunCli({"predict", LayoutPath(), "--json"});
  ASSERT_EQ(fromFile.Status, kExitOk) << fromFile.Err;
  QProcess process;
  // Started in the scratch directory, where farm.wt lies, so that a relative catalogue name in the
  // piped layout can be resolved.
  process.setWorkingDirectory(QString::fromStdString(Dir.File("")));
  process.start(VELMORA_CLI_PROGRAM, {"predict", "-", "--json"});
  ASSERT_TRUE(process.waitForStarted(30000));
  process.write(QByteArray::fromStdString(ReadBytes(LayoutPath())));
  // Sends the end of input; without it the program would go on waiting for the rest of the layout
  // and not finish.
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), kExitOk) << process.readAllStandardError().toStdString();
  const QJsonObject piped = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  const QJsonObject file = Json(fromFile.Out);
  EXPECT_EQ(piped.value("layout").toString(), "-");
  ASSERT_FALSE(piped.value("receivers").toArray().isEmpty());
  // The layout member itself differs, a dash against a path, so the comparison covers members that
  // must not depend on where the layout came from.
  for (const char* key : {"receivers", "turbines", "paths", "catalogueUsed"})
    EXPECT_EQ(piped.value(key), file.value(key)) << key;

  // Not a layout on standard input: refused, saying where it came from.
  QProcess bad;
  bad.start(VELMORA_CLI_PROGRAM, {"predict", "-"});
  ASSERT_TRUE(bad.waitForStarted(30000));
  bad.write("{");
  bad.closeWriteChannel();
  ASSERT_TRUE(bad.waitForFinished(60000));
  EXPECT_EQ(bad.exitCode(), kExitCannotRead);
  EXPECT_TRUE(bad.readAllStandardError().startsWith("velmora-cli: -: "));
}

// The same range cases as the reader's test: the schema admits and refuses
// exactly what the reader does.
TEST_F(CliPredictTest, TheSchemaAdmitsAndRefusesWhatTheReaderDoes) {
  const std::string file = Dir.File("range.wtl");
  for (const auto& c : layout_range_cases::RangeCases()) {
    WriteBytes(file, c.Json);
    // The validator's status is 0 for an admitted file and 1 for a refused one; comparing the
    // exact number keeps some other failure from passing for a refusal.
    EXPECT_EQ(ValidateAgainstSchema(LAYOUT_SCHEMA, file).Status, c.Admitted ? 0 : 1) << c.Label;
  }
}

// The text of a PDF, the moment of printing (the footer's date and time)
// masked.
QString PdfText(const std::string& Pdf) {
  QProcess process;
  process.start("pdftotext", {QString::fromStdString(Pdf), "-"});
  // If the tool does not start or runs too long the text is empty; callers look for some expected
  // content, so that two empty texts do not count as equal reports.
  if (!process.waitForFinished(30000)) return {};
  QString text = QString::fromUtf8(process.readAllStandardOutput());
  text.replace(QRegularExpression(R"(\d{4}年\d{1,2}月\d{1,2}日 \d\d:\d\d)"), "<time>");
  return text;
}

// The window prints from the open catalogue; once that is saved, predict on
// the saved files prints the same report, and before that the report says
// it used unsaved changes.
TEST_F(CliPredictTest, AfterSavingPredictReproducesTheReportOfTheOpenCatalogue) {
  // The open catalogue with an edit: the product's hub height.
  TTurbineDatabase open;
  ASSERT_TRUE(open.LoadFromFile(Dir.File("farm.wt")));
  // Changes the entry only in memory; farm.wt keeps the old height until SaveToFile below.
  open.GetItems(0)->SetHubHeight(131.0);
  const TImmissionLayout layout = ReadLayoutFile(QString::fromStdString(LayoutPath()));
  auto windowReport = [&](bool unsaved, const std::string& pdf) {
    const auto sources = LayoutSoundPowers(layout, open);
    const TImmissionResult result = EvaluateImmission(layout, sources);
    const TImmissionReport report{layout, sources, result, u"farm.wtl",
                                  TCatalogueUsed{Dir.File("farm.wt"), unsaved,
                                                 UsedEntriesDigest(layout, open)}};
    WriteImmissionReportPdf(report, pdf);
    return PdfText(pdf);
  };
  const QString before = windowReport(true, Dir.File("window-unsaved.pdf"));
  EXPECT_TRUE(before.contains(QString::fromStdU16String(immission_texts::CatalogueUnsaved())));
  // predict on the files as they are gives other values, and another digest.
  ASSERT_EQ(RunCli({"predict", LayoutPath(), "--report", Dir.File("old.pdf")}).Status, kExitOk);
  const QString old = PdfText(Dir.File("old.pdf"));
  EXPECT_NE(old, before);
  // The digest is made from the entries used, so that of the edited product must not appear in a
  // report made from the old file.
  EXPECT_FALSE(old.contains(QString::fromStdString(UsedEntriesDigest(layout, open))));

  // From here the file and the open catalogue agree, so the whole text of the two reports has to
  // match, digest included.
  open.SaveToFile(Dir.File("farm.wt"));
  const QString after = windowReport(false, Dir.File("window-saved.pdf"));
  const TCliRun run = RunCli({"predict", LayoutPath(), "--report", Dir.File("cli.pdf")});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QString cli = PdfText(Dir.File("cli.pdf"));
  EXPECT_TRUE(cli.contains(QString::fromStdString(UsedEntriesDigest(layout, open))));
  // Shows that the text was extracted and the time masked; otherwise the comparison could pass on
  // two empty texts or fail on the clock.
  EXPECT_TRUE(cli.contains("<time>")) << cli.toStdString().substr(0, 400);
  EXPECT_EQ(cli, after);
}

// With the 10 m reference an entry whose roughness has no profile keeps its
// hub-height speeds: the outputs say so instead of passing them off as 10 m.
TEST_F(CliPredictTest, TheTenMetreReferenceWithoutAProfileIsSaidForTheTurbinesConcerned) {
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(Dir.File("farm.wt")));
  // A logarithmic wind profile divides by the roughness length, so with 0 there is none to convert
  // a speed from hub height to 10 m.
  db.GetItems(0)->SetRoughness(0.0);  // T1's entry
  db.SaveToFile(Dir.File("farm.wt"));
  TImmissionConditions conditions = Layout.Conditions();
  // The hub-height run is the counterpart: the same entry needs no conversion there, so neither
  // the JSON flag nor the table's warning may appear.
  for (const auto reference : {TWindSpeedReference::wsHubHeight, TWindSpeedReference::ws10m}) {
    conditions.SpeedReference = reference;
    Layout.SetConditions(conditions);
    WriteLayout();
    const bool at10m = reference == TWindSpeedReference::ws10m;
    const QJsonArray turbines = Json(RunCli({"predict", LayoutPath(), "--json"}).Out)
                                    .value("turbines")
                                    .toArray();
    EXPECT_EQ(turbines[0].toObject().value("profileUndefined").toBool(), at10m);
    EXPECT_FALSE(turbines[1].toObject().value("profileUndefined").toBool(true));
    const std::string table = RunCli({"predict", LayoutPath()}).Out;
    // The line break right after T1 makes sure that T2 is not listed with it.
    EXPECT_EQ(table.find(ToUtf8(immission_texts::WarnNoProfile()) + ": T1\n") != std::string::npos,
              at10m)
        << table;
  }
}

TEST_F(CliPredictTest, TheAppendixIsAtTheSpeedAskedForOrNearestALimit) {
  const TImmissionResult expected = Expected();
  // Returns the speed of the first appendix section found in the report, scanning upwards from 1
  // m/s, or 0 if there is none.
  const auto appendixAt = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args{"predict", LayoutPath(), "--report", Dir.File("a.pdf")};
    args.insert(args.end(), extra.begin(), extra.end());
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Status, kExitOk) << run.Err;
    const QString text = PdfText(Dir.File("a.pdf"));
    for (int v = 1; v <= 25; ++v)
      if (text.contains(QString::fromStdU16String(immission_texts::AppendixSection(v)))) return v;
    return 0;
  };
  // -1 cannot come out of appendixAt, so if no speed were chosen the comparison would fail instead
  // of matching by chance.
  EXPECT_EQ(appendixAt({}), DetailWindSpeed(expected).value_or(-1));
  EXPECT_EQ(appendixAt({"--appendix-speed", "7"}), 7);
  // 0 and 26 lie outside 1 to 25 m/s, 7.5 is not a whole speed and x is no number; each is a usage
  // error.
  for (const char* bad : {"0", "26", "7.5", "x"})
    EXPECT_EQ(RunCli({"predict", LayoutPath(), "--report", Dir.File("a.pdf"), "--appendix-speed", bad})
                  .Status,
              kExitUsage)
        << bad;
}

TEST_F(CliPredictTest, RefusesBadLayoutsAndWrongUsage) {
  // Valid JSON with a format and version, but without the catalogue, turbines and receivers.
  WriteBytes(Dir.File("bad.wtl"), R"({"format": "velmora-layout", "version": 1})");
  const TCliRun bad = RunCli({"predict", Dir.File("bad.wtl")});
  EXPECT_EQ(bad.Status, kExitCannotRead);
  EXPECT_NE(bad.Err.find("bad.wtl"), std::string::npos) << bad.Err;

  Layout.SetCatalogueFile(Dir.File("missing.wt"));
  WriteLayout();
  // The layout itself is well formed here; it is the catalogue it names that cannot be read, and
  // the message has to name that file.
  const TCliRun missing = RunCli({"predict", LayoutPath()});
  EXPECT_EQ(missing.Status, kExitCannotRead);
  EXPECT_NE(missing.Err.find("missing.wt"), std::string::npos) << missing.Err;

  // Two output formats at once, no layout, --report without its file, and an option that predict
  // does not take.
  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--json", "--csv"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--report"}).Status, kExitUsage);
  EXPECT_EQ(RunCli({"predict", LayoutPath(), "--entry", "1"}).Status, kExitUsage);
}

TEST_F(CliPredictTest, WrittenAndShippedLayoutsFollowTheSchema) {
  // The fixture's layout with every optional member set.
  TLayoutReceiver stepped = Layout.Receiver(0);
  // Limits that depend on the wind speed, as pairs of a speed in m/s and a level, beside the
  // receiver's single limit of 38.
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
  // The lists are empty but present, which leaves name as the member that is refused.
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
  // A missing pdftotext ends the test here instead of failing at every text looked for below.
  ASSERT_TRUE(process.waitForFinished(30000));
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  for (const char* expected :
       {"噪声预测", "Abar", "Amisc", "±3 dB", "30", "1 公里", "31.5 Hz", "R1", "T2", "超过限值"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
