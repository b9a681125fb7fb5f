#include "catalogue/print/immission_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/immission_report.h"
#include "catalogue/print/noise_bands.h"
#include "catalogue/print/print_wt_model.h"
#include "lib/text.h"
#include "tests/catalogue/print/fake_surface.h"
#include "tests/catalogue/print/test_sound_power.h"

namespace {

constexpr std::uint32_t kContourColor = 0x282828;

// A turbine and a receiver, and a 4 x 2 grid of 100 m cells north of them
// whose levels cross band edges: row 0 holds a nodata cell, a run of two
// cells in the first band and one cell in the 45-50 band; row 1 a level
// under 30 dB(A) and three cells in the top band. One receiver lies beyond
// the grid.
class ImmissionMapTest : public ::testing::Test {
 protected:
  ImmissionMapTest() : Grid(TGridFrame{100.0, 0, 1, 4, 2}, {10}) {
    Layout.InsertTurbine(0, TLayoutTurbine{u"T1", 150, 50, 0, {u"E", u"V"}, 1, std::nullopt, false,
                                           std::nullopt});
    Layout.InsertReceiver(0, TLayoutReceiver{u"R1", 250, 0, 4, 0, 35.0, {}});
    Layout.InsertReceiver(1, TLayoutReceiver{u"R2", 2000, 0, 4, 0, 35.0, {}});  // off the map
    Sources.push_back(TestSoundPower());
    Result = EvaluateImmission(Layout, Sources);
    const float Levels[] = {kGridNoData, 31.0f, 34.9f, 47.5f, 29.9f, 65.0f, 70.0f, 80.0f};
    std::copy(std::begin(Levels), std::end(Levels), Grid.Plane(0).begin());
    Lines.push_back(TContourLine{40.0, false, {{50.0, 120.0}, {210.0, 80.0}, {330.0, 60.0}}});
  }

  // Prints the report, with the map page when AWithMap; the number of pages.
  int Print(bool AWithMap, TFakePrinter& Printer) {
    TPrintWTModel model;
    model.FillPrintForm(EncodeDate(2026, 12, 31) + 0.75);
    TPrintJob job(Printer);
    model.GetPrint(job);
    model.FillJob(job);
    const TImmissionMap map{Grid, 0, Lines, "EPSG:25832"};
    PrintImmissionReport(
        TImmissionReport{Layout, Sources, Result, u"farm.wtl", {}, AWithMap ? &map : nullptr}, job);
    job.EndJob();
    return job.JobPageNumber();
  }

  // The page whose text has ALine, 0 if none.
  static int PageWith(TFakePrinter& Printer, int APages, const std::string& ALine) {
    for (int page = 1; page <= APages; ++page)
      for (const std::string& line : Printer.Surface().PageLines(page))
        if (line.find(ALine) != std::string::npos) return page;
    return 0;
  }

  static std::vector<TFakeSurface::TLine> LinesOf(TFakePrinter& Printer, int APage,
                                                  std::uint32_t AColour) {
    std::vector<TFakeSurface::TLine> found;
    for (const auto& line : Printer.Surface().Lines)
      if (line.Page == APage && line.Pen.Color == AColour) found.push_back(line);
    return found;
  }

