#pragma once

// A laid-out results chart (catalogue/print/results_chart_drawing.h) painted
// with a QPainter: the grid as one path, the axes and ticks as one path,
// each series as one polyline and one path of markers, then the texts.
//
//   const TQtChartTextMeasure measure(font);
//   const TResultsChartDrawing drawing = LayOutResultsChart(data, texts, 900, 360, measure);
//   PaintChartDrawing(painter, drawing, measure);  // at (0, 0), 1 px = 1 unit of painter

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "catalogue/print/results_chart_drawing.h"

// Measures texts in Font as it is drawn at 96 px per inch (the chart's px),
// whatever the device it is drawn on later.
class TQtChartTextMeasure : public TChartTextMeasure {
 public:
  explicit TQtChartTextMeasure(const QFont& Font);

  double Width(std::u16string_view Text) const override;
  double Height() const override { return FMetrics.height(); }
  double Ascent() const override { return FMetrics.ascent(); }

  // Font at the size it was measured, as a font for Painter's device (whose
  // resolution may be that of a printer): a text then takes as many units
  // of the painter as it took px here.
  QFont FontFor(const QPainter& Painter) const;

 private:
  QFont FFont;  // sized in points at 96 px per inch
  QFontMetricsF FMetrics;
};

// Drawing painted from (0, 0) in Painter's units, its texts in Measure's
// font.
void PaintChartDrawing(QPainter& Painter, const TResultsChartDrawing& Drawing,
                       const TQtChartTextMeasure& Measure);
