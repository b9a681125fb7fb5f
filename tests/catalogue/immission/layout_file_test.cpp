/*
 * Covers the layout file from both sides: what WriteLayoutFile and LayoutToJson produce, and what
 * ReadLayoutFile and LayoutFromJson take or refuse. The file functions work on disk, while the
 * Json functions take a path merely to resolve the relative file names inside the layout. Saving
 * is checked for content, member order and exact text. Reading is checked for defaults, ranges,
 * versions, duplicate names and damaged input, and a refusal has to be an ELayoutFileError, in
 * most tests one that names the member by its path. The JSON schema serves as a second source for
 * the member order and the numeric bounds.
 */
#include "catalogue/immission/layout_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/catalogue/immission/layout_range_cases.h"

namespace {

TImmissionLayout SampleLayout(const QString& Catalogue) {
  TImmissionLayout Layout;
  Layout.SetCatalogueFile(Catalogue.toStdString());
  TImmissionConditions C;
  // Temperature 15.5, humidity 80 and middle ground 0.25 differ from the defaults 10, 70 and 0.5,
  // so a member lost in saving cannot come back right by chance.
  C.Air = {15.5, 80, 99.8};
  C.Ground = {0.0, 0.25, 1.0};
  C.C0 = 2.0;
  C.SpeedReference = TWindSpeedReference::ws10m;
  C.UncertaintyMargin = 1.5;
  C.ReportLA90 = true;
  Layout.SetConditions(C);
  // The terrain file is put beside the catalogue as an absolute path. A save therefore has two
  // paths to make relative to the layout.
  Layout.SetGeoreference(
      {"EPSG:25832", (QFileInfo(Catalogue).absolutePath() + "/dem.tif").toStdString()});
  // The three turbines spread the optional members: the first has its own hub height, the second a
  // mode plan, the third is fixed. Absent and present members are thus both saved.
  Layout.InsertTurbine(
      0, TLayoutTurbine{u"WEA 1", -120.25, 3400.125, 12.5, {u"风机 A", u"V-1"}, 2, 119.5, false, std::nullopt});
  TTurbineModePlan Plan;
  Plan.At10m = true;
  Plan.Basis = "0123456789abcdef";
  // Set are the first and the last of the 25 places and one between them. The rest stay without a
  // mode and have to come back that way, distinct from kPlanOff.
  Plan.Modes[0] = kPlanOff;
  Plan.Modes[6] = 3;
  Plan.Modes[24] = 1;
  Layout.InsertTurbine(1, TLayoutTurbine{u"WEA 2", 0.1, 0.2, 0, {u"B", u""}, 1, std::nullopt, false, Plan});
  Layout.InsertTurbine(2, TLayoutTurbine{u"WEA 3", 5, 6, 0, {u"B", u""}, 2, std::nullopt, true, std::nullopt});
  Layout.InsertReceiver(0, TLayoutReceiver{u"Hof", 800, -900, 5, 3, 40.0, {{5, 42}, {8, 45.5}}});
  // 1.0 / 3.0 has no finite decimal form, so a number that text can only approximate goes through
  // the save as well.
  Layout.InsertReceiver(1, TLayoutReceiver{u"Schule", 1e4, 1.0 / 3.0, 0, 0, std::nullopt, {}});
  return Layout;
}

// gtest makes a new fixture object for each test, so each gets its own directory, which
// QTemporaryDir removes at the end.
class LayoutFile : public ::testing::Test {
 protected:
  QString Path(const QString& Name) const { return Dir.filePath(Name); }
  QTemporaryDir Dir;
};

TEST_F(LayoutFile, SavesAndLoadsEveryFieldWithTheCatalogueRelativeToTheLayout) {
  // The catalogue is a level below the layout, which makes its relative path "cat/turbines.wt"
  // differ from both the bare file name and the absolute path.
  ASSERT_TRUE(QDir(Dir.path()).mkpath("data/cat"));
  const QString Catalogue = Path("data/cat/turbines.wt");
  const TImmissionLayout Layout = SampleLayout(Catalogue);
  const QString File = Path("data/farm.wtl");
  WriteLayoutFile(Layout, File);

  // The raw JSON is examined besides the round trip, because writing and reading could share a
  // mistake and still agree with each other.
  QFile Saved(File);
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  const QJsonObject Root = QJsonDocument::fromJson(Saved.readAll()).object();
  EXPECT_EQ(Root.value("catalogue").toString(), "cat/turbines.wt");
  EXPECT_EQ(Root.value("format").toString(), "velmora-layout");
  EXPECT_EQ(Root.value("version").toInt(), 2);
  EXPECT_EQ(Root.value("crs").toString(), "EPSG:25832");
  EXPECT_EQ(Root.value("terrain").toString(), "cat/dem.tif");

  const TImmissionLayout Read = ReadLayoutFile(File);
  EXPECT_TRUE(Read.SameContent(Layout));
  // Reading joins the relative path with the layout's directory again, so the layout in memory
  // holds the absolute path it had before.
  EXPECT_EQ(Read.CatalogueFile(), Catalogue.toStdString());
  EXPECT_EQ(Read.Georeference().TerrainFile, Path("data/cat/dem.tif").toStdString());
}

// The schema's member order checked by the script: empty when the file
// keeps it, else what is out of order.
std::string KeyOrderProblem(const QString& File) {
  QProcess Check;
  // The script is run with the schema first and the layout file second. An interpreter that cannot
  // be started makes waitForFinished return false and so counts as a problem too.
  Check.start(QStringLiteral(KEY_ORDER_PYTHON),
              {QStringLiteral(KEY_ORDER_CHECK), QStringLiteral(LAYOUT_SCHEMA), File});
  if (!Check.waitForFinished(30000)) return "the check did not finish";
  // The exit code means something after a normal exit only, so a crash is excluded first.
  if (Check.exitStatus() == QProcess::NormalExit && Check.exitCode() == 0) return {};
  const QByteArray Said = Check.readAllStandardError();
  // An empty result stands for a file in order. A failed check that printed nothing therefore
  // needs a text of its own, or it would pass.
  return Said.isEmpty() ? std::string("the check failed") : Said.toStdString();
}

TEST_F(LayoutFile, SavesTheMembersInTheSchemasOrder) {
  const QString File = Path("farm.wtl");
  // The sample has optional members set on several objects, which gives the script more positions
  // to compare than a minimal layout would.
  WriteLayoutFile(SampleLayout(Path("a.wt")), File);  // every member the schema has
  EXPECT_EQ(KeyOrderProblem(File), "");
  // The check sees a re-sorted file (as QJsonDocument writes one).
  QFile Saved(File);
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  const QByteArray Sorted = QJsonDocument::fromJson(Saved.readAll()).toJson();
  Saved.close();
  const QString Resorted = Path("sorted.wtl");
  QFile Out(Resorted);
  ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
  Out.write(Sorted);
  // Closing flushes the text to disk before the script, a separate process, opens the file.
  Out.close();
  // QJsonObject keeps its keys sorted, so "catalogue" now comes before "format". Without this
  // second call, a script that finds fault with nothing would go unnoticed.
  EXPECT_NE(KeyOrderProblem(Resorted), "");
}

// A layout written by hand in the documented order and shape (a turbine or
// receiver per line) is saved byte for byte as it was: the program's save
// of a consultant's file changes only what was changed.
TEST_F(LayoutFile, AHandWrittenLayoutInTheDocumentedShapeSavesAsItWas) {
  // The text covers what the writer must decide: whole numbers without decimals, unset members
  // left out, "mode" written even at its default 1, and plan places as "off", null or a number.
  // The line break after the last brace belongs to the comparison.
  const QByteArray Written = R"({
  "format": "velmora-layout",
  "version": 2,
  "crs": "EPSG:25832",
  "terrain": "dem.tif",
  "catalogue": "turbines.wt",
  "conditions": {
    "temperature": 12.5,
    "humidity": 70,
    "pressure": 101.325,
    "groundSource": 0,
    "groundMiddle": 0.5,
    "groundReceiver": 1,
    "c0": 2,
    "windSpeedReference": "10m",
    "uncertaintyMargin": 1.5,
    "la90": true
  },
  "turbines": [
    { "name": "WEA 1", "x": 0, "y": 0, "entry": { "name": "风机 A", "type": "V-1" }, "mode": 1 },
    { "name": "WEA 2", "x": 420.25, "y": -150, "elevation": 8, "entry": { "name": "B", "type": "" }, "mode": 2, "hubHeight": 120, "fixed": true },
    { "name": "WEA 3", "x": 860, "y": 60, "entry": { "name": "B", "type": "" }, "mode": 1, "modePlan": { "windSpeedReference": "hubHeight", "basis": "0123456789abcdef", "modes": ["off", null, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, null] } }
  ],
  "receivers": [
    { "name": "学校", "x": 1700, "y": 650, "height": 6, "elevation": 5, "limit": 35, "speedLimits": [{ "windSpeed": 8, "limit": 38 }, { "windSpeed": 9, "limit": 40.5 }] },
    { "name": "Hof", "x": -1100, "y": -900, "height": 4 }
  ]
}
)";
  const QString File = Path("farm.wtl");
  // The same path serves for reading and writing, so relative names are made absolute and then
  // relative again, ending where they began.
  EXPECT_EQ(LayoutToJson(LayoutFromJson(Written, File), File), Written);
}

