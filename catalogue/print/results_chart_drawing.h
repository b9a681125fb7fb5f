#pragma once

// The results chart laid out for paper as plain drawing primitives: the
// plot's grid and axis lines, tick labels, axis titles, one polyline and
// one set of markers per series, and the legend at the right. A surface
// that draws vectors paints it without laying out a chart of its own, so a
// report of many entries lays out each chart once, cheaply, and writes each
// part as one path (one for the grid, one per series).
//
//   const TResultsChartDrawing drawing =
//       LayOutResultsChart(data, texts, 900, 360, measure);
//   for (const TChartLine& line : drawing.Grid) ...
//
// The look follows the results chart of the window (Qt Charts' light
// theme): light grey grid, grey axis lines with short ticks, dark grey
// text in one font, the legend's entries as small squares in the series'
// colour beside the name. Everything is in px of the chart (design size),
// from its top-left corner, y downwards.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/calc/results_curves.h"

// Widths and heights of texts in the chart's one font, px.
class TChartTextMeasure {
 public:
  virtual ~TChartTextMeasure() = default;
  virtual double Width(std::u16string_view Text) const = 0;
  virtual double Height() const = 0;  // line height
  virtual double Ascent() const = 0;  // baseline below the line's top
};

// The words of a chart, in the interface's language.
struct TResultsChartLabels {
  std::u16string Speed;                    // the wind speed axis' title
  std::u16string Left, Right;              // the value axes' titles
  std::vector<std::u16string> CurveNames;  // one per curve of the chart, in order
};

// A colour 0xRRGGBB.
using TChartColor = uint32_t;

inline constexpr TChartColor kChartGridColor = 0xE2E2E2;
inline constexpr TChartColor kChartAxisColor = 0xD6D6D6;
inline constexpr TChartColor kChartTextColor = 0x404044;
inline constexpr TChartColor kChartLegendBorderColor = 0x000000;

// The colour of a results curve, on screen and on paper.
TChartColor ResultsCurveColor(const TResultsCurve& Curve);

// As many value ticks as a chart Height px high shows with labels of
// LabelHeight px each, each with its padding, so that none is cut.
int ResultsChartMaxTicks(double LabelHeight, double Height);

struct TChartPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const TChartPoint&) const = default;
};

struct TChartRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
};

struct TChartLine {
  TChartPoint From, To;
};

// A text with its baseline starting at At; a vertical text reads upwards,
// At is then its baseline's lower end.
struct TChartText {
  std::u16string Text;
  TChartPoint At;
  bool Vertical = false;
};

struct TChartSeriesDrawing {
  TChartColor Color = 0;
  double LineWidth = 0;  // px; 0: no line through the points
  // The line through every point (those that only hold the axes open too).
  std::vector<TChartPoint> Line;
  double MarkerDiameter = 0;  // px; the filled circles of the marked points
  std::vector<TChartPoint> Markers;
};

struct TChartLegendItem {
  TChartRect Swatch;  // filled with Color, bordered
  TChartColor Color = 0;
  TChartText Name;
};

struct TResultsChartDrawing {
  double Width = 0;  // px, the chart's design size
  double Height = 0;
  TChartRect Plot;                  // the series are clipped to it
  std::vector<TChartLine> Grid;     // light grey, 1 px
  std::vector<TChartLine> Axes;     // axis lines and their ticks, grey, 1 px
  std::vector<TChartText> Texts;    // tick labels and axis titles
  std::vector<TChartSeriesDrawing> Series;  // in the order of the curves
  std::vector<TChartLegendItem> Legend;
  TChartRect LegendArea;  // around the legend's entries (empty without curves)
};

// Data laid out at Width x Height px, with the texts Texts in the font
// Measure measures.
TResultsChartDrawing LayOutResultsChart(const TResultsChart& Data, const TResultsChartLabels& Texts,
                                        double Width, double Height,
                                        const TChartTextMeasure& Measure);

// A tick label: Value with Decimals decimals, as the axes write them.
std::u16string ChartTickLabel(double Value, int Decimals);
