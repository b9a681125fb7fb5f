/*
 * Checks how tables are laid out and drawn by printing them through a TPrintJob on a fake printer
 * and reading back the texts, lines and page numbers its surface recorded. A test fills a
 * TPrintTableData with widths, rows and line choices, hands it to PrintTable and compares the
 * result with pixel positions worked out from the constants below. Two tests use TPrintTableData
 * alone, and one asks TTablePrinter for its column edges without drawing. Widths and heights are
 * given in centimetres, 100 pixels each.
 */
#include "catalogue/print/table_printer.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/print/print_job.h"
#include "catalogue/print/print_table_data.h"
#include "tests/catalogue/print/fake_surface.h"

namespace {

// On the fake device a fresh page leaves 850 - 3 = 847 by 1185 - 200 - 3 = 982
// pixels for a table; a row of the default font is 20 + 1 = 21 pixels high.
constexpr int kTableTop = 200;
constexpr int kFreeHeight = 982;
constexpr int kRowHeight = 21;

std::u16string Num(int i) {
  return FromUtf8(std::to_string(i));
}

// Members are initialised in the order they are declared, so Printer has to stay ahead of Surface,
// which refers into it, and of Job, which is built on it.
class TablePrinterTest : public ::testing::Test {
 protected:
  TFakePrinter Printer;
  TFakeSurface& Surface = Printer.Surface();
  TPrintJob Job{Printer};
  TPrintTableData Data;

