// dump, build and convert between catalogue files and JSON.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "catalogue/calc/hub_height_recalculation.h"
#include "catalogue/calc/laeq_correction.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/cli/catalogue_json.h"
#include "cli_test_support.h"
#include "lib/date_time.h"

namespace {

// Exercises dump, build and convert by saving small catalogues to a scratch directory, running the
// commands through RunCli and comparing what comes out with the input. JSON captured from dump is
// written to a file first, because build takes paths. Results are checked at three levels: the
// JSON text, values loaded back into a TTurbineDatabase, and raw file bytes, which catch
// differences that the other two can hide. ParseObject reports a parse error without ending the
// test and then returns an empty object, whose members read as 0 or empty. Each test has its own
// scratch directory, so no files pass between tests.
QJsonObject ParseObject(const std::string& Json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(Json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  return doc.object();
}

// Runs each fixture catalogue through save, dump, build and a second dump. An ASSERT guards each
// command, because the next step reads the file or text that the command produced.
TEST(CliRoundTripTest, DumpBuildDumpIsLosslessAndRebuildsTheSameFileBytes) {
  TScratchDir dir;
  int index = 0;
  for (const auto& db : FixtureCatalogues()) {
    SCOPED_TRACE("fixture " + std::to_string(index));
    const std::string original = dir.File("original" + std::to_string(index) + ".wt");
    const std::string json = dir.File("dump" + std::to_string(index) + ".json");
    const std::string rebuilt = dir.File("rebuilt" + std::to_string(index) + ".wt");
    // Advanced only after the three names are made, so that original, dump and rebuilt share one
    // number and no fixture can read a file left by another.
    ++index;
    db->SaveToFile(original);

    const TCliRun first = RunCli({"dump", original});
    ASSERT_EQ(first.Status, kExitOk) << first.Err;
    EXPECT_EQ(first.Err, "");
    WriteBytes(json, first.Out);
    const TCliRun build = RunCli({"build", json, rebuilt});
    ASSERT_EQ(build.Status, kExitOk) << build.Err;
    EXPECT_EQ(build.Err, "");  // every member written by dump is known to build
    const TCliRun second = RunCli({"dump", rebuilt});
    ASSERT_EQ(second.Status, kExitOk) << second.Err;
    // Equal dumps prove only that what dump writes survives. The byte comparison after it also
    // catches a stored value that dump leaves out and build replaces with a default.
    EXPECT_EQ(second.Out, first.Out);
    EXPECT_EQ(ReadBytes(rebuilt), ReadBytes(original));
  }
}

// Pins member names and values, which the round trip cannot do: a name misspelt in the same way by
// dump and build would still rebuild the same file.
TEST(CliRoundTripTest, DumpWritesTheNamedMembersWithTheirValues) {
  TScratchDir dir;
  const std::string file = dir.File("mixed.wt");
  MixedCatalogue()->SaveToFile(file);
  const TCliRun run = RunCli({"dump", file});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QJsonObject root = ParseObject(run.Out);
  EXPECT_EQ(root["fileVersion"].toDouble(), 1.4);
  EXPECT_EQ(root["name"].toString(), QString::fromUtf8("Testkatalog 测试"));
  const QJsonArray entries = root["entries"].toArray();
  // The entries are picked by position below, up to index 3, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(entries.size(), 4);

  const QJsonObject product = entries[0].toObject();
  EXPECT_EQ(product["kind"].toString(), "product");
  EXPECT_EQ(product["spectrumSize"].toInt(), 9);
  EXPECT_EQ(product["name"].toString(), QString::fromUtf8("NW 3.2-126 \"标准\""));
  EXPECT_EQ(product["type"].toString(), "NW126/3200");
  EXPECT_EQ(product["hubHeight"].toDouble(), 117.5);
  EXPECT_EQ(product["modified"].toString(), "2024-02-29");
  EXPECT_EQ(product["notes"].toArray().size(), 3);
  EXPECT_EQ(product["inputType"].toInt(), 0);
  EXPECT_EQ(product["nrOfModes"].toInt(), 2);
  const QJsonArray modes = product["modes"].toArray();
  ASSERT_EQ(modes.size(), 2);
  // Per-speed arrays are zero-based while wind speeds start at 1 m/s, so index = speed - 1. Index
  // 3 is 4 m/s, where the second mode has 92 + 4.4 - 2 = 94.4.
  const QJsonArray lw = modes[1].toObject()["lw"].toArray();
  ASSERT_EQ(lw.size(), 25);
  EXPECT_EQ(lw[0].toDouble(), -200.0);                // 1 m/s
  EXPECT_EQ(lw[3].toDouble(), 92.0 + 4 * 1.1 - 2.0);  // 4 m/s
  EXPECT_EQ(modes[1].toObject()["power"].toArray()[3].toInt(), 900);
  // getMinMaxResults of a product counts a level of exactly 0.
  EXPECT_EQ(product["lwMin"].toDouble(), 0.0);
  const QJsonObject picture = product["picture"].toObject();
  EXPECT_EQ(picture["width"].toInt(), 5);
  EXPECT_EQ(picture["height"].toInt(), 3);
  // JSON has no binary type, so the bitmap travels as base64 text. Decoded, it must begin with the
  // BMP signature.
  EXPECT_TRUE(QByteArray::fromBase64(picture["bmp"].toString().toLatin1()).startsWith("BM"));
  // isNull is false for an absent member, so an entry without a picture must still write the key,
  // with the value null.
  EXPECT_TRUE(entries[1].toObject()["picture"].isNull());

  const QJsonObject measurement = entries[3].toObject();
  EXPECT_EQ(measurement["kind"].toString(), "measurement");
  EXPECT_EQ(measurement["spectrumSize"].toInt(), 27);
  EXPECT_EQ(measurement["temp"].toDouble(), 281.65);
  EXPECT_EQ(measurement["backgroundCorrectionType"].toInt(), 2);
  EXPECT_EQ(measurement["vMax"].toInt(), 7);
  // nrOfPoints is a value of its own and not the length of the points array: here it is 2 while
  // the array has 6 elements.
  EXPECT_EQ(measurement["nrOfPoints"].toInt(), 2);
  EXPECT_EQ(measurement["points"].toArray().size(), 6);
  EXPECT_EQ(measurement["points"][0]["lwSpectrum"].toArray().size(), 27);
  // A missing member would read as 0, so expecting -200 also proves that the member is there.
  EXPECT_EQ(measurement["points"][0]["correctedLw"][0].toDouble(), -200.0);
  EXPECT_EQ(measurement["background"].toArray().size(), 3);
  const QJsonArray samples = measurement["samples"].toArray();
  ASSERT_EQ(samples.size(), 2);
  EXPECT_EQ(samples[1]["distance"].toDouble(), 185.0);
  EXPECT_EQ(samples[1]["bgLaeq"].toDouble(), -200.0);
  // Not stored in the file, so -200 after loading.
  EXPECT_EQ(samples[0]["correctedLaeq"].toDouble(), -200.0);
  EXPECT_EQ(measurement["lwMin"].toDouble(), 95.0 + 3 * 0.3);
  EXPECT_EQ(measurement["directionCorrection"].toDouble(), 0.8);
}

TEST(CliRoundTripTest, UnpairedSurrogatesAreEscapedAndReadBackSoTheFileIsRebuiltByteForByte) {
  TScratchDir dir;
  const std::string original = dir.File("surrogates.wt");
  {
    TTurbineDatabase db;
    db.SetDBName(std::u16string(u"cat") + char16_t(0xDFFF));
    auto entry = ProductFixture(9, 1);
    // A lone high, a lone low, a pair in the wrong order, a real pair, and a
    // high surrogate that ends the text.
    entry->SetName(std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00) +
                   char16_t(0xDC01) + char16_t(0xD801) + u"\U0001F600" + char16_t(0xDBFF));
    entry->SetNotes({std::u16string(1, char16_t(0xD83D)), u"ok"});
    db.Add(std::move(entry));
    db.SaveToFile(original);
  }
  const TCliRun dump = RunCli({"dump", original});
  ASSERT_EQ(dump.Status, kExitOk) << dump.Err;
  // Only unpaired units are escaped. D801 is followed by D83D, another high surrogate, so it
  // stands alone, while D83D pairs with DE00 and comes out as the four UTF-8 bytes of U+1F600.
  // Those bytes sit in an ordinary literal because a raw one would not interpret \x.
  EXPECT_NE(dump.Out.find(std::string(R"("name": "a\ud800b\udc00\udc01\ud801)") + "\xF0\x9F\x98\x80" + R"(\udbff")"),
            std::string::npos)
      << dump.Out.substr(0, 400);
  EXPECT_NE(dump.Out.find(R"("name": "cat\udfff")"), std::string::npos);
  EXPECT_NE(dump.Out.find(R"("\ud83d")"), std::string::npos);
  const std::string json = dir.File("surrogates.json");
  WriteBytes(json, dump.Out);
  const std::string rebuilt = dir.File("rebuilt.wt");
  const TCliRun build = RunCli({"build", json, rebuilt});
  ASSERT_EQ(build.Status, kExitOk) << build.Err;
  EXPECT_EQ(ReadBytes(rebuilt), ReadBytes(original));
}

// -0.0 == 0.0 is true, so comparing values cannot show a lost sign. The test relies on file bytes
// and std::signbit instead.
TEST(CliRoundTripTest, NegativeZeroKeepsItsSignThroughDumpAndBuild) {
  TScratchDir dir;
  const std::string original = dir.File("zero.wt");
  {
    TTurbineDatabase db;
    auto entry = MeasurementFixture(9);
    // Text that looks like a negative zero inside strings stays text.
    entry->SetName(u"\"-0.0\" -0e0");
    entry->SetHubHeight(-0.0);
    // Neighbouring elements get opposite signs, so writing every zero in the array the same way
    // would fail the byte comparison.
    entry->Spectrum()[4] = -0.0;
    entry->Spectrum()[5] = 0.0;
    entry->MeasurementList()[2].LwSpectrum()[0] = -0.0;
    db.Add(std::move(entry));
    db.SaveToFile(original);
  }
  const TCliRun dump = RunCli({"dump", original});
  ASSERT_EQ(dump.Status, kExitOk) << dump.Err;
  EXPECT_NE(dump.Out.find("\"hubHeight\": -0.0,"), std::string::npos);
  const std::string json = dir.File("zero.json");
  WriteBytes(json, dump.Out);
  const std::string rebuilt = dir.File("rebuilt.wt");
  ASSERT_EQ(RunCli({"build", json, rebuilt}).Status, kExitOk);
  EXPECT_EQ(ReadBytes(rebuilt), ReadBytes(original));

  // Written by hand in other spellings; "-0" is the integer 0.
  WriteBytes(json, R"({"entries": [{"kind": "product", "spectrumSize": 9, "name": "-0.0",
      "hubHeight": -0E+3, "rotorWidth": -0.000, "roughness": -0, "cutInSpeed": -0.0}]})");
  // This replaces the rebuilt file of the first half, so the checks below see only the handwritten
  // entry.
  ASSERT_EQ(RunCli({"build", json, rebuilt}).Status, kExitOk);
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(rebuilt));
  const TTurbineInfo& entry = *db.GetItems(0);
  EXPECT_EQ(entry.Name(), u"-0.0");
  // Both halves are needed: the comparison shows that the value is zero, signbit that it is the
  // negative one. Roughness, written as "-0", must come out without the sign.
  EXPECT_TRUE(entry.HubHeight() == 0.0 && std::signbit(entry.HubHeight()));
  EXPECT_TRUE(entry.RotorWidth() == 0.0 && std::signbit(entry.RotorWidth()));
  EXPECT_TRUE(entry.Roughness() == 0.0 && !std::signbit(entry.Roughness()));
  // The JSON gives -0.0 for this member, and it has to be accepted and read back as plain 0.
  EXPECT_EQ(entry.CutInSpeed(), 0);
}

