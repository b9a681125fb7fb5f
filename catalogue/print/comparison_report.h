#pragma once

#include <vector>

#include "catalogue/calc/comparison_series.h"
#include "catalogue/model/picture.h"
#include "catalogue/print/print_job.h"

// The printed turbine comparison: a title, which speeds are compared, the
// sound power of every series per wind speed (speeds as rows, a column per
// series, "--" for no value; wide comparisons continue in further tables),
// then the charts of sound power and of the relative spectra when given.
void PrintComparison(TPrintJob& AJob, const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                     const TPicture* ALwChart, const TPicture* ASpectraChart);

// The comparison's title ("风力发电机比较").
std::u16string ComparisonTitle();