TEST_F(LayoutFile, SavingOverAnOldFileReplacesItWhole) {
  const QString File = Path("farm.wtl");
  WriteLayoutFile(SampleLayout(Path("a.wt")), File);
  // The empty layout gives a shorter file than the sample. Had the old file been overwritten from
  // its start without being cut, its tail would remain and spoil the JSON.
  TImmissionLayout Smaller;
  WriteLayoutFile(Smaller, File);
  EXPECT_TRUE(ReadLayoutFile(File).SameContent(Smaller));
  // Nothing is left beside it.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"farm.wtl"});
}

TEST_F(LayoutFile, AbsentOptionalMembersTakeTheDefaults) {
  const QByteArray Json = R"({"format": "velmora-layout", "version": 1, "catalogue": "",
    "turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}}],
    "receivers": [{"name": "R", "x": 3, "y": 4}]})";
  // The file x.wtl is never created; LayoutFromJson needs the path just as a base for relative
  // names.
  const TImmissionLayout Layout = LayoutFromJson(Json, Path("x.wtl"));
  EXPECT_EQ(Layout.CatalogueFile(), "");
  EXPECT_EQ(Layout.Conditions(), TImmissionConditions{});
  EXPECT_EQ(Layout.Conditions().Air.Temperature, 10.0);
  EXPECT_EQ(Layout.Conditions().Air.RelativeHumidity, 70.0);
  EXPECT_EQ(Layout.Conditions().Ground.Middle, 0.5);
  ASSERT_EQ(Layout.TurbineCount(), 1);
  // A turbine without "mode" runs in mode 1, since modes count from 1. A missing hub height, in
  // contrast, stays unset and is not replaced by a number.
  EXPECT_EQ(Layout.Turbine(0).Mode, 1);
  EXPECT_FALSE(Layout.Turbine(0).HubHeight.has_value());
  ASSERT_EQ(Layout.ReceiverCount(), 1);
  EXPECT_EQ(Layout.Receiver(0).Height, 4.0);
  EXPECT_FALSE(Layout.Receiver(0).Limit.has_value());
}

