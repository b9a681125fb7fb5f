#pragma once

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"

class QChart;

// Fills a new chart with the level against wind speed of every receiver of
// a layout, one line each, and its limit as a dashed line of the same
// colour (a step where the limit changes with the speed). For the window's
// chart and for the chart exported as a picture (chart_output.h).
void FillLevelChart(QChart& Chart, const TImmissionLayout& Layout, const TImmissionResult& Result);
