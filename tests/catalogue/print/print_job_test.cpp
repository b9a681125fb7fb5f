#include "catalogue/print/print_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "catalogue/print/metafile_job.h"
#include "catalogue/print/preview_job.h"
#include "tests/catalogue/print/fake_surface.h"

namespace {

// Default margins on the fake device: left 100, top 200, right 50, bottom
// 200 pixels; the text area thus runs from x 100 to 950.
constexpr int kLeft = 100;
constexpr int kTop = 200;
// Page width 1000 less the right margin of 50.
constexpr int kRight = 950;

class PrintJobTest : public ::testing::Test {
 protected:
  TFakePrinter Printer;
  // Refers into Printer, so it must be declared after it: members are initialised in the order of
  // their declaration.
  TFakeSurface& Surface = Printer.Surface();
};

TEST_F(PrintJobTest, StartsWithDefaultMarginsAndCourierNew) {
  TPrintJob job(Printer);
  // Constructing the job already begins the printer's job, although Printing() is still false
  // below.
  EXPECT_EQ(1, Printer.BeginCount);
  EXPECT_EQ((TPrintRect{10, 20, 5, 20}), job.Margins());
  EXPECT_EQ((TPrintRect{kLeft, kTop, 50, 200}), job.MarginsPixels());
  EXPECT_EQ((TPrintPoint{kLeft, kTop}), job.Cursor());
  // Bottom edge: page height - bottom margin - (empty footer + 15).
  EXPECT_EQ((TPrintPoint{kRight, 1400 - 200 - 15}), job.FinishPoint());
  EXPECT_EQ(u"Courier New", job.Font().Name);
  EXPECT_EQ(11.0, job.Font().Size);
  EXPECT_FALSE(job.Printing());
}

TEST_F(PrintJobTest, WorldToScreenConvertsEveryUnit) {
  TPrintJob job(Printer);
  // Rectangles used as margins hold left, top, right, bottom. One mm is 10 pixels, one cm 100 and
  // a tenth of a mm 1.
  EXPECT_EQ((TPrintRect{100, 200, 50, 200}), job.WorldToScreen({10, 20, 5, 20}, TWorldUnits::wuMM));
  EXPECT_EQ((TPrintRect{100, 100, 1000, 100}), job.WorldToScreen({1, 1, 10, 1}, TWorldUnits::wuCM));
  EXPECT_EQ((TPrintRect{15, 25, 35, 9}),
            job.WorldToScreen({15, 25, 35, 9}, TWorldUnits::wuTenthMM));
}

TEST_F(PrintJobTest, TabStopsCountFromThePageOrigin) {
  // Tab width 8 x 10 = 80 pixels; characters 1 pixel wide to reach any x.
  Surface.CharWidth = 1;
  struct TCase {
    int x;
    // Stops lie at multiples of 80 from the page edge: 240 is 3 x 80, while counting from the left
    // margin would give 260. A stop only one pixel away is skipped, so 238 goes to 240 but 239
    // goes to 320.
    int expected;
  } cases[] = {{230, 240}, {238, 240}, {239, 320}, {240, 320}};
  for (const TCase& c : cases) {
    // The cases share one surface, and an X left from the case before would make Find return two.
    Surface.Texts.clear();
    TPrintJob job(Printer);
    // At one pixel per character, x - 100 characters bring the cursor to x: 130 of them for 230.
    job.Write(std::u16string(static_cast<std::size_t>(c.x - kLeft), u'a') + u"\tX");
    auto found = Surface.Find("X");
    ASSERT_EQ(1u, found.size()) << c.x;
    EXPECT_EQ(c.expected, found[0]->x) << "from x " << c.x;
  }
}

TEST_F(PrintJobTest, TabBeyondTheRightEdgeStartsANewLine) {
  TPrintJob job(Printer);
  job.Write(std::u16string(84, u'a') + u"\tX");  // x 940, next stop 960 > 950
  auto found = Surface.Find("X");
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(kLeft, found[0]->x);
  // The y of a text is its baseline, so the ascent is added to the top of the line.
  EXPECT_EQ(kTop + 20 + TFakeSurface::kAscent, found[0]->y);
}

TEST_F(PrintJobTest, WrapsAtAnyCharacterAndContinuesAtTheLeftMargin) {
  TPrintJob job(Printer);
  // 85 characters fill the 850 pixels of the text area exactly.
  std::u16string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char16_t>(u'A' + i % 26);
  job.Write(text);
  ASSERT_EQ(2u, Surface.Texts.size());
  EXPECT_EQ(ToUtf8(text.substr(0, 85)), Surface.Texts[0].Text);
  EXPECT_EQ(kLeft, Surface.Texts[1].x);
  EXPECT_EQ(ToUtf8(text.substr(85)), Surface.Texts[1].Text);
  EXPECT_EQ(kTop + 20 + TFakeSurface::kAscent, Surface.Texts[1].y);
  // The remaining 15 characters take 150 pixels, which leaves the cursor at x 250 on the second
  // line.
  EXPECT_EQ((TPrintPoint{kLeft + 150, kTop + 20}), job.Cursor());
}

TEST_F(PrintJobTest, WithWordWrapLinesBreakBetweenWordsAndBetweenChineseCharacters) {
  // 85 characters of 10 pixels fit a line.
  const struct {
    std::u16string Text;
    std::vector<std::string> Lines;
  } Cases[] = {
      // The word that would be cut at 85 moves on; the space does not.
      {std::u16string(80, u'a') + u" bbbbbbbbbb", {std::string(80, 'a') + " ", "bbbbbbbbbb"}},
      // Chinese breaks between any two characters, even without a space.
      {std::u16string(83, u'a') + u"风力发电", {std::string(83, 'a') + "风力", "发电"}},
      // A Latin word after Chinese moves on whole.
      {std::u16string(83, u'a') + u"风bbbb", {std::string(83, 'a') + "风", "bbbb"}},
      // A word wider than the line is cut where it must be.
      {std::u16string(90, u'x'), {std::string(85, 'x'), std::string(5, 'x')}},
  };
  for (const auto& Case : Cases) {
    Surface.Texts.clear();
    TPrintJob job(Printer);
    // Without this switch the job cuts at any character, as the test before shows.
    job.SetWordWrap(true);
    job.Write(Case.Text);
    std::vector<std::string> lines;
    for (const auto& text : Surface.Texts) lines.push_back(text.Text);
    EXPECT_EQ(lines, Case.Lines) << ToUtf8(Case.Text);
  }
}

TEST_F(PrintJobTest, DropsCarriageReturnsAndBreaksThePageAtAFormFeed) {
  TPrintJob job(Printer);
  // The form feed ends page 1 after "cd", and "ef" becomes the first text of page 2.
  job.Write(u"ab\rcd\fef");
  // The carriage return ends a run without moving the cursor.
  EXPECT_EQ((std::vector<std::string>{"ab|cd"}), Surface.PageLines(1));
  EXPECT_EQ(kLeft + 20, Surface.Find("cd")[0]->x);
  EXPECT_EQ((std::vector<std::string>{"ef"}), Surface.PageLines(2));
  EXPECT_EQ(2, job.JobPageNumber());
}

TEST_F(PrintJobTest, TextAreaNarrowerThanOneCharacterPlacesOneCharacterPerLine) {
  TPrintJob job(Printer);
  job.SetMargins({10, 20, 90, 20});  // right edge at x 100 = left margin
  // At least one character has to go on each line even where none fits, or the text could never
  // advance.
  job.Write(u"abc");
  ASSERT_EQ(3u, Surface.Texts.size());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kLeft, Surface.Texts[i].x);
    EXPECT_EQ(kTop + 20 * i + TFakeSurface::kAscent, Surface.Texts[i].y);
  }
}