TEST_F(LayoutFile, RefusesWhatBreaksTheSchemaNamingTheMember) {
  struct TCase {
    const char* Json;
    const char* Names;  // part of the message
  };
  // Head leaves its object open after a comma, so each case brings the remaining members and the
  // closing brace. It says version 1, and the cases with a mode plan still expect errors inside
  // the plan: a plan does not need version 2.
  const char* Head = R"({"format": "velmora-layout", "version": 1, "catalogue": "", )";
  // The message must hold the path of the member, with indices from 0. Speed limits of 8 and then
  // 6 m/s are out of ascending order, which is blamed on the second: speedLimits[1].windSpeed. A
  // misspelt "hubheight" is refused as unknown, not skipped, so a typing error cannot silently
  // lose a value.
  const TCase Cases[] = {
      {R"("turbines": [], "receivers": [], "extra": 1})", "extra"},
      {R"("turbines": [{"name": "T", "x": "1", "y": 2, "entry": {"name": "E", "type": "V"}}], "receivers": []})",
       "turbines[0].x"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2}], "receivers": []})", "turbines[0].entry"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "mode": 1.5}], "receivers": []})",
       "turbines[0].mode"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "hubheight": 90}], "receivers": []})",
       "turbines[0].hubheight"},
      {R"("turbines": [], "receivers": [{"name": "R", "x": 1, "y": 2, "height": -1}]})",
       "receivers[0].height"},
      {R"("turbines": [], "receivers": [{"name": "R", "x": 1, "y": 2, "speedLimits": [{"windSpeed": 8, "limit": 40}, {"windSpeed": 6, "limit": 38}]}]})",
       "receivers[0].speedLimits[1].windSpeed"},
      {R"("conditions": {"humidity": 101}, "turbines": [], "receivers": []})",
       "conditions.humidity"},
      {R"("conditions": {"windSpeedReference": "80m"}, "turbines": [], "receivers": []})",
       "conditions.windSpeedReference"},
      {R"("receivers": []})", "turbines"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "fixed": 1}], "receivers": []})",
       "turbines[0].fixed"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "modePlan": {"windSpeedReference": "hubHeight", "basis": "0123456789abcdef", "modes": [1]}}], "receivers": []})",
       "turbines[0].modePlan.modes"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "modePlan": {"windSpeedReference": "hubHeight", "basis": "0123456789abcdef", "modes": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,7]}}], "receivers": []})",
       "turbines[0].modePlan.modes[24]"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "modePlan": {"windSpeedReference": "hubHeight", "basis": "0123456789abcdef", "modes": [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,"on",1]}}], "receivers": []})",
       "turbines[0].modePlan.modes[23]"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "modePlan": {"windSpeedReference": "hubHeight", "basis": "12", "modes": []}}], "receivers": []})",
       "turbines[0].modePlan.basis"},
      {R"("turbines": [{"name": "T", "x": 1, "y": 2, "entry": {"name": "E", "type": "V"}, "modePlan": {"windSpeedReference": "80m", "basis": "0123456789abcdef", "modes": []}}], "receivers": []})",
       "turbines[0].modePlan.windSpeedReference"},
  };
  for (const TCase& Case : Cases) {
    try {
      LayoutFromJson(QByteArray(Head) + Case.Json, Path("x.wtl"));
      ADD_FAILURE() << "accepted " << Case.Json;
    } catch (const ELayoutFileError& E) {
      // The message may say more than the path, so containing it is enough.
      EXPECT_NE(std::string(E.what()).find(Case.Names), std::string::npos)
          << E.what() << " for " << Case.Json;
    }
  }
}

