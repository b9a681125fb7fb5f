#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_table_data.h"
#include "catalogue/print/report_format.h"

// Tables and headings of the layout reports (the immission check, the mode
// plan).

// Cells side by side in a table of levels per speed.
inline constexpr size_t kLevelColumnsPerTable = 7;
inline constexpr double kSpeedColumn = 1.8;  // cm
inline constexpr double kLevelColumn = 2.1;  // cm

inline constexpr double kReportCellPadding = 0.08;  // cm, each side of a cell's text

// A bold line after an empty one.
void PrintHeading(TPrintJob& AJob, const std::u16string& AText);

// A table of AFont with columns of AWidths (cm), the first aligned left, the
// others right, with or without a grid, kReportCellPadding around the texts.
TPrintTableData ReportTable(const TPrintFont& AFont, std::vector<double> AWidths, bool AGrid);

// Prints ATable with every column at least as wide as its widest text
// (header included), so that no text is cut and no column runs into the
// next; where the widths then exceed the line, the columns share the line
// in proportion and their texts wrap.
void PrintFittedTable(TPrintJob& AJob, TPrintTableData& ATable);

// Tables of speeds (rows) against ACount columns named by AHeader, at most
// kLevelColumnsPerTable side by side; ACell gives a cell's text.
template <typename THeader, typename TCell>
void PrintSpeedTables(TPrintJob& AJob, const TPrintFont& AFont, const std::vector<int>& ASpeeds,
                      int ACount, THeader AHeader, TCell ACell) {
  for (size_t first = 0; first < static_cast<size_t>(ACount); first += kLevelColumnsPerTable) {
    const size_t last = std::min(first + kLevelColumnsPerTable, static_cast<size_t>(ACount));
    std::vector<double> widths{kSpeedColumn};
    TPrintTableRow head{immission_texts::WindSpeed()};
    for (size_t c = first; c < last; ++c) {
      widths.push_back(kLevelColumn);
      head.push_back(AHeader(static_cast<int>(c)));
    }
    TPrintTableData table = ReportTable(AFont, widths, true);
    table.AddHeaderRow(head);
    for (const int v : ASpeeds) {
      TPrintTableRow row{IntText(v)};
      for (size_t c = first; c < last; ++c) row.push_back(ACell(static_cast<int>(c), v));
      table.AddRow(row);
    }
    PrintFittedTable(AJob, table);
    AJob.NewLine();
  }
}