TEST_F(PrintJobTest, LineFeedAtThePageEndPrintsFooterNewPageAndHeader) {
  TPrintJob job(Printer);
  job.HeaderFooter().Header() = {u"Head$$Right"};
  job.HeaderFooter().Footer() = {u"Foot$$blz. ##"};
  int newPages = 0;
  job.SetOnNewPage([&](TPrintJob&) { ++newPages; });
  // Footer of one line set before printing: the text area ends at
  // 1400 - 200 - (20 + 15) = 1165; the header takes the first line.
  const int linesPerPage = job.LinesPerPage();
  // 945 / 20 gives 47 whole lines between header and footer.
  EXPECT_EQ((1400 - 200 - 200 - 35 - 20) / 20, linesPerPage);
  for (int i = 0; i < linesPerPage; ++i) job.WriteLn(u"L" + FromUtf8(std::to_string(i)));
  // The line feed of the 47th line already opens page 2: the lines start at y 220 and end at 1160,
  // and one more would end at 1180, past 1165. The callback counts this page but not the first.
  EXPECT_EQ(2, job.JobPageNumber());
  EXPECT_EQ(1, newPages);
  job.WriteLn(u"next");
  job.EndJob();
  EXPECT_EQ(1, Printer.EndCount);

  const auto page1 = Surface.PageLines(1);
  // The 47 body lines plus one header line and one footer line.
  ASSERT_EQ(static_cast<std::size_t>(linesPerPage) + 2, page1.size());
  EXPECT_EQ("Head|Right", page1.front());
  EXPECT_EQ("L0", page1[1]);
  EXPECT_EQ("Foot|blz. 1", page1.back());
  EXPECT_EQ((std::vector<std::string>{"Head|Right", "next", "Foot|blz. 2"}), Surface.PageLines(2));

  // The right part ends at the right edge; the footer starts at the text
  // area's bottom edge.
  auto right = Surface.Find("blz. 2");
  ASSERT_EQ(1u, right.size());
  // "blz. 2" is 6 characters, or 60 pixels, wide.
  EXPECT_EQ(kRight - 60, right[0]->x);
  EXPECT_EQ(1165 + TFakeSurface::kAscent, right[0]->y);
}

