#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/comparison_series.h"
#include "lib/date_time.h"
#include "lib/stream.h"

// The pictures of the comparison's charts in a printed comparison, px.
inline constexpr int kComparisonChartWidth = 1800;
inline constexpr int kComparisonChartHeight = 800;

class TPrintJob;

// Fills AJob (its document begun) with the printed comparison of ASeries,
// both charts drawn at the size above, under the print dialog's header and
// footer (printed at APrintTime, now when 0). The window's print and
// preview and WriteComparisonPdf share it.
void FillComparisonJob(TPrintJob& AJob, const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                       TDateTime APrintTime = 0);

// Writes the printed comparison of ASeries to APath (A4 portrait) with both
// charts, under the print dialog's header and footer, replacing the file
// as a whole (ReplaceFile). Raises std::runtime_error (an EStreamError)
// when the file can't be written; the old file then stays. A QApplication
// must exist (the charts are drawn by Qt Charts).
void WriteComparisonPdf(const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                        const std::string& APath, TDateTime APrintTime = 0);
// The same into AOut; raises EWriteError when a write falls short.
void WriteComparisonPdf(const std::vector<TComparisonSeries>& ASeries, bool AAt10m, TStream& AOut,
                        TDateTime APrintTime = 0);