// The expected file comes from objects fresh from their constructors, so the bytes agree only if
// build leaves absent members as the constructors set them. A product without modes therefore
// matches one constructed with a single mode.
TEST(CliRoundTripTest, BuildGivesConstructorDefaultsForAbsentMembers) {
  TScratchDir dir;
  const std::string json = dir.File("min.json");
  WriteBytes(json, R"({"entries": [{"kind": "product", "spectrumSize": 27},
                                   {"kind": "measurement", "spectrumSize": 9}]})");
  const std::string built = dir.File("min.wt");
  ASSERT_EQ(RunCli({"build", json, built}).Status, kExitOk);

  TTurbineDatabase expected;
  expected.Add(std::make_unique<TTurbineProductInformation>(27, 1));
  expected.Add(std::make_unique<TTurbineMeasurementInformation>(9));
  const std::string expectedFile = dir.File("expected.wt");
  expected.SaveToFile(expectedFile);
  EXPECT_EQ(ReadBytes(built), ReadBytes(expectedFile));
}

// The product is checked against RecalcLw on a fresh fixture. The measurement is checked against
// RecalcMeasurementLw on the saved file, plus the direction correction that the command must work
// out itself from the samples.
TEST(CliRoundTripTest, EvaluateRecalculatesEachEntryAsTheWindowShowsIt) {
  TScratchDir dir;
  const std::string file = dir.File("eval.wt");
  {
    TTurbineDatabase db;
    auto product = ProductFixture(9, 1);
    // Without this the file might already hold the right values, and a command that recalculated
    // nothing could pass.
    product->ModeInformationList()[0].LwHubHeight().Fill(1.0);  // stale values in the file
    db.Add(std::move(product));
    auto measurement = MeasurementFixture(9);
    // DeltaL of these samples is (0 + 56 - 60 + 20 log10(2)) / 2 = 1.0103 dB.
    measurement->DeltaLList()[0].SetDistance(100.0);
    measurement->DeltaLList()[0].SetLAeq(60.0);
    measurement->DeltaLList()[0].SetBGLAeq(kNoValue);
    measurement->DeltaLList()[1].SetDistance(200.0);
    measurement->DeltaLList()[1].SetLAeq(56.0);
    // Zero in the file means that a correction in the evaluated dump can only come from the
    // command. It also makes the direct calculation below yield levels without any correction.
    measurement->SetDirectionCorrection(0.0);
    db.Add(std::move(measurement));
    db.SaveToFile(file);
  }
  const TCliRun run = RunCli({"dump", "--evaluate", file});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const QJsonArray entries = ParseObject(run.Out)["entries"].toArray();

  // The same calculations called directly on the fixture.
  auto product = ProductFixture(9, 1);
  RecalcLw(*product);
  const QJsonArray hub = entries[0]["modes"][0]["lwHubHeight"].toArray();
  // Exact equality is intended: the doubles have to survive being printed as JSON and parsed
  // again.
  for (int v = 1; v <= 25; ++v)
    EXPECT_EQ(hub[v - 1].toDouble(), product->ModeInformationList()[0].LwHubHeight()[v]) << v;

  TTurbineDatabase loaded;
  ASSERT_TRUE(loaded.LoadFromFile(file));
  // The cast is unchecked and relies on the measurement having been added second. The reference
  // points into loaded, which must stay alive while it is used.
  auto& measurement = static_cast<TTurbineMeasurementInformation&>(*loaded.GetItems(1));
  ASSERT_TRUE(RecalcMeasurementLw(measurement));  // direction correction 0
  const QJsonObject evaluated = entries[1].toObject();
  // The first sample is the reference and adds 0. The second adds 56 - 60 + 20 log10(200/100) =
  // 2.0206, and the mean of the two is 1.0103.
  const double deltaL = (56.0 - 60.0 + 20.0 * std::log10(2.0)) / 2.0;
  EXPECT_NEAR(evaluated["directionCorrection"].toDouble(), deltaL, 1e-12);
  EXPECT_NEAR(evaluated["samples"][1]["correctedLaeq"].toDouble(), 56.0, 1e-12);
  const QJsonArray lw = evaluated["lw"].toArray();
  for (int v = 1; v <= 25; ++v) {
    const double base = measurement.Lw()[v];
    // kNoValue is a marker and not a level, so the correction must not be added to it. Evaluated
    // speeds shift by deltaL, with a small tolerance for rounding.
    if (base == kNoValue) {
      EXPECT_EQ(lw[v - 1].toDouble(), kNoValue) << v;
    } else {
      EXPECT_NEAR(lw[v - 1].toDouble(), base + deltaL, 1e-9) << v;
    }
  }
  // The loop would also pass if no speed had been evaluated. These two checks require one speed
  // without a value and one with a real level.
  EXPECT_EQ(lw[0].toDouble(), kNoValue);  // below cut-in 3
  EXPECT_GT(lw[9].toDouble(), 0.0);       // 10 m/s evaluated
  // Without --evaluate the stored values come out unchanged.
  const QJsonArray stored = ParseObject(RunCli({"dump", file}).Out)["entries"].toArray();
  // Reading the stale 1.0 here, after the evaluated dump, also shows that --evaluate left the
  // catalogue file itself untouched.
  EXPECT_EQ(stored[0]["modes"][0]["lwHubHeight"][5].toDouble(), 1.0);
  EXPECT_EQ(stored[1]["directionCorrection"].toDouble(), 0.0);
}

