#include "catalogue/print/results_chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "catalogue/calc/axis_ticks.h"
#include "catalogue/model/mode_color.h"
#include "catalogue/model/model_constants.h"

namespace {

// The measures of the window's chart, px.
constexpr double kMargin = 2.0;         // around the chart
constexpr double kLabelPadding = 4.0;   // tick length, and the gap of a label to its tick
constexpr double kTitlePadding = 2.0;   // on either side of an axis title
constexpr double kTextMargin = 2.0;     // around a tick label's text
constexpr double kLegendPadding = 4.0;  // inside the legend
constexpr double kLegendGap = 7.0;      // between the plot's labels and the legend
constexpr double kSwatchShare = 0.4;    // a legend square's side, of the line height
constexpr double kLegendEntryGap = 8.0;  // between the legend's entries
constexpr double kSwatchTextGap = 5.0;   // between an entry's square and its name
constexpr double kLineWidth = 2.0;
constexpr double kPointDiameter = 7.0;  // a point of a series of points
constexpr double kLineMarkerDiameter = 2.5 * kLineWidth;  // a point marked on a line

// Colours of the measurement chart's series, 0xRRGGBB.
constexpr TChartColor kCorrectedColor = 0xE0C000;   // yellow, dark enough for white
constexpr TChartColor kBackgroundColor = 0x1F4FD8;  // blue
constexpr TChartColor kHubHeightColor = 0xD62728;   // red
constexpr TChartColor kLwColor = 0x2CA02C;          // green

TChartColor FromBgr(TColor Color) {
  return ((Color & 0xFF) << 16) | (Color & 0xFF00) | ((Color >> 16) & 0xFF);
}

// A value axis as drawn: where its range maps and the ticks it labels.
struct TAxisScale {
  double Min = 0;
  double Max = 1;
  std::vector<double> Ticks;
  int Decimals = 0;
  bool Shown = false;
  // Y of Value in Plot.
  double Y(const TChartRect& Plot, double Value) const {
    return Plot.Bottom() - (Value - Min) / (Max - Min) * Plot.Height;
  }
};

int FixedDecimals(TAxisQuantity Quantity) {
  return Quantity == aqSoundPower ? 1 : 0;
}

TAxisScale ScaleOf(const TChartAxis& Axis, double ChartHeight, double LabelHeight) {
  TAxisScale scale;
  scale.Shown = Axis.Quantity != aqNone && Axis.Max > Axis.Min;
  if (!scale.Shown) return scale;
  scale.Min = Axis.Min;
  scale.Max = Axis.Max;
  if (Axis.Step > 0) {
    // Ticks evenly across the whole range, both ends included.
    const int count = static_cast<int>((Axis.Max - Axis.Min) / Axis.Step) + 1;
    for (int i = 0; i < count; ++i)
      scale.Ticks.push_back(count == 1 ? Axis.Min
                                       : Axis.Min + i * (Axis.Max - Axis.Min) / (count - 1));
    scale.Decimals = FixedDecimals(Axis.Quantity);
    return scale;
  }
  // Round ticks inside the range, as many as fit the chart's height.
  const TAxisTicks ticks =
      ChooseAxisTicks(Axis.Min, Axis.Max, ResultsChartMaxTicks(LabelHeight, ChartHeight));
  scale.Ticks = ticks.Values;
  scale.Decimals = ticks.Decimals;
  return scale;
}

double WidestLabel(const TAxisScale& Scale, const TChartTextMeasure& Measure) {
  double widest = 0;
  for (const double tick : Scale.Ticks)
    widest = std::max(widest, Measure.Width(ChartTickLabel(tick, Scale.Decimals)));
  return widest;
}

// The room beside the plot that a value axis takes: its title, its labels
// and its ticks.
double AxisWidth(const TAxisScale& Scale, const std::u16string& Title,
                 const TChartTextMeasure& Measure) {
  if (!Scale.Shown) return 0;
  const double title = Title.empty() ? 0 : Measure.Height() + 2 * kTitlePadding;
  return title + WidestLabel(Scale, Measure) + kTextMargin + kLabelPadding;
}

// Labels, ticks, grid lines and title of a value axis at the left (Left)
// or the right of the plot.
void DrawValueAxis(const TAxisScale& Scale, const std::u16string& Title, bool Left,
                   double Width, const TChartTextMeasure& Measure,
                   TResultsChartDrawing& Drawing) {
  if (!Scale.Shown) return;
  const TChartRect& plot = Drawing.Plot;
  const double x = Left ? plot.Left : plot.Right();
  const double outwards = Left ? -1.0 : 1.0;
  Drawing.Axes.push_back({{x, plot.Top}, {x, plot.Bottom()}});
  // Labels are skipped where they would overlap the one below (from the
  // bottom up), as the window's chart does.
  double lowestTop = plot.Bottom() + Measure.Height();
  for (const double tick : Scale.Ticks) {
    const double y = Scale.Y(plot, tick);
    Drawing.Grid.push_back({{plot.Left, y}, {plot.Right(), y}});
    Drawing.Axes.push_back({{x, y}, {x + outwards * kLabelPadding, y}});
    const std::u16string label = ChartTickLabel(tick, Scale.Decimals);
    const double top = y - Measure.Height() / 2;
    if (top + Measure.Height() > lowestTop) continue;
    lowestTop = top;
    const double width = Measure.Width(label);
    const double left =
        Left ? x - kLabelPadding - kTextMargin - width : x + kLabelPadding + kTextMargin;
    Drawing.Texts.push_back({label, {left, top + Measure.Ascent()}, false});
  }
  if (Title.empty()) return;
  // Upwards, centred on the plot's height, at the outer edge of the axis.
  const double titleLeft = Left ? x - Width + kTitlePadding
                                : x + Width - kTitlePadding - Measure.Height();
  const double length = Measure.Width(Title);
  const double centre = plot.Top + plot.Height / 2;
  Drawing.Texts.push_back({Title, {titleLeft + Measure.Ascent(), centre + length / 2}, true});
}

void DrawSpeedAxis(const std::u16string& Title, const TChartTextMeasure& Measure,
                   TResultsChartDrawing& Drawing) {
  const TChartRect& plot = Drawing.Plot;
  Drawing.Axes.push_back({{plot.Left, plot.Bottom()}, {plot.Right(), plot.Bottom()}});
  const double labelTop = plot.Bottom() + kLabelPadding + kTextMargin;
  const double baseline = labelTop + Measure.Ascent();
  double rightmost = -1e300;
  for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed) {
    const double x = plot.Left + (speed - kMinWindSpeed) * plot.Width /
                                     static_cast<double>(kMaxWindSpeed - kMinWindSpeed);
    Drawing.Grid.push_back({{x, plot.Top}, {x, plot.Bottom()}});
    Drawing.Axes.push_back({{x, plot.Bottom()}, {x, plot.Bottom() + kLabelPadding}});
    const std::u16string label = ChartTickLabel(speed, 0);
    const double width = Measure.Width(label);
    if (x - width / 2 < rightmost) continue;  // no room: as the window's chart, left out
    rightmost = x + width / 2 + kLabelPadding;
    Drawing.Texts.push_back({label, {x - width / 2, baseline}, false});
  }
  if (Title.empty()) return;
  const double width = Measure.Width(Title);
  Drawing.Texts.push_back(
      {Title,
       {plot.Left + (plot.Width - width) / 2,
        labelTop + Measure.Height() + kTextMargin + kTitlePadding + Measure.Ascent()},
       false});
}