TEST_F(PrintJobTest, LineThatEndsExactlyAtTheTextAreaBottomStaysOnThePage) {
  // The text area ends at 1185; a graphics area moves the cursor so that the
  // second line ends exactly there, or one pixel below it.
  struct TCase {
    double areaHeight;  // cm, 100 pixels each
    int pageOfSecondLine;
  } cases[] = {{9.45, 1}, {9.46, 2}};
  // 9.45 cm takes the cursor from 200 to 1145, so the two lines end at 1165 and 1185, just inside.
  // With 9.46 cm the second would end at 1186 and moves to page 2. A printer for each case keeps
  // the recorded pages apart.
  for (const TCase& c : cases) {
    TFakePrinter printer;
    TPrintJob job(printer);
    MoveCursorDown(job, c.areaHeight);
    job.WriteLn(u"first");
    job.WriteLn(u"second");
    const auto second = printer.Surface().Find("second");
    ASSERT_EQ(1u, second.size()) << c.areaHeight;
    EXPECT_EQ(c.pageOfSecondLine, second[0]->Page) << c.areaHeight;
    EXPECT_EQ(1, printer.Surface().Find("first")[0]->Page);
    if (c.pageOfSecondLine == 1) {
      EXPECT_EQ(1185, second[0]->y - TFakeSurface::kAscent + TFakeSurface::kLineHeight);
    }
  }
}

TEST_F(PrintJobTest, FooterAddedAfterTheFirstOutputPrintsInTheBottomMargin) {
  TPrintJob job(Printer);
  job.HeaderFooter().Header() = {u"Name$$Maker"};
  job.HeaderFooter().SetHeaderLine(true);
  // Even an empty line counts as output and fixes the text area, so the footer set below no longer
  // shrinks it: the bottom edge stays at 1400 - 200 - 15 = 1185.
  job.WriteLn(u"");
  job.HeaderFooter().Footer() = {u"$$date, blz. ##"};
  job.HeaderFooter().SetFooterLine(true);
  EXPECT_EQ(1185, job.FinishPoint().y);
  job.EndJob();

  auto footer = Surface.Find("date, blz. 1");
  ASSERT_EQ(1u, footer.size());
  EXPECT_EQ(1185 + TFakeSurface::kAscent, footer[0]->y);
  EXPECT_TRUE(Surface.Find("").empty());  // an empty left part draws nothing
  // Header rule under the header line, footer rule 12 pixels above the edge.
  ASSERT_EQ(2u, Surface.Lines.size());
  EXPECT_EQ(kTop + 20, Surface.Lines[0].y1);
  EXPECT_EQ(1185 - 12, Surface.Lines[1].y1);
  for (const auto& line : Surface.Lines) {
    EXPECT_EQ(kLeft, line.x1);
    EXPECT_EQ(kRight, line.x2);
    EXPECT_EQ(2, line.Pen.Width);
  }
}

