/*
 * Builds the whole comparison in memory as one string, with a comma put before each series' field
 * rather than after it, so no row ends in a separator.
 */
#include "catalogue/print/comparison_csv.h"

#include "catalogue/model/model_constants.h"
#include "catalogue/print/csv_field.h"
#include "catalogue/print/report_format.h"
#include "lib/text.h"

std::string ComparisonCsv(const std::vector<TComparisonSeries>& Series) {
  constexpr const char* kLineEnd = "\r\n";
  std::string csv =
      "\xEF\xBB\xBF"
      "WS [m/s]";
  for (const TComparisonSeries& s : Series)
    csv.append(",").append(CsvTextField(ToUtf8(ComparisonSeriesName(s)), TCsvForm::Spreadsheet));
  csv += kLineEnd;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    csv += std::to_string(v);
    // Levels skip CsvTextField, which would put an apostrophe before a negative number.
    for (const TComparisonSeries& s : Series)
      csv.append(",").append(ToUtf8(RoundedLevelText(s.Lw[v])));
    csv += kLineEnd;
  }
  return csv;
}
