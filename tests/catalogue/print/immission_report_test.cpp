/*
 * Prints the immission report on the fake printer and checks the text that lands on its pages. The
 * fixture evaluates one layout into Result, and the report is given layout, sources and result
 * side by side, so a test that changes the sources has to evaluate again before levels follow.
 * Texts on one baseline come back as one line joined by "|", which lets a table row be compared as
 * a single string.
 */
#include "catalogue/print/immission_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/print_wt_model.h"
#include "lib/text.h"
#include "tests/catalogue/print/fake_surface.h"
#include "tests/catalogue/print/test_sound_power.h"

namespace {

using TLines = std::vector<std::string>;

// A turbine at 100 m hub height with levels from 3 to 20 m/s, a second one
// whose entry is missing, a receiver with a limit the level passes at higher
// speeds and one without a limit.
class ImmissionReportTest : public ::testing::Test {
 protected:
  ImmissionReportTest() {
    Layout.InsertTurbine(0, TLayoutTurbine{u"T1", 0, 0, 0, {u"E", u"V"}, 1, std::nullopt, false, std::nullopt});
    Layout.InsertTurbine(1, TLayoutTurbine{u"T2", 50, 0, 0, {u"X", u"Y"}, 1, std::nullopt, false, std::nullopt});
    Layout.InsertReceiver(0, TLayoutReceiver{u"R1", 300, 0, 4, 0, 35.0, {}});
    Layout.InsertReceiver(1, TLayoutReceiver{u"R2", 0, 900, 4, 0, std::nullopt, {}});
    Sources.push_back(TestSoundPower());
    TTurbineSoundPower Missing;
    Missing.Status = TSoundPowerStatus::spEntryNotFound;
    Missing.Spectrum.fill(kNoValue);
    for (auto& Bands : Missing.BandLw) Bands.fill(kNoValue);
    Sources.push_back(Missing);
    // Comes last because it needs the finished layout and both sources.
    Result = EvaluateImmission(Layout, Sources);
  }

  // Call it once per test: the fixture's surface keeps its texts and BeginDoc goes back to page 1,
  // so a second call would return the lines of both reports mixed. The headers are set before the
  // model is handed to the job.
  std::vector<std::string> Print() {
    TPrintWTModel model;
    model.FillPrintForm(EncodeDate(2026, 12, 31) + 0.75);
    model.SetHeaderLeft(immission_texts::Title());
    model.SetHeaderRight(u"farm.wtl");
    TPrintJob job(Printer);
    model.GetPrint(job);
    model.FillJob(job);
    PrintImmissionReport(TImmissionReport{Layout, Sources, Result, u"farm.wtl", {}}, job);
    job.EndJob();
    std::vector<std::string> lines;
    for (int page = 1; page <= job.JobPageNumber(); ++page)
      for (const std::string& line : Printer.Surface().PageLines(page)) lines.push_back(line);
    return lines;
  }

  // Compares whole lines, so every cell and mark of a row must agree: "2|--|--" is not found in
  // "12|--|--".
  static bool Has(const TLines& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  }

  // One decimal, as the report prints levels. It has no case for kNoValue, so pass only levels
  // that exist.
  static std::string Level(double Value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", Value);
    return buffer;
  }

