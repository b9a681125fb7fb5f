/*
 * Checks the printed turbine report from entry to page. A TPrintWTModel takes the date, the entry
 * and an optional chart, passes its margins to a TPrintJob and fills it; the tests then compare
 * the texts, rules and bitmaps on the fake surface with the expected pages. Product entries give
 * one table per mode, measurement entries give counts, weather and results. Later tests cover the
 * preview, the number and date texts, the model's limits and the proposed PDF names. A level of
 * -200 stands for no value and is printed as two dashes.
 */
#include "catalogue/print/turbine_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/model/measurement.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/report_format.h"
#include "tests/catalogue/print/fake_surface.h"

namespace {

using TLines = std::vector<std::string>;

// The report as the print dialog makes it, on the fake device (1000 x 1400
// pixels, 10 pixels per mm; every character 10 pixels wide).
class TurbineReportTest : public ::testing::Test {
 protected:
  TFakePrinter Printer;
  TFakeSurface& Surface = Printer.Surface();
  TPrintWTModel Model;

  // Runs one whole report. GetPrint hands the model's margins to the job, so it comes before
  // FillJob lays out the text, and Pages is read once EndJob has closed the job. AEntry and AChart
  // are passed on by address and have to live until the call returns.
  void Print(const TTurbineInfo& AEntry, const TPicture* AChart = nullptr,
             bool AIncludeGraphs = false) {
    // 0.75 of a day is 18:00, the time the footers show.
    Model.FillPrintForm(EncodeDate(2026, 12, 31) + 0.75);
    Model.SetProject(&AEntry, "", AChart, u"Lw chart");
    Model.SetIncludeGraphs(AIncludeGraphs);
    TPrintJob job(Printer);
    Model.GetPrint(job);
    Model.FillJob(job);
    job.EndJob();
    Pages = job.JobPageNumber();
  }
  int Pages = 0;
};

// Fills the first mode alone and leaves the spectrum as constructed, so the octave values in the
// report are the entry's defaults and a second mode prints as dashes. The entry needs at least one
// mode, as the list is indexed directly.
void FillProduct(TTurbineProductInformation& AEntry) {
  AEntry.SetName(u"风机 A");
  AEntry.SetManufacturer(u"Maker");
  AEntry.SetWTTYpe(u"T1");
  AEntry.SetModified(EncodeDate(2026, 3, 7));
  AEntry.Notes() = {u"note one", u"note two"};
  TModeInfo& mode = AEntry.ModeInformationList()[0];
  for (int v = 1; v <= 25; ++v) {
    // Speeds 1 and 2 have no level; 3 gives 90 + 1.5 = 91.5.
    mode.Lw()[v] = v < 3 ? -200 : 90 + v * 0.5;
    mode.Power()[v] = v * 100;
    mode.LwHubHeight()[v] = v < 3 ? -200 : 90.125 + v;  // halves round to even
  }
}

// Needs an entry made with 27 bands, since the loop writes that many. The manufacturer is empty
// and the type isn't set, so both rows appear in the report with their label alone.
void FillMeasurement(TTurbineMeasurementInformation& AEntry) {
  AEntry.SetName(u"M");
  AEntry.SetManufacturer(u"");
  AEntry.SetModified(EncodeDate(2026, 3, 7));
  // An eighth is exact in binary, so these are true halves at the second decimal: band 0 is -9.875
  // and prints as -9.88, the even neighbour.
  for (int b = 0; b < 27; ++b) AEntry.Spectrum()[b] = -10 - b + 0.125;
  for (int v = 1; v <= 25; ++v) AEntry.Lw()[v] = v < 4 ? -200 : 95 + v;
  for (int i = 0; i < 3; ++i) {
    TMeasurement point(27);
    point.SetV10(i == 0 ? -200 : 5 + i);  // the unset point doesn't count
    AEntry.MeasurementList().Add(point);
  }
}

// Texts side by side come back from PageLines as one line joined with bars, which is why the page
// header reads as name, bar, manufacturer.
TEST_F(TurbineReportTest, ProductReportPrintsGeneralDataSpectrumAndOneTablePerMode) {
  TTurbineProductInformation entry(9, 2);
  FillProduct(entry);
  Print(entry);
  ASSERT_EQ(2, Pages);
  // Page 1: header, title, general table, octave spectrum, mode 1. The last
  // header cell is cut with an ellipsis: the column is 3.5 cm = 350 pixels.
  EXPECT_EQ((TLines{
                "风机 A|Maker",
                "风力发电机摘要",
                "名称: |风机 A",
                "类型:|T1",
                "制造商|Maker",
                "轴的高度 [米] :|80",
                "转子宽度 [米]|60",
                "发表日期|2026/3/7",
                "切入速度 [m/s]|1",
                "切出速度 [m/s]|25",
                "粗糙度|0.05",
                "方向修正|0",
                "额外信息",
                "note one",
                "note two",
                "模式的数目: |2",
                "频率 Hz|31.5|63|125|250|500|1000|2000|4000|8000",
                "值|-10|-16.6|-11|-7.4|-6.1|-5.8|-8.4|-12|-24",
                "模式 1",
                "WS [m/s]|Lw  [dB(A)]|功率|Lw(80 [米])[dB...",
                "1|--|100|--",
                "2|--|200|--",
                "3|91.5|300|93.12",
                "4|92|400|94.12",
                "5|92.5|500|95.12",
                "6|93|600|96.12",
                "7|93.5|700|97.12",
                "8|94|800|98.12",
                "9|94.5|900|99.12",
                "10|95|1000|100.12",
                "11|95.5|1100|101.12",
                "12|96|1200|102.12",
                "13|96.5|1300|103.12",
                "14|97|1400|104.12",
                "15|97.5|1500|105.12",
                "16|98|1600|106.12",
                "17|98.5|1700|107.12",
                "18|99|1800|108.12",
                "19|99.5|1900|109.12",
                "20|100|2000|110.12",
                "21|100.5|2100|111.12",
                "22|101|2200|112.12",
                "23|101.5|2300|113.12",
                "24|102|2400|114.12",
                "25|102.5|2500|115.12",
                "2026年12月31日 18:00, 第 1 页",
            }),
            Surface.PageLines(1));
  // Mode 2 doesn't fit below mode 1 and starts the next page.
  EXPECT_EQ((TLines{
                "风机 A|Maker",
                "模式 2",
                "WS [m/s]|Lw  [dB(A)]|功率|Lw(80 [米])[dB...",
                "1|--|--|--",
                "2|--|--|--",
                "3|--|--|--",
                "4|--|--|--",
                "5|--|--|--",
                "6|--|--|--",
                "7|--|--|--",
                "8|--|--|--",
                "9|--|--|--",
                "10|--|--|--",
                "11|--|--|--",
                "12|--|--|--",
                "13|--|--|--",
                "14|--|--|--",
                "15|--|--|--",
                "16|--|--|--",
                "17|--|--|--",
                "18|--|--|--",
                "19|--|--|--",
                "20|--|--|--",
                "21|--|--|--",
                "22|--|--|--",
                "23|--|--|--",
                "24|--|--|--",
                "25|--|--|--",
                "2026年12月31日 18:00, 第 2 页",
            }),
            Surface.PageLines(2));
}

TEST_F(TurbineReportTest, MeasurementReportPrintsCountsWeatherAndResultsOverTwoPages) {
  // Band 0 opens the lower row, 1 the middle and 2 the upper one, and each step to the right adds
  // 3. The second value of the lower row is therefore band 3, -12.875, printed as -12.88.
  TTurbineMeasurementInformation entry(27);
  FillMeasurement(entry);
  Print(entry);
  ASSERT_EQ(2, Pages);
  // The one-third-octave spectrum in three rows: lower, middle and upper
  // third of each octave. The results table continues on page 2 below its
  // repeated header row.
  EXPECT_EQ((TLines{
                "M",
                "风力发电机摘要",
                "名称: |M",
                "类型:",
                "制造商",
                "轴的高度 [米] :|80",
                "转子宽度 [米]|60",
                "发表日期|2026/3/7",
                "切入速度 [m/s]|1",
                "切出速度 [m/s]|25",
                "粗糙度|0.05",
                "方向修正|0",
                "额外信息",
                "模式的数目: |1",
                "频率 Hz|31.5|63|125|250|500|1000|2000|4000|8000",
                "低 [...|-9.88|-12.88|-15.88|-18.88|-21.88|-24.88|-27.88|-30.88|-33.88",
                "中间 ...|-10.88|-13.88|-16.88|-19.88|-22.88|-25.88|-28.88|-31.88|-34.88",
                "高 [...|-11.88|-14.88|-17.88|-20.88|-23.88|-26.88|-29.88|-32.88|-35.88",
                "测量的数目|2",
                "背景测量的数目|0",
                "气象修正",
                "温度 [K]|288",
                "气压 [kPa]|101.3",
                "结果",
                "WS [m/s]|Lw(80 [米])[dB(A)]",
                "1|--",
                "2|--",
                "3|--",
                "4|99",
                "5|100",
                "6|101",
                "7|102",
                "8|103",
                "9|104",
                "10|105",
                "11|106",
                "12|107",
                "13|108",
                "14|109",
                "15|110",
                "16|111",
                "17|112",
                "18|113",
                "19|114",
                "20|115",
                "21|116",
                "22|117",
                "23|118",
                "2026年12月31日 18:00, 第 1 页",
            }),
            Surface.PageLines(1));
  // Page 1 had room for speeds 1 to 23, which leaves two rows. The page header and the column
  // header are repeated, the section title isn't.
  EXPECT_EQ((TLines{
                "M",
                "WS [m/s]|Lw(80 [米])[dB(A)]",
                "24|119",
                "25|120",
                "2026年12月31日 18:00, 第 2 页",
            }),
            Surface.PageLines(2));
}

TEST_F(TurbineReportTest, NoteLinesSpanTheTextWidthAndWrapComputedCorrectionIsRounded) {
  TTurbineMeasurementInformation entry(27);
  FillMeasurement(entry);
  entry.SetDirectionCorrection(0.771808617743575);
  entry.Spectrum()[1] = -200;  // the middle third of 31.5 Hz: no value
  // A table on this page has 647 pixels: 64 characters of 10 pixels.
  const std::u16string chinese(70, u'风');
  // The first note breaks at spaces: its first line has 57 characters and the next word would
  // bring it to 67, while its second line fills all 64 exactly.
  entry.Notes() = {
      u"Measured at night in a steady south-west wind of moderate strength, "
      u"three nights in March, microphone on a board at ground level",
      chinese, u"short"};
  Print(entry);
  const TLines page = Surface.PageLines(1);
  // Gives the position of a whole line on the page, or -1 when it is missing.
  auto at = [&](const std::string& AText) {
    const auto found = std::find(page.begin(), page.end(), AText);
    return found == page.end() ? -1 : static_cast<int>(found - page.begin());
  };
  // This row comes right before the notes and anchors the slice compared below; with -1 the slice
  // would start at the top of the page.
  const int correction = at("方向修正|0.77");
  ASSERT_GE(correction, 0);
  EXPECT_GE(at("中间 ...|--|-13.88|-16.88|-19.88|-22.88|-25.88|-28.88|-31.88|-34.88"), 0);
  const std::string chineseText = ToUtf8(chinese);
  // The slice is the eight lines after the anchor: the heading, three, two and one lines of notes,
  // and the mode count, so nothing else may be printed among them.
  EXPECT_EQ((TLines{
                "额外信息",
                "Measured at night in a steady south-west wind of moderate",
                "strength, three nights in March, microphone on a board at ground",
                "level",
                chineseText.substr(0, 64 * 3),  // 3 UTF-8 bytes per character
                chineseText.substr(64 * 3),
                "short",
                "模式的数目: |1",
            }),
            TLines(page.begin() + correction + 1, page.begin() + correction + 9));
  // Every note line starts at the left edge of the text area and is whole.
  for (const std::string& line : {std::string("level"), chineseText.substr(64 * 3)}) {
    ASSERT_EQ(1u, Surface.Find(line).size()) << line;
    EXPECT_EQ(200, Surface.Find(line)[0]->x);
    EXPECT_TRUE(Surface.Find(line)[0]->Visible);
  }
}

TEST_F(TurbineReportTest, HeaderAndFooterRulesAndTheFooterSitBelowTheTextArea) {
  TTurbineMeasurementInformation entry(27);
  FillMeasurement(entry);
  Print(entry);
  // Margins 20/10/15/15 mm: text area from x 200 to 850, bottom edge at
  // 1400 - 150 - 15 = 1235 (the footer came after printing started).
  for (int page = 1; page <= 2; ++page) {
    const std::string footer = "2026年12月31日 18:00, 第 " + std::to_string(page) + " 页";
    const auto found = Surface.Find(footer);
    ASSERT_EQ(1u, found.size()) << page;
    // The recorded y is the baseline, hence the ascent added to the top of the text at 1235.
    EXPECT_EQ(1235 + TFakeSurface::kAscent, found[0]->y);
    EXPECT_EQ(850 - 10 * 24, found[0]->x);  // 24 characters, right-aligned
    std::vector<int> rules;
    for (const auto& line : Surface.Lines) {
      // A pen 2 wide tells the header and footer rules from the lines of the tables.
      if (line.Page == page && line.Pen.Width == 2) rules.push_back(line.y1);
    }
    // The top margin of 10 mm is 100 pixels, with the rule 20 below; the footer rule lies 12 above
    // the footer text. Comparing vectors also fixes the order of the two and rules out a third.
    EXPECT_EQ((std::vector<int>{100 + 20, 1235 - 12}), rules) << page;
  }
  EXPECT_EQ(200, Surface.Find("M")[0]->x);
}

TEST_F(TurbineReportTest, ChartTakesTheRestOfThePageOnlyWhenAskedAndGiven) {
  TTurbineProductInformation entry(9, 1);
  TPicture chart(400, 100);
  // First a chart that isn't asked for, then a request without a chart: neither leaves a caption
  // or a bitmap.
  Print(entry, &chart, false);
  EXPECT_TRUE(Surface.Find("图表 : Lw chart").empty());
  Print(entry, nullptr, true);
  EXPECT_TRUE(Surface.Find("图表 : Lw chart").empty());
  EXPECT_TRUE(Surface.Bitmaps.empty());

  TTurbineMeasurementInformation measurement(9);
  // Drops the texts of the two product reports, so the single caption found below belongs to this
  // one.
  Surface.Texts.clear();
  Print(measurement, &chart, true);
  ASSERT_EQ(1u, Surface.Find("图表 : Lw chart").size());
  ASSERT_EQ(1u, Surface.Bitmaps.size());
  const TPrintRect dest = Surface.Bitmaps[0].Dest;
  EXPECT_EQ(200, dest.Left);
  // The picture is 400 wide and is enlarged to the full free width of 647 pixels.
  EXPECT_EQ(850 - 3 - 200, dest.Width());
  EXPECT_EQ(162, dest.Height());  // 647 / 4 rounded: proportions kept
  // The chart closes the report: no empty page after it.
  EXPECT_EQ(Surface.Bitmaps[0].Page, Pages);
}

// A chart higher at full width than the rest of the page is drawn whole,
// narrower and in proportion, within the text area (which ends at 1235,
// less the gap kept free at its edges), not cut off at the page's end.
TEST_F(TurbineReportTest, ChartHigherThanTheRestOfThePageIsDrawnWholeWithinIt) {
  TTurbineMeasurementInformation measurement(9);
  // At the full width of 647 this picture would be 2588 pixels high, more than a whole page, so
  // here the height limits its size.
  TPicture tall(100, 400);
  Print(measurement, &tall, true);
  ASSERT_EQ(1u, Surface.Find("图表 : Lw chart").size());
  ASSERT_EQ(1u, Surface.Bitmaps.size());
  const TPrintRect dest = Surface.Bitmaps[0].Dest;
  EXPECT_EQ(200, dest.Left);
  // Rules out a chart shrunk to almost nothing, which the upper limits alone would let pass.
  EXPECT_GT(dest.Height(), 100);
  EXPECT_LE(dest.Bottom, 1235 - TPrintJob::kAreaGap);
  EXPECT_LT(dest.Width(), 850 - 3 - 200);
  // Sizes are whole pixels: half a pixel of rounding in the width makes 2 in the height.
  EXPECT_NEAR(dest.Width() * 4, dest.Height(), 2);
  EXPECT_EQ(Surface.Bitmaps[0].Page, Pages);
}

// A preview window that shows nothing and answers as told.
class TAnsweringPreview : public IPreviewWindow {
 public:
  // APages is kept by reference because the window is given away to PreviewAll while the test
  // still has to read the pages; the vector must outlive the window.
  TAnsweringPreview(bool AAnswer, std::vector<TLines>& APages) : FAnswer(AAnswer), FPages(APages) {}
  void SetWidth(int) override {}
  void SetHeight(int) override {}
  void SetBtPrint(bool AValue) override { FPrintEnabled = AValue; }
  // Replays each page on a surface of its own, where it is page 1 whatever its number in the
  // report.
  void AddPage(const TRecordedPicture& APage) override {
    TFakeSurface surface;
    APage.Replay(surface);
    FPages.push_back(surface.PageLines(1));
  }
  // The answer counts only when the print button was enabled too, so the test also fails if the
  // model leaves it disabled.
  bool Execute() override { return FAnswer && FPrintEnabled; }

