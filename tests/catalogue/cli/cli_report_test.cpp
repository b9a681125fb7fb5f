// The report command: a PDF of the entry's printed report.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "cli_test_support.h"
#include "lib/text.h"

namespace {

// Output of a poppler tool, or empty when it fails.
std::string Poppler(const QString& Tool, const QStringList& Args) {
  QProcess process;
  process.start(Tool, Args);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput().toStdString();
}

int PageCount(const std::string& Pdf) {
  const QString info = QString::fromStdString(Poppler("pdfinfo", {QString::fromStdString(Pdf)}));
  const QRegularExpressionMatch match =
      QRegularExpression(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption).match(info);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::string PageText(const std::string& Pdf, int Page) {
  const QString page = QString::number(Page);
  return Poppler("pdftotext",
                 {"-f", page, "-l", page, "-layout", QString::fromStdString(Pdf), "-"});
}

std::string DocumentText(const std::string& Pdf) {
  return Poppler("pdftotext", {"-layout", QString::fromStdString(Pdf), "-"});
}

// The QGuiApplication that the report needs is made by the tests' main.
class CliReportTest : public ::testing::Test {
 protected:
  TScratchDir Dir;
};

TEST_F(CliReportTest, WritesOnePageForASmallEntryAndMorePagesForMoreModes) {
  const std::string file = Dir.File("report.wt");
  {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 1));
    db.Add(ProductFixture(27, 6));
    db.Add(MeasurementFixture(27));
    db.SaveToFile(file);
  }
  // Entry, pages: a product with one mode and the measurement fit on a page;
  // six mode tables of 27 rows each need three pages of A4 at 8 pt.
  const struct {
    int Entry;
    int Pages;
    std::string Name;
    std::string Manufacturer;
  } cases[] = {{1, 1, "NW 3.2-126", "Nordwind Anlagenbau"},
               {2, 3, "Ostwind, 2 MW", "Nordwind Anlagenbau"},
               {3, 1, "Messung Holtby 2025", "Hallvik Energy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.Entry));
    const std::string pdf = Dir.File("entry" + std::to_string(c.Entry) + ".pdf");
    const TCliRun run = RunCli({"report", file, "--entry", std::to_string(c.Entry), "-o", pdf});
    ASSERT_EQ(run.Status, kExitOk) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    ASSERT_EQ(PageCount(pdf), c.Pages);
    for (int page = 1; page <= c.Pages; ++page) {
      const std::string text = PageText(pdf, page);
      // Header: the entry's name and its manufacturer; footer: the page number.
      EXPECT_NE(text.find(c.Name), std::string::npos) << text;
      EXPECT_NE(text.find(c.Manufacturer), std::string::npos) << text;
      EXPECT_NE(text.find("第 " + std::to_string(page) + " 页"), std::string::npos) << text;
    }
  }
  // The last mode table is that of mode 6, on the last page.
  EXPECT_NE(PageText(Dir.File("entry2.pdf"), 3).find("模式 6"), std::string::npos);
}

TEST_F(CliReportTest, ReportsTheEvaluatedResultsOfAMeasurement) {
  const std::string file = Dir.File("measurement.wt");
  {
    TTurbineDatabase db;
    auto entry = MeasurementFixture(9);
    entry->Lw().Fill(0.0);  // nothing evaluated in the file
    db.Add(std::move(entry));
    db.SaveToFile(file);
  }
  const std::string pdf = Dir.File("m.pdf");
  ASSERT_EQ(RunCli({"report", file, "--entry", "1", "-o", pdf}).Status, kExitOk);
  const std::string text = PageText(pdf, 1);
  // Below cut-in 3 the results table shows "--"; above it evaluated levels.
  EXPECT_NE(text.find("WS [m/s]"), std::string::npos);
  const QRegularExpression row(R"(^\s*10\s+(\d+\.\d+)\s*$)", QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = row.match(QString::fromStdString(text));
  ASSERT_TRUE(match.hasMatch()) << text;
  EXPECT_GT(match.captured(1).toDouble(), 50.0);
}

// The images of the PDF as its page resources list them (pdfimages reads
// the file's object structure): one line per image XObject.
int ImageCount(const std::string& Pdf) {
  const QStringList lines =
      QString::fromStdString(Poppler("pdfimages", {"-list", QString::fromStdString(Pdf)}))
          .split(u'\n', Qt::SkipEmptyParts);
  // Two header lines, then one line per image.
  return lines.size() < 2 ? -1 : static_cast<int>(lines.size()) - 2;
}

TEST_F(CliReportTest, ChartOptionPrintsTheResultsChartOfAProductAndAMeasurement) {
  const std::string file = Dir.File("chart.wt");
  {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 2));
    db.Add(MeasurementFixture(9));
    db.SaveToFile(file);
  }
  const struct {
    int Entry;
    std::string Caption;
  } entries[] = {{1, "图表 : Lw"}, {2, "图表 : 总 [dB(A)]"}};
  for (const auto& e : entries) {
    SCOPED_TRACE("entry " + std::to_string(e.Entry));
    const std::string entry = std::to_string(e.Entry);
    const std::string with = Dir.File("with" + entry + ".pdf");
    const std::string without = Dir.File("without" + entry + ".pdf");
    const std::string plain = Dir.File("plain" + entry + ".pdf");
    ASSERT_EQ(RunCli({"report", file, "--entry", entry, "--chart", "-o", with}).Status, kExitOk);
    ASSERT_EQ(RunCli({"report", file, "--entry", entry, "--no-chart", "-o", without}).Status,
              kExitOk);
    ASSERT_EQ(RunCli({"report", file, "--entry", entry, "-o", plain}).Status, kExitOk);
    // The chart is drawn as vectors on the page (its axis texts are text of
    // the PDF), never as a picture of itself.
    EXPECT_EQ(ImageCount(with), 0);
    EXPECT_EQ(ImageCount(without), 0);
    EXPECT_EQ(ImageCount(plain), 0);
    // The chart follows the tables, on their last page or, across the
    // width, on a page of its own; none unless asked for, as in the print
    // dialog.
    const std::string withText = DocumentText(with);
    EXPECT_NE(withText.find(e.Caption), std::string::npos) << withText;
    EXPECT_NE(withText.find("风速 [m/s]"), std::string::npos) << withText;
    for (const std::string& pdf : {without, plain}) {
      EXPECT_EQ(DocumentText(pdf).find("图表"), std::string::npos);
      EXPECT_EQ(DocumentText(pdf).find("风速 [m/s]"), std::string::npos);
    }
  }
}