TEST_F(LayoutFile, ReadsEveryFieldWithinItsRangeAndRefusesItJustBeyond) {
  // The cases carry their own verdict. For one that should be refused the check after the call
  // fails if nothing was thrown; for one that should be admitted the check in the handler fails if
  // something was. A refusal must also name the member's path.
  for (const auto& Case : layout_range_cases::RangeCases()) {
    try {
      LayoutFromJson(QByteArray::fromStdString(Case.Json), Path("x.wtl"));
      EXPECT_TRUE(Case.Admitted) << "accepted " << Case.Label;
    } catch (const ELayoutFileError& E) {
      EXPECT_FALSE(Case.Admitted) << "refused " << Case.Label << ": " << E.what();
      EXPECT_NE(std::string(E.what()).find(Case.Path), std::string::npos)
          << E.what() << " for " << Case.Label;
    }
  }
}

// The schema's object of the member at Path (turbines, receivers, speed
// limits or the conditions).
QJsonObject SchemaMember(const QJsonObject& Schema, TLayoutPlace Place, const QString& Key) {
  const QJsonObject Properties = Schema.value("properties").toObject();
  // Lists keep the description of their elements under "items", so the members of a turbine are at
  // properties, turbines, items, properties.
  auto Items = [&](const char* List) {
    return Properties.value(List).toObject().value("items").toObject().value("properties").toObject();
  };
  QJsonObject Object;
  switch (Place) {
    case TLayoutPlace::lpConditions:
      Object = Properties.value("conditions").toObject().value("properties").toObject();
      break;
    case TLayoutPlace::lpTurbine:
      Object = Items("turbines");
      break;
    case TLayoutPlace::lpReceiver:
      Object = Items("receivers");
      break;
    case TLayoutPlace::lpSpeedLimit:
      // Speed limits are a list inside the receiver's element, so the same steps are taken once
      // more from there.
      Object = Items("receivers")
                   .value("speedLimits")
                   .toObject()
                   .value("items")
                   .toObject()
                   .value("properties")
                   .toObject();
      break;
  }
  QJsonObject Member = Object.value(Key).toObject();
  // A member may refer to a shared definition instead of stating its bounds. The part after the
  // last slash is the definition's name. One reference is followed; a definition that itself
  // refers further is not resolved.
  if (Member.contains("$ref")) {
    const QString Name = Member.value("$ref").toString().section('/', -1);
    Member = Schema.value("definitions").toObject().value(Name).toObject();
  }
  return Member;
}

