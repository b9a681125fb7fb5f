#pragma once

#include <string>

#include "catalogue/print/csv_field.h"  // CsvField, shared with the comparison's CSV

// Texts of the command line's tables and CSV files.

// A plain number (hub height, a level) in the shortest decimal form that
// reads back as the same double; "-0" for negative zero.
std::string ShortNumber(double Value);

// A level cell: empty for no value and for values that are not numbers;
// else the shortest decimal form, or rounded to 0.01 when Rounded.
std::string CsvLevel(double Value, bool Rounded = false);