// The series in px of the plot: a line through the points, markers on
// those that are not placeholders.
TChartSeriesDrawing DrawSeries(const TResultsCurve& Curve, const TAxisScale& Scale,
                               const TChartRect& Plot) {
  TChartSeriesDrawing series;
  series.Color = ResultsCurveColor(Curve);
  // The product charts mark every value; the fitted lines are plain, the
  // measured points are points alone.
  const bool marked = !Curve.Line || Curve.Role == crModeSoundPower ||
                      Curve.Role == crModePower || Curve.Role == crNoise ||
                      Curve.Role == crPower;
  series.LineWidth = Curve.Line ? kLineWidth : 0;
  series.MarkerDiameter = !marked ? 0 : Curve.Line ? kLineMarkerDiameter : kPointDiameter;
  if (!Scale.Shown) return series;
  for (const TCurvePoint& point : Curve.Points) {
    const TChartPoint at{Plot.Left + (point.Speed - kMinWindSpeed) * Plot.Width /
                                         static_cast<double>(kMaxWindSpeed - kMinWindSpeed),
                         Scale.Y(Plot, point.Value)};
    if (Curve.Line) series.Line.push_back(at);
    if (marked && !point.Placeholder) series.Markers.push_back(at);
  }
  return series;
}

}  // namespace

TChartColor ResultsCurveColor(const TResultsCurve& Curve) {
  switch (Curve.Role) {
    case crModeSoundPower:
    case crModePower:
      return FromBgr(ModeColor(Curve.Mode));
    case crNoise:
      return FromBgr(clRed);
    case crPower:
      return FromBgr(clGreen);
    case crCorrectedLevels:
      return kCorrectedColor;
    case crBackgroundLevels:
    case crBackgroundFit:
      return kBackgroundColor;
    case crHubHeightLevels:
    case crLevelFit:
      return kHubHeightColor;
    case crSoundPower:
      return kLwColor;
  }
  return 0;
}

