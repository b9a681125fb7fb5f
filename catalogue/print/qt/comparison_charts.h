#pragma once

// The two charts of the turbine comparison, on Qt Charts: sound power over
// wind speed, one line per product mode and measurement entry, and the
// entries' relative spectra over frequency, one line per entry. The
// comparison window shows them, its print-out and velmora-cli compare print
// them (through chart_output.h).

#include <vector>

#include "catalogue/calc/comparison_series.h"

class QChart;

// At10m: the speeds are the standardised speeds at 10 m, else at hub height.
void FillComparisonLwChart(QChart& Chart, const std::vector<TComparisonSeries>& Series, bool At10m);

// One line per entry of Series (the modes of a product entry share its spectrum).
void FillComparisonSpectraChart(QChart& Chart, const std::vector<TComparisonSeries>& Series);
