/*
 * Writes the comparison to a print job from top to bottom, so the order of the calls is the order
 * on paper. The series are cut into groups, and each group becomes a table of its own that repeats
 * the header and the speed column. Each chart is independent of the other, and a null one is left
 * out together with its heading. With no series the tables are skipped, but the title and the
 * height line still print.
 */
#include "catalogue/print/comparison_report.h"

#include <algorithm>

#include "catalogue/print/print_table_data.h"
#include "catalogue/print/report_format.h"
#include "catalogue/print/report_sections.h"
#include "lib/text.h"
#include "lib/translation.h"

namespace {

constexpr double kTextSize = 8.0;      // points
constexpr double kSpeedColumn = 1.8;   // cm
constexpr double kSeriesColumn = 2.6;  // cm
// A full table is 1.8 + 6 * 2.6 = 17.4 cm wide on a 21 cm page; a seventh series would make it 20
// cm.
constexpr size_t kSeriesPerTable = 6;  // columns side by side on A4 portrait
constexpr double kChartHeight = 8.0;   // cm

std::u16string Text(const std::string& ASource) {
  return FromUtf8(ASource);
}

}  // namespace

std::u16string ComparisonTitle() {
  return Text(Translate("TComparisonReport", "风力发电机比较"));
}

void PrintComparison(TPrintJob& AJob, const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                     const TPicture* ALwChart, const TPicture* ASpectraChart) {
  PrintReportTitle(AJob, ComparisonTitle());
  AJob.WriteLn(AAt10m
                   ? Text(Translate("TComparisonReport", "声功率级 Lw [dB(A)], 风速在 10 米高度"))
                   : Text(Translate("TComparisonReport", "声功率级 Lw [dB(A)], 风速在轮毂高度")));
  AJob.WriteLn(u"");

  // The tables get this font by address, so it is declared outside the loop and outlives each of
  // them.
  const TPrintFont font = ArialFont(kTextSize);
  // 14 series give three tables: 0 to 5, 6 to 11, and 12 to 13.
  for (size_t first = 0; first < ASeries.size(); first += kSeriesPerTable) {
    const size_t last = std::min(ASeries.size(), first + kSeriesPerTable);
    TPrintTableData table;
    table.SetBodyFont(&font);
    table.SetHeaderFont(&font);
    std::vector<double> widths = {kSpeedColumn};
    // The speed column keeps its width and resize fills in the rest: two series left give 1.8,
    // 2.6, 2.6.
    widths.resize(1 + last - first, kSeriesColumn);
    table.SetColumnWidth(widths);
    std::vector<TPrintAlignment> alignment(widths.size(), TPrintAlignment::paRight);
    alignment[0] = TPrintAlignment::paLeft;
    table.SetAlignment(alignment);
    table.SetMultiline(std::vector<bool>(widths.size(), true));
    TPrintTableRow head = {u"WS [m/s]"};
    for (size_t s = first; s < last; ++s) head.push_back(ComparisonSeriesName(ASeries[s]));
    table.AddHeaderRow(head);
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      TPrintTableRow row = {IntText(v)};
      for (size_t s = first; s < last; ++s) row.push_back(RoundedLevelText(ASeries[s].Lw[v]));
      table.AddRow(row);
    }
    AJob.PrintTable(table);
    AJob.WriteLn(u"");
  }
  if (ALwChart != nullptr)
    PrintPictureSection(AJob, *ALwChart, Text(Translate("TComparisonReport", "图表 : 声功率级")),
                        kChartHeight);
  if (ASpectraChart != nullptr)
    PrintPictureSection(AJob, *ASpectraChart,
                        Text(Translate("TComparisonReport", "图表 : 相对频谱")), kChartHeight);
}