TEST(CliRoundTripTest, ConvertRewritesAnOlderVersionAs14) {
  TScratchDir dir;
  // A version 1.1 catalogue with one octave product entry: no kind tag,
  // powers stored as Doubles.
  TMemoryStream bytes;
  // The stream carries no field names, so the order and type of these calls are the file format.
  // Moving or dropping one would make the reader take the following bytes for the wrong field.
  TBinaryStreamer fs(&bytes);
  fs.SetStreamDouble(1.1);
  fs.SetStreamString(u"Alt");
  fs.SetStreamInteger(1);
  fs.SetStreamString(u"E-40");
  fs.SetStreamString(u"Maker");
  fs.SetStreamString(u"T");
  fs.SetStreamDouble(65.0);
  fs.SetStreamInteger(3);
  fs.SetStreamInteger(25);
  fs.SetStreamDouble(0.05);
  fs.SetStreamInteger(1);
  fs.SetStreamInteger(0);  // octave
  // An octave entry has nine bands, here -10 down to -18.
  for (int b = 0; b < 9; ++b) fs.SetStreamDouble(-10.0 - b);
  fs.SetStreamBoolean(false);
  // The date goes in as the raw bytes of a double, so the variable must have exactly that type.
  const double modified = EncodeDate(2001, 5, 4);
  bytes.Write(&modified, sizeof modified);
  fs.SetStreamInteger(0);  // notes
  fs.SetStreamInteger(1);  // modes
  // Level and power alternate for each of the 25 speeds. The power at 1 m/s is 10.5, a tie that
  // shows how convert rounds to an integer: rounding half up would give 11.
  for (int v = 1; v <= 25; ++v) {
    fs.SetStreamDouble(90.0 + v);
    fs.SetStreamDouble(v * 10.5);
  }
  fs.WriteEndMarker();
  const std::string old = dir.File("old.wt");
  // Built from an iterator pair because the data contains zero bytes, at which a C string would
  // end.
  WriteBytes(old, std::string(bytes.Bytes().begin(), bytes.Bytes().end()));

  const std::string converted = dir.File("new.wt");
  const TCliRun run = RunCli({"convert", old, converted});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  TTurbineDatabase db;
  ASSERT_TRUE(db.LoadFromFile(converted));
  EXPECT_EQ(db.FileVersion(), 1.4);
  ASSERT_EQ(db.Count(), 1);
  EXPECT_EQ(db.GetItems(0)->Name(), u"E-40");
  const auto& product = static_cast<TTurbineProductInformation&>(*db.GetItems(0));
  EXPECT_EQ(product.ModeInformationList()[0].Power()[1], 10);  // 10.5 to even
  // Converting the file in place works as well.
  EXPECT_EQ(RunCli({"convert", converted, converted}).Status, kExitOk);
}

}  // namespace