TEST(ExpandPlaceholdersTest, SplitsAtTheFirstDoubleDollarAfterNumbering) {
  struct TCase {
    std::u16string line;
    std::u16string left, right;
    // Tells a line without "$$" from one whose right part is empty, since both give an empty
    // Right. A single "#" is left as it is; only "##" becomes the page number.
    bool hasRight;
  } cases[] = {
      {u"North field$$Hall 2, blz. ##", u"North field", u"Hall 2, blz. 3", true},
      {u"no right part ##", u"no right part 3", u"", false},
      {u"a$$b$$c", u"a", u"b$$c", true},
      {u"$$", u"", u"", true},
      {u"#$$#", u"#", u"#", true},
  };
  for (const TCase& c : cases) {
    const TExpandedLine result = ExpandPlaceholders(c.line, 3);
    EXPECT_EQ(c.left, result.Left) << ToUtf8(c.line);
    EXPECT_EQ(c.right, result.Right) << ToUtf8(c.line);
    EXPECT_EQ(c.hasRight, result.HasRight) << ToUtf8(c.line);
  }
}

TEST_F(PrintJobTest, LinesLeftAndLineWidthFollowTheCursor) {
  TPrintJob job(Printer);
  EXPECT_EQ(85, job.LineWidth());
  job.WriteLn(u"x");
  // 965 / 20 gives 48 lines. The width above is counted in characters: 850 / 10 = 85.
  EXPECT_EQ((1400 - (kTop + 20) - 200 - 15) / 20, job.LinesLeft());
}

TEST_F(PrintJobTest, BuildPrintLinePadsCutsAndFillsTheLastColumn) {
  TPrintJob job(Printer);
  // The first text is padded to 5 characters and the second cut to 5.
  EXPECT_EQ(u"ab   cdefg", job.BuildPrintLine({5, 5}, {u"ab", u"cdefghij"}));
  // A width of 0 in the last column takes the rest of the line: 85 - 5 = 80 characters.
  const std::u16string filled = job.BuildPrintLine({5, 0}, {u"ab", u"c"});
  EXPECT_EQ(85u, filled.size());
  EXPECT_EQ(u"ab   c", filled.substr(0, 6));
  // A different number of widths and texts yields an empty line.
  EXPECT_EQ(u"", job.BuildPrintLine({5}, {u"a", u"b"}));
}

TEST_F(PrintJobTest, GraphicsAreaWithZeroSizeTakesAllThatIsLeft) {
  TPrintJob job(Printer);
  job.Write(u"abc");  // cursor not at the margin: the area starts a new line
  int width = 0;
  int height = 0;
  job.StartGraphics(0, 0, TPrintAlignment::paLeft, width, height);
  // Three pixels are kept free in each direction: 850 - 3 = 847 wide and 1185 - 220 - 3 = 962
  // high. The cursor then stands at 220 + 962 = 1182, and the clip reaches one pixel beyond the
  // size.
  EXPECT_EQ(kRight - kLeft - 3, width);
  EXPECT_EQ(1185 - (kTop + 20) - 3, height);
  EXPECT_EQ(1185 - 3, job.Cursor().y);
  EXPECT_EQ((TPrintRect{kLeft, kTop + 20, kLeft + width + 1, kTop + 20 + height + 1}),
            Surface.Clips.back());
  job.EndGraphics();
  EXPECT_EQ(0, Surface.DepthAtEnd());
}