TEST_F(LayoutFile, TheSchemaStatesTheBoundsOfTheRangeTable) {
  QFile File(QStringLiteral(LAYOUT_SCHEMA));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QJsonObject Schema = QJsonDocument::fromJson(File.readAll()).object();
  for (const TLayoutFieldRange& Range : LayoutFieldRanges()) {
    // The key is built from pointer and length, so it does not depend on a terminating null.
    const QString Key = QString::fromLatin1(Range.Key.data(), Range.Key.size());
    const QJsonObject Member = SchemaMember(Schema, Range.Place, Key);
    // A key that the schema lacks gives an empty object through all the lookups, and this is where
    // that is noticed.
    ASSERT_FALSE(Member.isEmpty()) << Key.toStdString();
    EXPECT_EQ(Member.value("type").toString(), Range.Integer ? "integer" : "number")
        << Key.toStdString();
    // An exclusive and an inclusive bound have different keywords, so a bound stated under the
    // wrong one counts as absent. An absent bound reads as -1e300 here, or 1e300 for the maximum,
    // and matches nothing but a table entry of that very number.
    EXPECT_EQ(Member.value(Range.LowExclusive ? "exclusiveMinimum" : "minimum").toDouble(-1e300),
              Range.Low)
        << Key.toStdString();
    EXPECT_EQ(Member.value("maximum").toDouble(1e300), Range.High) << Key.toStdString();
  }
}

TEST_F(LayoutFile, RefusesASecondTurbineOrReceiverOfTheSameName) {
  const char* Head = R"({"format": "velmora-layout", "version": 1, "catalogue": "", )";
  // The fragments are repeated unchanged, so the name is the one thing the reader can object to:
  // same place and same entry are no reason.
  const char* T = R"({"name": "T2", "x": 0, "y": 0, "entry": {"name": "E", "type": "V"}})";
  const char* R = R"({"name": "R1", "x": 0, "y": 0})";
  const struct {
    std::string Json;
    const char* Names;
  } Cases[] = {
      {std::string(R"("turbines": [)") + T + ", " + T + R"(], "receivers": []})",
       "turbines[1].name"},
      {std::string(R"("turbines": [], "receivers": [)") + R + ", " + R + ", " + R + "]}",
       "receivers[1].name"},
  };
  for (const auto& Case : Cases) {
    try {
      LayoutFromJson(QByteArray(Head) + QByteArray::fromStdString(Case.Json), Path("x.wtl"));
      ADD_FAILURE() << "accepted " << Case.Json;
    } catch (const ELayoutFileError& E) {
      EXPECT_NE(std::string(E.what()).find(Case.Names), std::string::npos) << E.what();
    }
  }
  // Names that differ only in their case are different names.
  EXPECT_NO_THROW(LayoutFromJson(QByteArray(Head) + R"("turbines": [], "receivers": [)" + R +
                                     R"(, {"name": "r1", "x": 1, "y": 1}]})",
                                 Path("x.wtl")));
}