TEST_F(CliReportTest, UnwritableTargetGivesStatus1AndLeavesNoFile) {
  const std::string file = Dir.File("one.wt");
  {
    TTurbineDatabase db;
    db.Add(ProductFixture(9, 1));
    db.SaveToFile(file);
  }
  const std::string pdf = Dir.File("missing/dir/r.pdf");
  const TCliRun run = RunCli({"report", file, "--entry", "1", "-o", pdf});
  EXPECT_EQ(run.Status, kExitCannotRead);
  EXPECT_NE(run.Err.find(pdf), std::string::npos) << run.Err;
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
}

}  // namespace

namespace {

// A batch report of the demo catalogue: one report per entry, each from a
// new page that carries its title and the entry's name in its header.
TEST_F(CliReportTest, BatchReportOfTheDemoHasOneReportPerEntryEachFromANewPage) {
  TTurbineDatabase demo;
  ASSERT_TRUE(demo.LoadFromFile(DEMO_CATALOGUE));
  ASSERT_EQ(demo.Count(), 5);
  const std::string pdf = Dir.File("all.pdf");
  const TCliRun run = RunCli({"report", DEMO_CATALOGUE, "--all", "--chart", "-o", pdf});
  ASSERT_EQ(run.Status, kExitOk) << run.Err;
  const int pages = PageCount(pdf);
  ASSERT_GE(pages, demo.Count());
  std::vector<int> firstPages;
  for (int page = 1; page <= pages; ++page)
    if (PageText(pdf, page).find("风力发电机摘要") != std::string::npos) firstPages.push_back(page);
  ASSERT_EQ(firstPages.size(), static_cast<size_t>(demo.Count()));
  EXPECT_EQ(firstPages.front(), 1);
  for (int i = 0; i < demo.Count(); ++i) {
    const std::string text = PageText(pdf, firstPages[static_cast<size_t>(i)]);
    // pdftotext lays columns out anew: the name's first word is enough.
    const std::string name = ToUtf8(demo.GetItems(i)->Name());
    EXPECT_NE(text.find(name.substr(0, name.find(' '))), std::string::npos) << i << ": " << name;
  }
  // Entry lists take the same path: two entries, two reports.
  const std::string two = Dir.File("two.pdf");
  ASSERT_EQ(RunCli({"report", DEMO_CATALOGUE, "--entry", "2,4", "-o", two}).Status, kExitOk);
  int titles = 0;
  for (int page = 1; page <= PageCount(two); ++page)
    titles += PageText(two, page).find("风力发电机摘要") != std::string::npos;
  EXPECT_EQ(titles, 2);
}

}  // namespace
