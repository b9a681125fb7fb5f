#pragma once

#include <string>
#include <vector>

#include "catalogue/print/print_job.h"
#include "catalogue/print/print_table_data.h"

// The building blocks the parts of the immission report share.

inline constexpr double kImmissionTextSize = 8.0;     // points
inline constexpr double kImmissionCellPadding = 0.08;  // cm, each side of a cell's text

// A bold heading line after an empty line.
void ImmissionHeading(TPrintJob& AJob, const std::u16string& AText);

// A table of AWidths (cm) in AFont: the first column left, the others right.
TPrintTableData ImmissionTable(const TPrintFont& AFont, std::vector<double> AWidths, bool AGrid);

// Prints ATable with every column at least as wide as its widest text
// (header included), so that no text is cut and no column runs into the
// next; where the widths then exceed the line, the columns share the line
// in proportion and their texts wrap between words.
void PrintFittedTable(TPrintJob& AJob, TPrintTableData& ATable);
