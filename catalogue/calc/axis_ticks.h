#pragma once

#include <vector>

// Ticks of a chart's value axis on round values.
//
// The range an axis shows stays what the caller worked out (for example
// 0.95 x the smallest to 1.05 x the largest value of the series): it is the
// outer bound of the axis and is not widened. Inside it the ticks stand on
// the multiples of a round step, 1, 2 or 5 x 10^n in the axis's unit, the
// smallest such step that gives no more than the allowed number of ticks.
// A range of 87.4 to 105.7 with at most 8 ticks gets the step 5 and ticks at
// 90, 95, 100 and 105; the axis still runs from 87.4 to 105.7.
//
// Use on a Qt Charts value axis: keep setRange(Min, Max) and set
//   axis->setTickType(QValueAxis::TicksDynamic);
//   axis->setTickAnchor(First);
//   axis->setTickInterval(Step);
//   axis->setLabelFormat(QString("%.%1f").arg(Decimals));
// or draw Values directly. Axes whose steps are fixed (wind speed 1 to 25 in
// steps of 1) keep their own steps.
struct TAxisTicks {
  double Min = 0;  // the axis range, as given
  double Max = 0;
  double Step = 0;             // 1, 2 or 5 x 10^n; 0 when the range has no ticks
  double First = 0;            // the smallest multiple of Step at or above Min
  int Decimals = 0;            // decimals that write every tick value exactly
  std::vector<double> Values;  // First, First + Step, ... up to Max, each
                               // rounded to Decimals
};

inline constexpr int kDefaultMaxTicks = 8;

// The ticks of the axis range AMin..AMax with at most AMaxTicks ticks (at
// least 2 are allowed, smaller counts count as 2). A range that is empty
// (AMax == AMin) gets the one tick AMin with Step 0; an inverted range
// (AMax < AMin, as when no series gave a value) or one with a value that is
// not finite gets no ticks.
TAxisTicks ChooseAxisTicks(double AMin, double AMax, int AMaxTicks = kDefaultMaxTicks);