TEST_F(PrintJobTest, GraphicsAreaAlignmentPlacesItsOrigin) {
  struct TCase {
    TPrintAlignment alignment;
    int left;
  } cases[] = {{TPrintAlignment::paLeft, kLeft},
               {TPrintAlignment::paCenter, kLeft + (kRight - kLeft - 200) / 2},
               {TPrintAlignment::paRight, kRight - 200}};
  for (const TCase& c : cases) {
    TPrintJob job(Printer);
    int width = 0;
    int height = 0;
    TDrawSurface& area = job.StartGraphics(2.0, 1.0, c.alignment, width, height);
    EXPECT_EQ(200, width);
    EXPECT_EQ(100, height);
    // Coordinates count from the area's own origin, so drawing at x 0 reveals where the alignment
    // put it: 100, 425 or 750.
    area.TextOut(0, 16, u"o");
    job.EndGraphics();
    EXPECT_EQ(c.left, Surface.Texts.back().x);
    EXPECT_EQ(kTop + 16, Surface.Texts.back().y);
  }
}

TEST_F(PrintJobTest, GraphicsAreaIsLimitedInWidthAndMayBreakThePage) {
  TPrintJob job(Printer);
  int width = 0;
  int height = 0;
  job.StartGraphics(100.0, 0.1, TPrintAlignment::paCenter, width, height);
  job.EndGraphics();
  // The 10000 pixels asked for are cut to the width available, while the height of 0.1 cm stays 10
  // pixels.
  EXPECT_EQ(kRight - kLeft - 3, width);
  EXPECT_EQ(10, height);
  EXPECT_EQ(1, job.JobPageNumber());
  // Taller than the room left: a new page first; the height isn't limited.
  job.StartGraphics(1.0, 11.0, TPrintAlignment::paLeft, width, height);
  job.EndGraphics();
  EXPECT_EQ(2, job.JobPageNumber());
  // 1100 pixels exceed even an empty page's text area of 985, yet the height is kept after the
  // page break.
  EXPECT_EQ(1100, height);
}

TEST_F(PrintJobTest, GetCanvasAndRectGivesTheBodyBetweenHeaderAndFooter) {
  TPrintJob job(Printer);
  job.HeaderFooter().Header() = {u"h"};
  job.HeaderFooter().Footer() = {u"f"};
  TDrawSurface* canvas = nullptr;
  TPrintRect rect;
  job.GetCanvasAndRect(canvas, rect);
  EXPECT_EQ(&Surface, canvas);
  // Asking for the canvas is enough to start the output; no text has to be written first.
  EXPECT_TRUE(job.Printing());
  // Heights with the ascent: 20 + 16.
  EXPECT_EQ((TPrintRect{kLeft, kTop + 36, kRight, 1400 - 200 - (36 + 15)}), rect);
}

TEST_F(PrintJobTest, LogoSitsTopRightAndKeepsTheRightPartClear) {
  const std::string file =
      (std::filesystem::temp_directory_path() / "print_job_test_logo.bmp").string();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // job looks for it. Its content doesn't matter, as the fake printer supplies the picture.
  std::ofstream(file) << "x";
  Printer.Picture.SetSize(200, 100);  // ratio 2
  TPrintJob job(Printer);
  job.HeaderFooter().SetLogoFilename(file);
  job.HeaderFooter().Header() = {u"L$$R"};
  job.WriteLn(u"");
  ASSERT_EQ(1u, Surface.Bitmaps.size());
  // The logo is two lines, 40 pixels, high; ratio 2 makes it 80 wide.
  EXPECT_EQ((TPrintRect{kRight - 80, kTop, kRight, kTop + 40}), Surface.Bitmaps[0].Dest);
  // One header line: the header moves down one line; the right part keeps
  // the logo's width plus a third of a line free.
  auto right = Surface.Find("R");
  ASSERT_EQ(1u, right.size());
  // 80 pixels of logo plus 20 / 3, rounded down to 6, make the 86 kept clear; the last 10 are the
  // letter itself.
  EXPECT_EQ(kRight - 86 - 10, right[0]->x);
  EXPECT_EQ(kTop + 20 + TFakeSurface::kAscent, right[0]->y);

  std::string message;
  // A picture that fails to load is reported through the callback and doesn't stop the job: the
  // text after it still prints.
  Printer.PictureError = "bad format";
  TPrintJob failing(Printer);
  failing.SetOnShowMessage([&](const std::string& text) { message = text; });
  failing.HeaderFooter().SetLogoFilename(file);
  failing.WriteLn(u"go on");
  EXPECT_EQ("Error loading file " + file + " --> bad format", message);
  EXPECT_EQ(1u, Surface.Find("go on").size());
  std::filesystem::remove(file);
}

