#include "catalogue/print/comparison_report.h"

#include <gtest/gtest.h>

#include "tests/catalogue/print/fake_surface.h"

namespace {

std::vector<TComparisonSeries> Series(int Count) {
  std::vector<TComparisonSeries> series(static_cast<size_t>(Count));
  for (int s = 0; s < Count; ++s) {
    series[s].Entry = s;
    series[s].EntryName = u"E" + std::u16string(1, char16_t(u'0' + s));
    for (int v = 3; v <= 20; ++v) series[s].Lw[v] = 90.125 + v + s;
  }
  return series;
}

TEST(ComparisonReport, PrintsTheSpeedsAsRowsAndContinuesWideComparisonsInASecondTable) {
  TFakePrinter printer;
  TPrintJob job(printer);
  const TPicture chart(900, 400);
  PrintComparison(job, Series(8), true, &chart, &chart);
  job.EndJob();
  const TFakeSurface& surface = printer.Surface();
  ASSERT_EQ(surface.Find("风力发电机比较").size(), 1u);
  EXPECT_EQ(surface.Find("声功率级 Lw [dB(A)], 风速在 10 米高度").size(), 1u);
  std::vector<std::string> rows;
  for (int page = 1; page <= printer.PageNumber(); ++page)
    for (const std::string& line : surface.PageLines(page)) rows.push_back(line);
  const auto row = [&](const std::string& Start) {
    for (const std::string& line : rows)
      if (line.rfind(Start, 0) == 0) return line;
    return std::string();
  };
  // Six series side by side, then the other two under a header of their own
  // (repeated where the table continues on the next page).
  EXPECT_EQ(row("WS [m/s]|E0"), "WS [m/s]|E0|E1|E2|E3|E4|E5");
  EXPECT_EQ(row("WS [m/s]|E6"), "WS [m/s]|E6|E7");
  // 1 m/s has no values; 3 m/s of series 0 is 93.125, rounded half to even.
  EXPECT_EQ(row("1|"), "1|--|--|--|--|--|--");
  EXPECT_EQ(row("3|93.12|"), "3|93.12|94.12|95.12|96.12|97.12|98.12");
  // Both charts, each under its caption.
  EXPECT_EQ(surface.Find("图表 : 声功率级").size(), 1u);
  EXPECT_EQ(surface.Find("图表 : 相对频谱").size(), 1u);
  EXPECT_EQ(surface.Bitmaps.size(), 2u);
}

}  // namespace