  // Takes lines from all pages together. The set merges segments at the same height, so tests
  // compare where lines lie, not how many strokes made them.
  std::set<int> HorizontalLineYs() const {
    std::set<int> ys;
    for (const auto& l : Surface.Lines) {
      if (l.y1 == l.y2 && l.x1 != l.x2) ys.insert(l.y1);
    }
    return ys;
  }
};

TEST_F(TablePrinterTest, SplitsOverPagesAndRepeatsTheHeaderRows) {
  Data.SetColumnWidth({3, 3});
  Data.AddHeaderRow({u"H1", u"H2"});
  // Appended, not inserted before a temporary: GCC 12 at -O3 sees an
  // impossible overlap in the insert (-Wrestrict).
  for (int i = 0; i < 100; ++i) Data.AddRow({std::u16string(u"r").append(Num(i)), Num(i)});
  Job.PrintTable(Data);
  // (982 - 21 - 1) / 21 = 45 rows per part.
  EXPECT_EQ(3, Job.JobPageNumber());
  // The 1 is the extra pixel a part needs below its last row: 45 rows use 21 + 945 + 1 = 967
  // pixels, and the 15 left can't hold another.
  const std::size_t rowsPerPart = (kFreeHeight - kRowHeight - 1) / kRowHeight;
  ASSERT_EQ(45u, rowsPerPart);
  for (int page = 1; page <= 3; ++page) {
    const auto lines = Surface.PageLines(page);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("H1|H2", lines.front()) << page;
    const std::size_t rows = page < 3 ? rowsPerPart : 100 - 2 * rowsPerPart;
    ASSERT_EQ(rows + 1, lines.size()) << page;
    const int first = static_cast<int>((page - 1) * rowsPerPart);
    const std::string number = std::to_string(first);
    EXPECT_EQ(std::string("r").append(number).append("|").append(number), lines[1]);
  }
  // The cursor stands below the last part, at the left margin.
  EXPECT_EQ((TPrintPoint{100, kTableTop + kRowHeight * 11 + 1}), Job.Cursor());
  for (const auto& t : Surface.Texts) EXPECT_TRUE(t.Visible) << t.Text;
}

TEST_F(TablePrinterTest, FirstRowThatDoesNotFitStartsTheTableOnTheNextPage) {
  int width = 0;
  int height = 0;
  Job.StartGraphics(1.0, 0, TPrintAlignment::paLeft, width, height);  // all the room
  Job.EndGraphics();
  Data.SetColumnWidth({3});
  Data.SetBodyRowHeight(1.0);  // 100 pixels
  Data.AddRow({u"late"});
  Job.PrintTable(Data);
  ASSERT_EQ(1u, Surface.Find("late").size());
  EXPECT_EQ(2, Surface.Find("late")[0]->Page);
}

TEST_F(TablePrinterTest, RowThatEndsExactlyAtTheFreeHeightStaysOnThePage) {
  // A header and three rows take 21 + 3 * 21 + 1 = 85 pixels; a graphics area
  // leaves exactly that much room below it, or one pixel less.
  struct TCase {
    double areaHeight;  // cm, 100 pixels each
    int pageOfLastRow;
  } cases[] = {{8.97, 1}, {8.98, 2}};
  // 897 pixels leave 982 - 897 = 85, just enough; 898 leave 84, so r2 moves on. A new printer and
  // job per case keep the pages and cursor of one from shifting the other.
  for (const TCase& c : cases) {
    TFakePrinter printer;
    TPrintJob job(printer);
    MoveCursorDown(job, c.areaHeight);
    TPrintTableData data;
    data.SetColumnWidth({3});
    data.AddHeaderRow({u"head"});
    for (int i = 0; i < 3; ++i) data.AddRow({std::u16string(u"r").append(Num(i))});
    job.PrintTable(data);
    const auto last = printer.Surface().Find("r2");
    ASSERT_EQ(1u, last.size()) << c.areaHeight;
    EXPECT_EQ(c.pageOfLastRow, last[0]->Page) << c.areaHeight;
    // r0 stays on page 1 in both cases: the table is split at the row that doesn't fit, not moved
    // as a whole.
    EXPECT_EQ(1, printer.Surface().Find("r0")[0]->Page);
    EXPECT_EQ(c.pageOfLastRow, job.JobPageNumber());
    if (c.pageOfLastRow == 1) {
      EXPECT_EQ(kTableTop + kFreeHeight, job.Cursor().y);
    }
  }
}

TEST_F(TablePrinterTest, WideTablesAreScaledIntoTheFreeWidthNarrowOnesKeepTheirWidths) {
  TPrintCanvas canvas(Job);
  Data.SetColumnWidth(std::vector<double>(10, 2.0));  // 2000 pixels
  Data.AddRow({u"a"});
  TTablePrinter wide(Data, canvas);
  wide.TableFits();
  // Ten columns have eleven edges, counted from the table's own left side. The last is 846 and not
  // 847, which keeps the right-hand line inside the free width.
  ASSERT_EQ(11u, wide.ColLinePos().size());
  EXPECT_EQ(85, wide.ColLinePos()[1]);  // 200 * 846 / 2000 = 84.6
  EXPECT_EQ(846, wide.ColLinePos().back());

  TPrintTableData narrow;
  narrow.SetColumnWidth({3, 3});
  narrow.AddRow({u"a"});
  TTablePrinter printer(narrow, canvas);
  printer.TableFits();
  // 600 pixels are less than 846, so the widths stay as set and aren't stretched.
  EXPECT_EQ((std::vector<int>{0, 300, 600}), printer.ColLinePos());
}

TEST(PrintTableDataTest, ShowLineChoosesListedLinesCountingNegativeFromTheEnd) {
  TPrintTableData data;
  data.SetNrCols(3);
  for (int i = 0; i < 4; ++i) data.AddRow();
  struct TCase {
    bool showGrid;
    std::vector<int> lines;
    std::vector<bool> expected;  // body row lines 0..4
  } cases[] = {
      {true, {}, {true, true, true, true, true}},
      {false, {}, {false, false, false, false, false}},
      {true, {0, -1}, {true, false, false, false, true}},
      {false, {1, -2}, {false, true, false, true, false}},
  };
  for (const TCase& c : cases) {
    data.SetShowGrid(c.showGrid);
    data.SetBodyRowLines(c.lines);
    for (int k = 0; k <= 4; ++k) {
      EXPECT_EQ(c.expected[k], data.ShowLine(TShowLine::slBody, TShowLine::slRow, k))
          << "line " << k << " grid " << c.showGrid;
    }
  }
  // Column lines count from NrCols: -1 is the right edge.
  data.SetBodyColLines({-1});
  EXPECT_TRUE(data.ShowLine(TShowLine::slBody, TShowLine::slCol, 3));
  EXPECT_FALSE(data.ShowLine(TShowLine::slBody, TShowLine::slCol, 0));
}

TEST_F(TablePrinterTest, DrawsOnlyTheChosenGridLines) {
  Data.SetColumnWidth({3, 3});
  for (int i = 0; i < 3; ++i) Data.AddRow({Num(i)});
  Data.SetBodyRowLines({0, -1});
  Job.PrintTable(Data);
  EXPECT_EQ((std::set<int>{kTableTop, kTableTop + 3 * kRowHeight}), HorizontalLineYs());
  std::set<int> verticalXs;
  for (const auto& l : Surface.Lines) {
    if (l.x1 == l.x2 && l.y1 != l.y2) verticalXs.insert(l.x1);
  }
  EXPECT_EQ((std::set<int>{100, 400, 700}), verticalXs);

  Surface.Lines.clear();
  TPrintTableData plain;
  plain.SetShowGrid(false);
  plain.SetColumnWidth({3});
  plain.AddRow({u"a"});
  Job.PrintTable(plain);
  EXPECT_TRUE(Surface.Lines.empty());
}

// Header rows alone don't make a table: no text or line is drawn, though the job is in its
// printing state afterwards.
TEST_F(TablePrinterTest, TableWithoutBodyRowsPrintsNothing) {
  Data.SetColumnWidth({3});
  Data.AddHeaderRow({u"head"});
  Job.PrintTable(Data);
  EXPECT_TRUE(Surface.Texts.empty());
  EXPECT_TRUE(Surface.Lines.empty());
  EXPECT_TRUE(Job.Printing());
}

TEST_F(TablePrinterTest, CellTextFollowsAlignmentEllipsisAndWrapping) {
  Data.SetColumnWidth({3, 0.5, 2});
  Data.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft, TPrintAlignment::paLeft});
  Data.SetMultiline({false, false, true});
  Data.SetNrCols(4);  // a grown column is right-aligned
  Data.SetColWidth(3, 2);
  EXPECT_EQ(TPrintAlignment::paRight, Data.GetAlignment(3));
  EXPECT_EQ(TPrintAlignment::paLeft, Data.GetAlignment(9));
  Data.AddRow({u"left", u"abcdefgh", u"aaaa bbbb cccc dddd eeee ffff gggg", u"ab"});
  Job.PrintTable(Data);

  // Columns start at 100, 400, 450 and 650 (750 pixels: not scaled).
  EXPECT_EQ(100, Surface.Find("left")[0]->x);
  ASSERT_EQ(1u, Surface.Find("ab...").size());  // 50 pixels: 2 characters + "..."
  EXPECT_EQ(400, Surface.Find("ab...")[0]->x);
  // Right-aligned: the last column ends at 650 + 200 = 850, and two characters take 20 pixels.
  EXPECT_EQ(850 - 20, Surface.Find("ab")[0]->x);
  // Word-wrapped into 20 characters: two lines, and the row grows to 40 pixels.
  ASSERT_EQ(1u, Surface.Find("aaaa bbbb cccc dddd").size());
  ASSERT_EQ(1u, Surface.Find("eeee ffff gggg").size());
  EXPECT_EQ(450, Surface.Find("eeee ffff gggg")[0]->x);
  EXPECT_EQ(Surface.Find("eeee ffff gggg")[0]->y, Surface.Find("aaaa bbbb cccc dddd")[0]->y + 20);
  // The wrapped row is two text lines of 20 pixels, without the extra pixel of a default row.
  EXPECT_EQ(kTableTop + 40 + 1, Job.Cursor().y);
}