TEST_F(PrintJobTest, TabbedBlockAlignsValuesBehindTheWidestLabel) {
  TPrintJob job(Printer);
  TBlock& block = job.HeaderFooter().HeaderBlocks().NewBlock();
  block.SetBlockMode(TBlockMode::bmTabbed);
  // Each line is split at its colon and both parts are trimmed, but the label keeps the colon and
  // the space before it. A line without a colon is placed as a value.
  block.Text() = {u" Name : Foo ", u"Longer label: Bar", u"no colon"};
  job.WriteLn(u"");
  // Widest label "Longer label:" is 130 pixels, the gap "WWW" 30.
  const int valueX = kLeft + 130 + 30;
  EXPECT_EQ(kLeft, Surface.Find("Name :")[0]->x);
  EXPECT_EQ(valueX, Surface.Find("Foo")[0]->x);
  EXPECT_EQ(valueX, Surface.Find("Bar")[0]->x);
  EXPECT_EQ(valueX, Surface.Find("no colon")[0]->x);
}

TEST(HeaderFooterTest, BlockHeightsAndLists) {
  TFakeSurface surface;
  THeaderFooter hf;
  EXPECT_EQ(1, hf.HeaderBlocks().Count());
  EXPECT_EQ(4, hf.HeaderBlocks().LineSpace());
  EXPECT_EQ(12, hf.FooterBlocks().LineSpace());
  hf.Header() = {u"a", u"b"};
  EXPECT_EQ(40, hf.GetHeaderHeight(surface, THeadFootAdjust::hfaNone));
  hf.SetHeaderLine(true);
  // Two lines of 20, the ascent of 16 and the line space of 4 that the rule adds.
  EXPECT_EQ(40 + 16 + 4, hf.GetHeaderHeight(surface, THeadFootAdjust::hfaAscent));
  hf.NewFooterBlock().Text() = {u"x"};
  // The first footer block is still empty and adds no height.
  EXPECT_EQ(20, hf.GetFooterHeight(surface, THeadFootAdjust::hfaNone));
  EXPECT_EQ(nullptr, hf.FooterBlocks().GetBlock(2));
  EXPECT_EQ(nullptr, hf.FooterBlocks().GetBlock(-1));
  std::vector<std::u16string> order;
  hf.ForallFooter([&](TBlock& b) { order.push_back(b.Text().empty() ? u"first" : b.Text()[0]); });
  // The added block is visited before the first one, which is always there and also survives
  // ClearExtraBlocks.
  EXPECT_EQ((std::vector<std::u16string>{u"x", u"first"}), order);
  hf.ClearExtraBlocks();
  EXPECT_EQ(1, hf.FooterBlocks().Count());
}

TEST(HeaderFooterTest, FooterFontFollowsTheHeaderFontWhileSameFont) {
  THeaderFooter hf;
  hf.HeaderFont().Name = u"Arial";
  EXPECT_EQ(u"Arial", hf.FooterFont().Name);
  hf.HeaderFont().Size = 8;
  // Separating the fonts leaves the footer with the values it shared until now, here size 8; later
  // header changes no longer reach it.
  hf.SetSameFont(false);
  EXPECT_EQ(8, hf.FooterFont().Size);
  hf.HeaderFont().Size = 20;
  EXPECT_EQ(8, hf.FooterFont().Size);
}

