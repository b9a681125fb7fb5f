#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/comparison_series.h"

// The turbine comparison as CSV, as the comparison window exports it and
// velmora-cli compare writes it: UTF-8 with a byte order mark and CRLF line
// ends (so that Chinese names open correctly in spreadsheet programs), a
// header row "WS [m/s]" and the series' names (as spreadsheet text fields:
// a name beginning with a formula sign gets a leading apostrophe), then one row per whole wind
// speed 1..25 m/s with the speed and each series' level as the table and
// the printed comparison show it (rounded to 0.01, "--" for no value).
std::string ComparisonCsv(const std::vector<TComparisonSeries>& Series);
