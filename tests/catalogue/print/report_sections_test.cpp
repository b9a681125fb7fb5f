#include "catalogue/print/report_sections.h"

#include <gtest/gtest.h>

#include "tests/catalogue/print/fake_surface.h"

namespace {

// The fake device's text area runs from x 100 to 950 and from y 200 to
// 1185; a 900 x 360 picture across it is 847 x 339 px.
constexpr int kLeft = 100;
constexpr int kTextWidth = 950 - TPrintJob::kAreaGap - kLeft;

// A section taking the rest of the page after Lines lines of text.
void PrintAfter(TFakePrinter& Printer, int Lines) {
  TPrintJob job(Printer);
  for (int line = 0; line < Lines; ++line) job.WriteLn(u"line");
  PrintPictureSection(job, TPicture(900, 360), u"图表 : Lw", 0);
  job.EndJob();
}

// Where the rest of the page holds the picture across the width, it goes
// there; where it does not, picture and caption go whole to the next page
// rather than shrunk into the page's foot.
TEST(ReportSections, PictureTakingTheRestOfThePageIsDrawnAcrossTheWidth) {
  TFakePrinter probePrinter;
  TPrintJob probe(probePrinter);
  const int linesPerPage = probe.LinesPerPage();
  probe.EndJob();
  const struct {
    int Lines;
    int Page;
  } cases[] = {{3, 1}, {linesPerPage / 2, 1}, {linesPerPage - 5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    TFakePrinter printer;
    const TFakeSurface& Surface = printer.Surface();
    PrintAfter(printer, c.Lines);
    ASSERT_EQ(1u, Surface.Bitmaps.size());
    const TPrintRect dest = Surface.Bitmaps[0].Dest;
    EXPECT_EQ(c.Page, Surface.Bitmaps[0].Page);
    EXPECT_EQ(kTextWidth, dest.Width());
    EXPECT_NEAR(dest.Width(), dest.Height() * 2.5, 2);
    const auto captions = Surface.Find("图表 : Lw");
    ASSERT_EQ(1u, captions.size());
    EXPECT_EQ(c.Page, captions[0]->Page);
  }
}

}  // namespace