TEST_F(TablePrinterTest, RowTallerThanAPageGetsAPageOfItsOwnAndTheTableEnds) {
  Data.SetColumnWidth({3});
  Data.SetBodyRowHeight(15.0);  // 1500 pixels, more than the 982 of a page
  Data.AddRow({u"r0"});
  Data.AddRow({u"r1"});
  Job.PrintTable(Data);
  // Neither row fits on a page. Each moves to a fresh one and is printed there anyway, even r0,
  // for which page 1 was still empty.
  EXPECT_EQ(3, Job.JobPageNumber());
  ASSERT_EQ(1u, Surface.Find("r0").size());
  EXPECT_EQ(2, Surface.Find("r0")[0]->Page);
  EXPECT_EQ(3, Surface.Find("r1")[0]->Page);
  EXPECT_TRUE(Surface.Find("r1")[0]->Visible);
  // The part is cut off at the free height.
  EXPECT_EQ(kTableTop + kFreeHeight, Job.Cursor().y);
}

TEST_F(TablePrinterTest, TableFitsAndRowsLeftMeasureWithoutPrinting) {
  Data.SetColumnWidth({3});
  Data.AddHeaderRow({u"h"});
  for (int i = 0; i < 10; ++i) Data.AddRow({Num(i)});
  EXPECT_TRUE(Job.TableFits(Data));
  const int used = kRowHeight * 11 + 1;
  // (982 - 232) / 21 = 35 further rows.
  EXPECT_EQ((kFreeHeight - used) / kRowHeight, Job.TableRowsLeft(Data));
  // Sixty rows and a header need 61 * 21 + 1 = 1282 pixels, 300 too many, hence the negative count
  // below.
  for (int i = 0; i < 50; ++i) Data.AddRow({Num(i)});
  EXPECT_FALSE(Job.TableFits(Data));
  EXPECT_LT(Job.TableRowsLeft(Data), 0);
  EXPECT_TRUE(Surface.Texts.empty());
}

TEST(PrintTableDataTest, RowsGrowTheColumnsAndAccessOutsideIsHarmless) {
  TPrintTableData data;
  data.AddRow({u"a", u"b"});
  data.AddRow({u"c", u"d", u"e"});
  EXPECT_EQ(3, data.NrCols());
  EXPECT_EQ(u"", data.GetCell(0, 2));
  EXPECT_EQ(u"e", data.GetCell(1, 2));
  // Row 5 and column 7 don't exist. Writing there is ignored and doesn't grow the table, as the
  // checks below show; the same goes for the width of column 3.
  data.SetCell(5, 0, u"x");
  data.SetCell(0, 7, u"x");
  EXPECT_EQ(u"", data.GetCell(5, 0));
  data.SetColWidth(3, 1.0);
  EXPECT_EQ(0.0, data.GetColWidth(3));
  // A smaller count doesn't take columns away.
  data.SetNrCols(2);
  EXPECT_EQ(3, data.NrCols());
  data.AddHeaderRow({u"h"});
  data.SetNrHeaderRows(3);
  EXPECT_EQ(u"h", data.GetHead(0, 0));
  EXPECT_EQ(3, data.NrHeaderRows());
  data.SetBodyRowLines({1});
  data.Clear();
  EXPECT_EQ(0, data.NrRows());
  EXPECT_EQ(0, data.NrHeaderRows());
  EXPECT_EQ(3, data.NrCols());
  EXPECT_TRUE(data.ShowLine(TShowLine::slBody, TShowLine::slRow, 0));
}

}  // namespace