 private:
  bool FAnswer;
  bool FPrintEnabled = false;
  std::vector<TLines>& FPages;
};

TEST_F(TurbineReportTest, PreviewShowsTheSamePagesAndPrintsOnlyWhenChosen) {
  TTurbineMeasurementInformation entry(27);
  FillMeasurement(entry);
  Model.FillPrintForm(EncodeDate(2026, 12, 31) + 0.75);
  Model.SetProject(&entry, "", nullptr, u"");
  Model.SetCopies(3);
  // Refusing comes first: both rounds share the printer, and after a printed one BeginCount and
  // the texts would no longer be at zero.
  for (const bool answer : {false, true}) {
    std::vector<TLines> shown;
    const bool printed = Model.PreviewAll(
        Printer, [&] { return std::make_unique<TAnsweringPreview>(answer, shown); });
    EXPECT_EQ(answer, printed);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(answer ? 1 : 0, Printer.BeginCount);
    if (answer) {
      // The copies are a setting of the printer: three of them still mean one begun job.
      EXPECT_EQ(3, Printer.Copies);
      // The printed pages have to match the previewed ones text for text.
      EXPECT_EQ(shown[0], Surface.PageLines(1));
      EXPECT_EQ(shown[1], Surface.PageLines(2));
    } else {
      EXPECT_TRUE(Surface.Texts.empty());
    }
  }
}

TEST(ReportFormatTest, NumbersRoundHalfToEvenAndNoValueShowsDashes) {
  // 0.125, 0.375, -9.875 and 93.125 are exact in binary and so real halves: 0.125 goes down to
  // 0.12 and 0.375 up to 0.38, each to the even digit. 0.001 rounds to 0, which is a value and
  // doesn't show as dashes.
  struct TCase {
    double value;
    std::u16string text;
  } rounded[] = {{0.125, u"0.12"},  {0.375, u"0.38"}, {-9.875, u"-9.88"}, {93.125, u"93.12"},
                 {101.3, u"101.3"}, {80, u"80"},      {-200, u"--"},      {0.001, u"0"}};
  for (const TCase& c : rounded) EXPECT_EQ(c.text, RoundedLevelText(c.value)) << c.value;
  EXPECT_EQ(u"31.5", FloatToReportText(31.5));
  EXPECT_EQ(u"0.05", FloatToReportText(0.05));
  EXPECT_EQ(u"1E-5", FloatToReportText(0.00001));
  // Fifteen significant digits.
  EXPECT_EQ(u"0.333333333333333", FloatToReportText(1.0 / 3));
  EXPECT_EQ(u"--", LevelText(-200));
  // LevelText shows the dashes as well but doesn't round to two decimals.
  EXPECT_EQ(u"90.125", LevelText(90.125));
  // The time of day is cut off, not rounded: 0.9 of a day doesn't move the date to the 8th.
  EXPECT_EQ(u"2026/3/7", ShortDateText(EncodeDate(2026, 3, 7) + 0.9));
  // 545 of the 1440 minutes in a day. Hour and minute are padded to two digits, month and day
  // aren't.
  EXPECT_EQ(u"2026年3月7日 09:05",
            FooterDateText(EncodeDate(2026, 3, 7) + (9 * 60 + 5) / 1440.0));
}

TEST(PrintWTModelTest, DefaultsLimitsAndMargins) {
  TTurbineProductInformation entry(9, 1);
  entry.SetName(u"Name");
  entry.SetManufacturer(u"Maker");
  TPrintWTModel model;
  model.FillPrintForm(EncodeDate(2026, 1, 2) + 0.5);
  model.SetProject(&entry, "/data", nullptr, u"");
  // The header texts come from the entry given to SetProject, the footer date from FillPrintForm.
  EXPECT_EQ(u"Name", model.HeaderLeft());
  EXPECT_EQ(u"Maker", model.HeaderRight());
  EXPECT_EQ(u"", model.FooterLeft());
  EXPECT_EQ(u"2026年1月2日 12:00", model.FooterRight());
  EXPECT_EQ(1, model.Copies());
  // Copies are held within 1 to 50 and the footer text below is cut at 80 characters; values
  // beyond a limit are adjusted, not refused.
  model.SetCopies(51);
  EXPECT_EQ(50, model.Copies());
  model.SetCopies(0);
  EXPECT_EQ(1, model.Copies());
  model.SetFooterLeft(std::u16string(100, u'x'));
  EXPECT_EQ(80u, model.FooterLeft().size());

  TFakePrinter printer;
  TPrintJob job(printer);
  model.GetPrint(job);
  // Left, top, right and bottom in millimetres, as the job holds them after GetPrint.
  EXPECT_EQ((TPrintRect{20, 10, 15, 15}), job.Margins());
}

TEST(PrintWTModelTest, ProposesTheEntryNameAsPdfAndAddsTheExtensionWhenMissing) {
  struct TNameCase {
    std::u16string entryName;
    std::string proposed;
  } names[] = {
      {u"风机 A", "风机 A.pdf"}, {u"V90/2.0 MW", "V90_2.0 MW.pdf"},  // a slash would name a folder
      {u"a\tb", "a_b.pdf"},      {u"", "风力发电机摘要.pdf"},       {u"..", "风力发电机摘要.pdf"},
  };
  // Slashes and tabs become underscores, while dots and spaces inside a name stay. An empty name
  // or "..", which can't serve as a file name, gives way to the report's title.
  for (const TNameCase& c : names) {
    TTurbineProductInformation entry(9, 1);
    entry.SetName(c.entryName);
    TPrintWTModel model;
    model.SetProject(&entry, "", nullptr, u"");
    EXPECT_EQ(c.proposed, model.ProposedPdfName()) << c.proposed;
  }
  // The title also serves when no project was set.
  EXPECT_EQ("风力发电机摘要.pdf", TPrintWTModel().ProposedPdfName());

  struct TExtensionCase {
    std::string chosen;
    std::string saved;
  } extensions[] = {
      {"/tmp/report", "/tmp/report.pdf"},
      {"/tmp/report.pdf", "/tmp/report.pdf"},
      {"/tmp/Report.PDF", "/tmp/Report.PDF"},
      {"/tmp/v2.0", "/tmp/v2.0.pdf"},
      {"pdf", "pdf.pdf"},
      {"", ""},
  };
  // The extension is recognised in capitals too and needs its dot: "pdf" is a bare name and
  // becomes "pdf.pdf". The ".0" of "v2.0" is kept as part of the name. An empty choice stays empty
  // and doesn't turn into a file called ".pdf".
  for (const TExtensionCase& c : extensions) {
    EXPECT_EQ(c.saved, TPrintWTModel::WithPdfExtension(c.chosen)) << c.chosen;
  }
}

}  // namespace