  TImmissionLayout Layout;
  std::vector<TTurbineSoundPower> Sources;
  TImmissionResult Result;
  TFakePrinter Printer;
};

TEST_F(ImmissionReportTest, ListsTheLayoutAndMarksLevelsOverTheLimit) {
  const TLines lines = Print();
  // The left and right page headers share a baseline and so form one line.
  EXPECT_TRUE(Has(lines, "噪声预测|farm.wtl"));
  EXPECT_TRUE(Has(lines, "气温 [°C]|10"));
  EXPECT_TRUE(Has(lines, "地面因子 G 中间区|0.5"));
  EXPECT_TRUE(Has(lines, "结果指标|LAT(DW) [dB(A)]"));
  EXPECT_TRUE(Has(lines, "T1|0|0|0|E|V|1|100"));
  // T2 is left out at every speed: named on the first page, with why.
  EXPECT_TRUE(Has(lines, "T2|X (Y)|" + ToUtf8(immission_texts::EntryNotFound()) + "|1-25"));
  EXPECT_TRUE(Has(lines, "R1|300|0|4|0|35.0"));
  EXPECT_TRUE(Has(lines, "R2|0|900|4|0|--"));
  // Speed rows: only where a receiver has a level (3 to 20 m/s); the level
  // over the limit is marked, and every level lacks T2.
  const std::string incomplete = " " + ToUtf8(immission_texts::Incomplete());
  // Counts the marked rows among the 18 speeds. The bounds after the loop demand at least one row
  // with the mark and one without, so both outcomes are really tested.
  int over = 0;
  for (int v = 3; v <= 20; ++v) {
    const std::string mark = Result.OverLimit(0, v) ? " *" : "";
    over += Result.OverLimit(0, v);
    // The limit mark comes before the incomplete mark. R2 has no limit, so its cell can only carry
    // the latter.
    EXPECT_TRUE(Has(lines, std::to_string(v) + "|" + Level(Result.Level(0, v)) + mark + incomplete +
                               "|" + Level(Result.Level(1, v)) + incomplete))
        << v;
  }
  EXPECT_GT(over, 0);
  EXPECT_LT(over, 18);
  // A speed at which no receiver has a level gets no row at all, not a row of dashes.
  EXPECT_FALSE(Has(lines, "2|--|--"));
  // Contributions: T2 brings nothing.
  EXPECT_TRUE(Has(lines, "10|" + Level(Result.Contribution(0, 0, 10)) + "|--"));
  EXPECT_TRUE(Has(lines, ToUtf8(immission_texts::OverLimitLegend())));
}

TEST_F(ImmissionReportTest, ACompleteResultHasNoMarkAndNoListOfTurbinesLeftOut) {
  // T2 takes over T1's sound power, so nothing is missing any more. Result still holds the old
  // evaluation until the next line replaces it.
  Sources[1] = Sources[0];
  Result = EvaluateImmission(Layout, Sources);
  const TLines lines = Print();
  const std::string incomplete = ToUtf8(immission_texts::Incomplete());
  for (const std::string& line : lines) {
    // Searched within the line, since the mark is appended to a level's cell.
    EXPECT_EQ(line.find(incomplete), std::string::npos) << line;
    EXPECT_NE(line, ToUtf8(immission_texts::LeftOutSection()));
  }
  // Shows that the level table was printed, as the loop above would also pass on a report without
  // one.
  EXPECT_TRUE(Has(lines, "10|" + Level(Result.Level(0, 10)) + (Result.OverLimit(0, 10) ? " *" : "") +
                             "|" + Level(Result.Level(1, 10))));
}

// The flag in TCatalogueUsed selects the state text: true gives the unsaved one, false the saved
// one.
TEST_F(ImmissionReportTest, NamesTheCatalogueUsedItsStateAndTheDigestOfItsEntries) {
  const struct {
    TCatalogueUsed Used;
    const char* File;
    std::u16string State;
  } Cases[] = {
      {{"/data/open.wt", true, "0123456789ab"}, "/data/open.wt", immission_texts::CatalogueUnsaved()},
      {{"/data/saved.wt", false, "ba7816bf8f01"}, "/data/saved.wt", immission_texts::CatalogueSaved()},
  };
  for (const auto& Case : Cases) {
    TFakePrinter printer;
    TPrintJob job(printer);
    PrintImmissionReport(TImmissionReport{Layout, Sources, Result, u"farm.wtl", Case.Used}, job);
    job.EndJob();
    // Only the first page is read, so the three catalogue lines have to stand there.
    const TLines lines = printer.Surface().PageLines(1);
    EXPECT_TRUE(Has(lines, ToUtf8(immission_texts::Catalogue()) + "|" + Case.File)) << Case.File;
    EXPECT_TRUE(Has(lines, ToUtf8(immission_texts::CatalogueState()) + "|" + ToUtf8(Case.State)))
        << Case.File;
    EXPECT_TRUE(Has(lines, ToUtf8(immission_texts::EntriesDigest()) + "|" + Case.Used.Digest))
        << Case.File;
  }
}

TEST_F(ImmissionReportTest, WarnsOfAirOutsideTheAbsorptionRangeAndOfSpeedsThatAreNot10mSpeeds) {
  // Each report on a printer of its own.
  const auto Print = [&] {
    // A shared surface would keep the warning of the 9.5 % case, and the following case, which
    // expects none, would fail.
    TFakePrinter printer;
    TPrintJob job(printer);
    PrintImmissionReport(TImmissionReport{Layout, Sources, Result, u"farm.wtl", {}}, job);
    job.EndJob();
    TLines lines;
    for (int page = 1; page <= job.JobPageNumber(); ++page)
      for (const std::string& line : printer.Surface().PageLines(page)) lines.push_back(line);
    return lines;
  };
  // Whether a line begins with the text's first words.
  const auto warned = [&](const TLines& lines, const std::u16string& text) {
    // Only the head is compared because a long text may be broken over several lines. It is cut
    // before the conversion, as cutting UTF-8 bytes could split a character.
    const std::string head = ToUtf8(text.substr(0, 8));
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  };
  const TLines plain = Print();
  EXPECT_FALSE(warned(plain, immission_texts::WarnAbsorptionRange()));
  EXPECT_FALSE(warned(plain, immission_texts::WarnNoProfile()));
  const struct {
    double Temperature, Humidity;
    // The limits themselves do not warn: -20 with 10 % and 50 with 100 % pass, while half a degree
    // or half a percent below the lower ones warns.
    bool Warns;
  } Cases[] = {{-20.0, 10.0, false}, {-20.5, 70.0, true}, {10.0, 9.5, true}, {50.0, 100.0, false}};
  for (const auto& Case : Cases) {
    // Changes a copy and puts it back, so the other conditions stay. Result is not evaluated
    // again, as the warning follows from the layout's conditions.
    TImmissionConditions c = Layout.Conditions();
    c.Air.Temperature = Case.Temperature;
    c.Air.RelativeHumidity = Case.Humidity;
    Layout.SetConditions(c);
    EXPECT_EQ(warned(Print(), immission_texts::WarnAbsorptionRange()), Case.Warns)
        << Case.Temperature << " " << Case.Humidity;
  }
  Sources[0].ProfileUndefined = true;
  const TLines lines = Print();
  EXPECT_TRUE(warned(lines, immission_texts::WarnNoProfile()));
  // The turbine is named after the text, on its line or the next.
  std::string joined;
  // Joined without a separator, so that the name is found even when a line break falls between it
  // and the text.
  for (const std::string& l : lines) joined += l;
  const std::u16string tail = immission_texts::WarnNoProfile().substr(
      immission_texts::WarnNoProfile().size() - 4);
  EXPECT_NE(joined.find(ToUtf8(tail) + ": T1"), std::string::npos);
}

TEST_F(ImmissionReportTest, SaysWhatTheMethodLeavesOut) {
  const TLines lines = Print();
  for (const std::u16string& note : {immission_texts::NoteNotModelled(),
                                     immission_texts::NoteAccuracy(), immission_texts::Note31Hz()})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // The search is turned round: the printed line must be the beginning of the note, which
      // holds for the first line of a wrapped note. An empty line would begin any note, hence the
      // minimum length. It counts bytes, and three Chinese characters already take nine.
      return ToUtf8(note).rfind(l, 0) == 0 && l.size() > 10;
    })) << ToUtf8(note);
}

}  // namespace