// Stands in for the preview dialog. The job receives the window as a unique_ptr, so what it was
// told is kept in a TSeen owned by the test, which can be read after the window is gone. Pages are
// stored as pointers to the job's pictures and are valid only while those live.
class FakePreviewWindow : public IPreviewWindow {
 public:
  struct TSeen {
    int Width = 0, Height = 0;
    bool PrintEnabled = false;
    std::vector<const TRecordedPicture*> Pages;
  };
  explicit FakePreviewWindow(TSeen& ASeen) : Seen(ASeen) {}
  void SetWidth(int v) override { Seen.Width = v; }
  void SetHeight(int v) override { Seen.Height = v; }
  void SetBtPrint(bool v) override { Seen.PrintEnabled = v; }
  void AddPage(const TRecordedPicture& p) override { Seen.Pages.push_back(&p); }
  bool Execute() override { return !Seen.Pages.empty() && Seen.PrintEnabled; }
  TSeen& Seen;
};

TEST_F(PrintJobTest, MetaFileJobRecordsPagesNumberedLikeAPrinterJob) {
  TMetaFileJob job(Printer);
  EXPECT_EQ(0, Printer.BeginCount);
  job.HeaderFooter().Footer() = {u"blz. ##"};
  int newPages = 0;
  job.SetOnNewPage([&](TPrintJob&) { ++newPages; });
  job.WriteLn(u"one");
  job.NewPage();
  job.WriteLn(u"two");
  job.NewPage();
  job.Write(u"three");
  // The third page is still open and is counted only once EndJob closes it. Page indexes start at
  // 0, so 3 is past the end and gives null.
  EXPECT_EQ(2, job.Count());
  job.EndJob();
  ASSERT_EQ(3, job.Count());
  EXPECT_EQ(2, newPages);
  EXPECT_EQ(nullptr, job.GetMetaFile(3));
  EXPECT_TRUE(Surface.Texts.empty());  // nothing drawn on the printer

  const TFakeSurface pages = ReplayPages(job);
  EXPECT_EQ((std::vector<std::string>{"one", "blz. 1"}), pages.PageLines(1));
  EXPECT_EQ((std::vector<std::string>{"two", "blz. 2"}), pages.PageLines(2));
  EXPECT_EQ((std::vector<std::string>{"three", "blz. 3"}), pages.PageLines(3));
  EXPECT_EQ(0, pages.DepthAtEnd());
}

TEST_F(PrintJobTest, MetaFileJobThatNeverPrintedHasNoPages) {
  TMetaFileJob job(Printer);
  job.EndJob();
  EXPECT_EQ(0, job.Count());
}

TEST_F(PrintJobTest, OrientationChangeSwapsLaterPagesAndThePreviewSize) {
  FakePreviewWindow::TSeen seen;
  TPreviewJob job(Printer, [&] { return std::make_unique<FakePreviewWindow>(seen); });
  job.WriteLn(u"portrait");
  // The page already begun keeps its portrait size; the new orientation applies from the next page
  // on.
  job.SetOrientation(TPrinterOrientation::poLandscape);
  EXPECT_TRUE(job.SwapXY());
  job.NewPage();
  job.WriteLn(u"landscape");
  job.SetOrientation(TPrinterOrientation::poLandscape);  // same value: no toggle
  EXPECT_TRUE(job.SwapXY());
  EXPECT_TRUE(job.Preview(true));
  ASSERT_EQ(2u, seen.Pages.size());
  EXPECT_EQ(1000, seen.Pages[0]->Width());
  EXPECT_EQ(1400, seen.Pages[1]->Width());
  EXPECT_EQ(1000, seen.Pages[1]->Height());
  // The text area's right and bottom edges, exchanged.
  EXPECT_EQ(1185, seen.Width);
  EXPECT_EQ(950, seen.Height);
  EXPECT_TRUE(seen.PrintEnabled);
}

TEST_F(PrintJobTest, PreviewWithoutPagesReturnsFalse) {
  FakePreviewWindow::TSeen seen;
  TPreviewJob job(Printer, [&] { return std::make_unique<FakePreviewWindow>(seen); });
  EXPECT_FALSE(job.Preview(true));
}

}  // namespace