TEST_F(LayoutFile, RefusesOtherFilesAndVersionsAndNamesTheFileWhenReading) {
  // Three grounds for refusing before any member is looked at in detail: text that is not complete
  // JSON, another format name, and a version above the newest known, 2.
  EXPECT_THROW(LayoutFromJson("{", Path("x.wtl")), ELayoutFileError);
  EXPECT_THROW(LayoutFromJson(R"({"format": "other", "version": 1})", Path("x.wtl")),
               ELayoutFileError);
  EXPECT_THROW(LayoutFromJson(R"({"format": "velmora-layout", "version": 3, "catalogue": "",
                                  "turbines": [], "receivers": []})",
                              Path("x.wtl")),
               ELayoutFileError);
  // Version 1 is read, without the members of version 2.
  EXPECT_NO_THROW(LayoutFromJson(R"({"format": "velmora-layout", "version": 1, "catalogue": "",
                                     "turbines": [], "receivers": []})",
                                 Path("x.wtl")));
  // "crs" belongs to version 2. In a file that calls itself version 1 it is refused like an
  // unknown member, not quietly accepted.
  EXPECT_THROW(LayoutFromJson(R"({"format": "velmora-layout", "version": 1, "catalogue": "",
                                  "crs": "EPSG:25832", "turbines": [], "receivers": []})",
                              Path("x.wtl")),
               ELayoutFileError);
  EXPECT_THROW(LayoutFromJson(R"({"format": "velmora-layout", "version": 2, "catalogue": "",
                                  "terrain": "", "turbines": [], "receivers": []})",
                              Path("x.wtl")),
               ELayoutFileError);
  // Here the error is about the file itself, so its name takes the place of a member path in the
  // message.
  try {
    ReadLayoutFile(Path("missing.wtl"));
    ADD_FAILURE() << "read a missing file";
  } catch (const ELayoutFileError& E) {
    EXPECT_NE(std::string(E.what()).find("missing.wtl"), std::string::npos) << E.what();
  }
}

TEST_F(LayoutFile, EveryCutOrBitFlipOfAFileIsReadOrRefusedCleanly) {
  const QByteArray Json = LayoutToJson(SampleLayout(Path("a.wt")), Path("x.wtl"));
  int Read = 0;
  // Both outcomes are fine for damaged text, but an exception of another type leaves the lambda
  // and fails the test. What is accepted must also be free of problems by LayoutProblems, so
  // damage cannot slip in a layout that the rest of the program would reject.
  auto Try = [&](const QByteArray& Damaged) {
    try {
      const TImmissionLayout Layout = LayoutFromJson(Damaged, Path("x.wtl"));
      EXPECT_TRUE(LayoutProblems(Layout).empty());
      ++Read;
    } catch (const ELayoutFileError&) {
    }
  };
  // Lengths start at 0, the empty file, and stay below the full size, so the undamaged text is
  // never tried. The step of 7 keeps the number of parses moderate.
  for (qsizetype Length = 0; Length < Json.size(); Length += 7) Try(Json.left(Length));
  for (qsizetype At = 0; At < Json.size(); At += 5) {
    QByteArray Damaged = Json;
    // Flipping this bit turns the digit 1 (0x31) into 5 (0x35), which often leaves a valid number,
    // while other characters become ones that break the syntax.
    Damaged[At] = static_cast<char>(Damaged[At] ^ 0x04);
    Try(Damaged);
  }
  // Some flips land in a name or a digit and still make a layout.
  EXPECT_GT(Read, 0);
}

}  // namespace
