#pragma once

// A laid-out results chart (catalogue/print/results_chart_drawing.h) painted
// with a QPainter: the grid as one path, the axes and ticks as one path,
// each series as one polyline and one path of markers, then all level
// texts of a font as one run of glyphs. A PDF then holds a few text objects
// and paths per chart instead of one per label, line and marker, and each
// distinct label is shaped once, however many charts show it.
//
//   const TQtChartTextMeasure measure(font);
//   const TResultsChartDrawing drawing = LayOutResultsChart(data, texts, 900, 360, measure);
//   PaintChartDrawing(painter, drawing, measure);  // at (0, 0), 1 px = 1 unit of painter

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <mutex>
#include <string>
#include <unordered_map>

#include "catalogue/print/results_chart_drawing.h"

// Measures texts in Font as it is drawn at 96 px per inch (the chart's px),
// whatever the device it is drawn on later; each distinct text once.
class TQtChartTextMeasure : public TChartTextMeasure {
 public:
  explicit TQtChartTextMeasure(const QFont& Font);

  double Width(std::u16string_view Text) const override;
  double Height() const override { return FMetrics.height(); }
  double Ascent() const override { return FMetrics.ascent(); }

  // The glyphs of Text as laid out in the font, positioned from the start of
  // its baseline; shaped once per distinct text.
  QList<QGlyphRun> GlyphRuns(std::u16string_view Text) const;
  const QFont& Font() const { return FFont; }

 private:
  QFont FFont;  // sized in points at 96 px per inch
  QFontMetricsF FMetrics;
  mutable std::mutex FLock;  // guards FRuns and FWidths
  mutable std::unordered_map<std::u16string, QList<QGlyphRun>> FRuns;
  mutable std::unordered_map<std::u16string, double> FWidths;  // px
};

// The measure of Font kept for every chart drawn in it (the last font
// asked for), so that its shaped labels serve them all; dropped when the
// application ends.
std::shared_ptr<const TQtChartTextMeasure> SharedChartTextMeasure(const QFont& Font);

// Drawing painted from (0, 0) in Painter's units, its texts in Measure's
// font.
void PaintChartDrawing(QPainter& Painter, const TResultsChartDrawing& Drawing,
                       const TQtChartTextMeasure& Measure);