namespace {

TEST(CliRoundTripTest, DatesReadBackAsWrittenAndMalformedDatesAreRefused) {
  // Kept until the end of the test, because the message searched for below is the English one.
  const TEnglishMessages english;
  TScratchDir dir;
  const std::string json = dir.File("dates.json");
  const std::string wt = dir.File("dates.wt");
  // 2024-02-29 is a leap day. 1600 is a leap year because 400 divides it, while 0100 is not one in
  // the Gregorian calendar, so its 1 March directly follows 28 February.
  for (const std::string date : {"1899-12-30", "2024-02-29", "0100-03-01", "1600-01-01"}) {
    // The raw literal stops just after the opening quote of the date, and the next literal closes
    // the string, the entry, the array and the object.
    WriteBytes(json, R"({"entries": [{"kind": "product", "spectrumSize": 9, "modified": ")" + date +
                         "\"}]}");
    ASSERT_EQ(RunCli({"build", json, wt}).Status, kExitOk) << date;
    const std::string dump = RunCli({"dump", wt}).Out;
    EXPECT_NE(dump.find("\"modified\": \"" + date + "\""), std::string::npos) << date;
  }
  // 2023-02-29 has the right form but is no real day. Others break the form: a two-digit year, a
  // one-digit month, a time after the date.
  for (const std::string date : {"2023-02-29", "24-01-01", "2024-1-01", "2024-01-01T00:00", ""}) {
    WriteBytes(json, R"({"entries": [{"kind": "product", "spectrumSize": 9, "modified": ")" + date +
                         "\"}]}");
    const TCliRun run = RunCli({"build", json, wt});
    EXPECT_EQ(run.Status, kExitCannotRead) << date;
    // The message must give the path to the member inside the JSON, so that a user can find the
    // bad entry in a long file.
    EXPECT_NE(run.Err.find("entries[0].modified: expected a date"), std::string::npos) << run.Err;
  }
}

}  // namespace

namespace {

// A picture that convert does not change keeps the resolution of the
// bitmap header it was read with.
TEST(CliRoundTripTest, ConvertKeepsThePictureResolution) {
  TScratchDir dir;
  const std::string in = dir.File("in.wt");
  const std::string out = dir.File("out.wt");
  {
    TTurbineDatabase db;
    auto product = ProductFixture(9, 1);
    TPicture picture(3, 2, 0xFF336699);
    // The two axes differ, so swapping them would show. The values are pixels per metre, about 96
    // and 72 dpi.
    picture.SetResolution(3780, 2835);
    product->SetEntryImage(picture);
    db.Add(std::move(product));
    db.SaveToFile(in);
  }
  const TCliRun run = RunCli({"convert", in, out});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  EXPECT_EQ(ReadBytes(out), ReadBytes(in));
  TTurbineDatabase converted;
  // Equal bytes alone would also result if saving dropped the resolution from both files, so the
  // values are read back as well.
  ASSERT_TRUE(converted.LoadFromFile(out));
  EXPECT_EQ(converted.GetItems(0)->EntryImage().XPelsPerMeter(), 3780);
  EXPECT_EQ(converted.GetItems(0)->EntryImage().YPelsPerMeter(), 2835);
}

}  // namespace