int ResultsChartMaxTicks(double LabelHeight, double Height) {
  // A vertical axis of the window's chart shares about the chart's height
  // out among its ticks; a label with less than its height, 1 px of its
  // text item and 4 px above and below is cut to "...".
  constexpr double kTextMargin = 1.0;
  const double label = LabelHeight + kTextMargin + 2 * kLabelPadding;
  if (Height <= 0 || label <= 0) return kDefaultMaxTicks;
  return std::clamp(static_cast<int>(Height / label), 2, kDefaultMaxTicks);
}

std::u16string ChartTickLabel(double Value, int Decimals) {
  char text[64];
  const double rounded = std::abs(Value) < 0.5 * std::pow(10.0, -Decimals) ? 0.0 : Value;
  std::snprintf(text, sizeof text, "%.*f", std::clamp(Decimals, 0, 20), rounded);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

TResultsChartDrawing LayOutResultsChart(const TResultsChart& Data, const TResultsChartLabels& Texts,
                                        double Width, double Height,
                                        const TChartTextMeasure& Measure) {
  TResultsChartDrawing drawing;
  drawing.Width = Width;
  drawing.Height = Height;
  const double line = Measure.Height();
  const TAxisScale left = ScaleOf(Data.Left, Height, line);
  const TAxisScale right = ScaleOf(Data.Right, Height, line);

  // 1. The legend's width at the right.
  const size_t entries = Data.Curves.size();
  double nameWidth = 0;
  for (size_t i = 0; i < entries && i < Texts.CurveNames.size(); ++i)
    nameWidth = std::max(nameWidth, Measure.Width(Texts.CurveNames[i]));
  const double swatch = std::round(kSwatchShare * line);
  const double legendWidth =
      entries > 0 ? 2 * kLegendPadding + swatch + kSwatchTextGap + nameWidth : 0;
  const double legendLeft = Width - kMargin - legendWidth;

  // 2. The plot: what the axes leave. Half a label stays free above the
  //    top tick and beside the first and last wind speed.
  const double leftWidth = AxisWidth(left, Texts.Left, Measure);
  const double rightWidth = AxisWidth(right, Texts.Right, Measure);
  const double halfFirst = Measure.Width(ChartTickLabel(kMinWindSpeed, 0)) / 2;
  const double halfLast = Measure.Width(ChartTickLabel(kMaxWindSpeed, 0)) / 2;
  const double bottomHeight =
      kLabelPadding + 2 * kTextMargin + line + (Texts.Speed.empty() ? 0 : 2 * kTitlePadding + line);
  const double plotLeft = kMargin + std::max(leftWidth, halfFirst);
  const double plotRight =
      legendLeft - (entries > 0 ? kLegendGap : 0) - std::max(rightWidth, halfLast);
  const double plotTop = kMargin + line / 2;
  const double plotBottom = Height - kMargin - bottomHeight;
  drawing.Plot = {plotLeft, plotTop, std::max(0.0, plotRight - plotLeft),
                  std::max(0.0, plotBottom - plotTop)};
  if (drawing.Plot.Width <= 0 || drawing.Plot.Height <= 0) return drawing;

  // 3. The legend's entries, centred on the plot's height.
  if (entries > 0) {
    const double legendHeight = 2 * kLegendPadding + static_cast<double>(entries) * line +
                                static_cast<double>(entries - 1) * kLegendEntryGap;
    // A legend higher than the plot starts at the chart's top.
    const double top =
        std::max(kMargin, drawing.Plot.Top + (drawing.Plot.Height - legendHeight) / 2);
    drawing.LegendArea = {legendLeft, top, legendWidth, legendHeight};
    for (size_t i = 0; i < entries; ++i) {
      const double top = drawing.LegendArea.Top + kLegendPadding +
                         static_cast<double>(i) * (line + kLegendEntryGap);
      TChartLegendItem entry;
      entry.Color = ResultsCurveColor(Data.Curves[i]);
      entry.Swatch = {legendLeft + kLegendPadding, top + (line - swatch) / 2, swatch, swatch};
      entry.Name.Text = i < Texts.CurveNames.size() ? Texts.CurveNames[i] : std::u16string();
      entry.Name.At = {entry.Swatch.Right() + kSwatchTextGap, top + Measure.Ascent()};
      drawing.Legend.push_back(std::move(entry));
    }
  }

  // 4. The axes with their grid, then the series over them.
  DrawValueAxis(left, Texts.Left, true, leftWidth, Measure, drawing);
  DrawValueAxis(right, Texts.Right, false, rightWidth, Measure, drawing);
  DrawSpeedAxis(Texts.Speed, Measure, drawing);
  for (const TResultsCurve& curve : Data.Curves)
    drawing.Series.push_back(DrawSeries(curve, curve.RightAxis ? right : left, drawing.Plot));
  return drawing;
}