  TImmissionLayout Layout;
  std::vector<TTurbineSoundPower> Sources;
  TImmissionResult Result;
  TNoiseGrid Grid;
  std::vector<TContourLine> Lines;
};

TEST_F(ImmissionMapTest, TheMapPageDrawsBandsContoursLegendAndTheSystemAsLinesAndText) {
  TFakePrinter Printer;
  const int pages = Print(true, Printer);
  const int page = PageWith(Printer, pages, ToUtf8(immission_texts::MapSection(10)));
  ASSERT_GT(page, 0);
  // Its own page, after the plan's.
  EXPECT_GT(page, PageWith(Printer, pages, ToUtf8(immission_texts::PlanSection())));
  for (int band = 0; band < kNoiseBandCount; ++band)
    EXPECT_GT(PageWith(Printer, pages, ToUtf8(NoiseBandLabel(band))), 0) << band;
  EXPECT_EQ(PageWith(Printer, pages, "EPSG:25832"), page);
  EXPECT_EQ(PageWith(Printer, pages, ToUtf8(immission_texts::MapNorth())), page);
  EXPECT_TRUE(Printer.Surface().Bitmaps.empty());
  // The receiver on the map is named there, the one beyond the grid only on the plan.
  auto named = [&](const std::string& name) {
    for (const auto& text : Printer.Surface().Texts)
      if (text.Page == page && text.Text == name) return true;
    return false;
  };
  EXPECT_TRUE(named("R1"));
  EXPECT_TRUE(named("T1"));
  EXPECT_FALSE(named("R2"));

  // The contour: one polyline through the points' places, north up.
  const auto contour = LinesOf(Printer, page, kContourColor);
  ASSERT_GE(contour.size(), 3u);  // two segments, and the legend's sample
  const auto& a = contour[0];
  const auto& b = contour[1];
  EXPECT_EQ(a.x2, b.x1);
  EXPECT_EQ(a.y2, b.y1);
  // 160 m east and 40 m south, then 120 m east and 20 m south: one scale.
  const double east = a.x2 - a.x1, south = a.y2 - a.y1;
  EXPECT_GT(east, 0);
  EXPECT_NEAR(south / east, 40.0 / 160.0, 0.02);
  EXPECT_NEAR((b.x2 - b.x1) / east, 120.0 / 160.0, 0.02);
  EXPECT_NEAR((b.y2 - b.y1) / east, 20.0 / 160.0, 0.02);

  // The bands: the first band's two cells are one run twice as long as the
  // single 45-50 cell; nodata and the level under 30 dB(A) are left white.
  // West to east: the map's runs, then the legend's swatch.
  auto fills = [&](int band) {
    std::vector<TFakeSurface::TLine> wide;
    for (const auto& line : LinesOf(Printer, page, NoiseBandRgb(band)))
      if (line.Pen.Width > 1) wide.push_back(line);
    std::sort(wide.begin(), wide.end(), [](const auto& l, const auto& r) { return l.x1 < r.x1; });
    return wide;
  };
  const auto first = fills(0), middle = fills(3), top = fills(7);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(middle.size(), 2u);
  ASSERT_EQ(top.size(), 2u);
  const int cell = middle[0].x2 - middle[0].x1;
  EXPECT_NEAR(east / cell, 1.6, 0.02);  // 160 m against 100 m cells
  EXPECT_NEAR(first[0].x2 - first[0].x1, 2 * cell, 1);
  EXPECT_NEAR(top[0].x2 - top[0].x1, 3 * cell, 1);
  EXPECT_EQ(first[0].x2, middle[0].x1);  // the nodata cell west of them stays white
  EXPECT_EQ(top[0].x1, first[0].x1);     // under 30 dB(A) below the nodata cell
  // A row of the cells' height, a pixel taller against seams between rows.
  EXPECT_EQ(middle[0].Pen.Width, cell + 1);
  EXPECT_LT(first[0].y1, top[0].y1);     // row 0 north of row 1
}

TEST_F(ImmissionMapTest, WithoutAMapTheReportHasNoMapPage) {
  TFakePrinter WithMap, Printer;
  const int withMap = Print(true, WithMap);
  const int pages = Print(false, Printer);
  EXPECT_EQ(pages + 1, withMap);
  EXPECT_EQ(PageWith(Printer, pages, ToUtf8(immission_texts::MapSection(10))), 0);
  EXPECT_EQ(PageWith(Printer, pages, "EPSG:25832"), 0);
  for (int page = 1; page <= pages; ++page) EXPECT_TRUE(LinesOf(Printer, page, kContourColor).empty());
}

}  // namespace
