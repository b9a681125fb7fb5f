/*
 * Draws one chart of level against wind speed for each chosen receiver, two to a row. Each chart
 * first scans its levels and limits for the value range, has axis ticks chosen for it, and then
 * maps speeds and levels to pixels through a frame built from those ticks. Grid, axes, limit
 * steps, level curve and key follow in that order, so the curve lies over the grid. The pen is
 * shared state of the surface and is set anew before each group of strokes.
 */
#include "catalogue/print/immission_level_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogue/calc/axis_ticks.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/draw_surface.h"
#include "catalogue/print/report_tables.h"
#include "catalogue/print/report_format.h"

namespace {

namespace texts = immission_texts;

constexpr double kChartHeight = 5.5;    // cm, the row of two charts
constexpr int kChartsPerRow = 2;
// The padding also keeps the range from collapsing: a single value of 40 asks for an axis from 37
// to 43, where a zero range would make TChartFrame::Y divide by zero.
constexpr double kAxisPadding = 3.0;    // dB above and below the values shown
constexpr uint32_t kLimitColor = 0xC00000;
constexpr uint32_t kGridColor = 0xC8C8C8;

// The plot rectangle of a chart in pixels and its value ranges.
struct TChartFrame {
  int Left, Top, Right, Bottom;
  double MinLevel, MaxLevel;
  // With Left 50, Right 290 and speeds 1 to 25, each m/s takes 10 pixels, so 5 m/s lies at 50 + 40
  // = 90.
  int X(double Speed) const {
    return Left + static_cast<int>(std::lround((Speed - kMinWindSpeed) * (Right - Left) /
                                               (kMaxWindSpeed - kMinWindSpeed)));
  }
  // Pixel rows grow downwards, so the level is subtracted from Bottom: MinLevel lies at Bottom and
  // MaxLevel at Top.
  int Y(double Level) const {
    return Bottom - static_cast<int>(std::lround((Level - MinLevel) * (Bottom - Top) /
                                                 (MaxLevel - MinLevel)));
  }
};

void Line(TDrawSurface& S, int X0, int Y0, int X1, int Y1) {
  S.MoveTo(X0, Y0);
  S.LineTo(X1, Y1);
}

// A small circle as a polygon, radius R pixels.
void Circle(TDrawSurface& S, int X, int Y, int R) {
  constexpr int kSides = 12;
  S.MoveTo(X + R, Y);
  // Starts at angle 0 and runs up to and including kSides, so the last stroke returns to the first
  // point and closes the outline.
  for (int i = 1; i <= kSides; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / kSides;
    S.LineTo(X + static_cast<int>(std::lround(R * std::cos(a))),
             Y - static_cast<int>(std::lround(R * std::sin(a))));
  }
}

void DrawChart(const TImmissionReport& AReport, int AReceiver, TDrawSurface& S, int ALeft,
               int AWidth, int AHeight) {
  const TImmissionResult& result = AReport.Result;
  std::optional<double> low, high;
  auto take = [&](double v) {
    low = low ? std::min(*low, v) : v;
    high = high ? std::max(*high, v) : v;
  };
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    // Limits widen the range as well as levels, so a limit far above the curve still falls inside
    // the plot.
    if (result.Level(AReceiver, v) > kNoValue) take(result.Level(AReceiver, v));
    if (const auto limit = result.Limit(AReceiver, v)) take(*limit);
  }
  const TTextMetrics metrics = S.TextMetrics();
  const int line = metrics.Height;
  S.TextOut(ALeft, metrics.Ascent,
            std::u16string(texts::Receiver()) + u" " + AReport.Layout.Receiver(AReceiver).Name);
  // low and high are set together, so testing one covers both. A receiver with neither level nor
  // limit gets its name and the no-value text; a limit alone is enough for a full chart.
  if (!low) {
    S.TextOut(ALeft, metrics.Ascent + line, texts::kNoValueText);
    return;
  }
  const TAxisTicks ticks = ChooseAxisTicks(*low - kAxisPadding, *high + kAxisPadding, 6);
  const int labelWidth = S.TextWidth(u"000.0") + line / 2;
  // The three lines above the plot hold the name and the key, the three below it the speed labels
  // and the axis title. The range comes from the ticks, not from the padded values, so that grid
  // and curve share one scale.
  TChartFrame f{ALeft + labelWidth, 3 * line, ALeft + AWidth - line, AHeight - 3 * line,
                ticks.Min, ticks.Max};

  // Grid and value labels.
  S.Pen() = TPrintPen{TPenStyle::psSolid, kGridColor, 1};
  for (const double value : ticks.Values) {
    Line(S, f.Left, f.Y(value), f.Right, f.Y(value));
    const std::u16string text = FloatToReportText(value);
    S.TextOut(f.Left - line / 4 - S.TextWidth(text), f.Y(value) + metrics.Ascent / 2, text);
  }
  for (int v = 5; v <= kMaxWindSpeed; v += 5) {
    Line(S, f.X(v), f.Top, f.X(v), f.Bottom);
    const std::u16string text = IntText(v);
    S.TextOut(f.X(v) - S.TextWidth(text) / 2, f.Bottom + line, text);
  }
  S.Pen() = TPrintPen{};
  Line(S, f.Left, f.Top, f.Left, f.Bottom);
  Line(S, f.Left, f.Bottom, f.Right, f.Bottom);
  S.TextOut(f.Right - S.TextWidth(texts::WindSpeed()), f.Bottom + 2 * line, texts::WindSpeed());

  // The limit as steps, dashed.
  S.Pen() = TPrintPen{TPenStyle::psDash, kLimitColor, 1};
  // Each limit is drawn from its own speed to the next, with a riser where the value changes. With
  // 40 at 6 m/s and 42 at 7 m/s, the line runs at 40 from 6 to 7 and then rises to 42 at 7. The
  // loop stops one speed early because v + 1 must still be in range.
  for (int v = kMinWindSpeed; v < kMaxWindSpeed; ++v) {
    const auto here = result.Limit(AReceiver, v);
    const auto next = result.Limit(AReceiver, v + 1);
    if (here) Line(S, f.X(v), f.Y(*here), f.X(v + 1), f.Y(*here));
    if (here && next && *next != *here) Line(S, f.X(v + 1), f.Y(*here), f.X(v + 1), f.Y(*next));
  }
  // The levels, solid; the ones that lack a turbine as open circles.
  S.Pen() = TPrintPen{TPenStyle::psSolid, kColorBlack, std::max(1, line / 10)};
  std::optional<int> previous;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    const double level = result.Level(AReceiver, v);
    if (!(level > kNoValue)) {
      // Forgetting the last point leaves a gap in the curve instead of a line across speeds
      // without a level.
      previous.reset();
      continue;
    }
    // previous is reset at every gap, so when it is set it equals v - 1 and that level is known to
    // exist.
    if (previous) Line(S, f.X(v - 1), f.Y(result.Level(AReceiver, v - 1)), f.X(v), f.Y(level));
    if (!result.Complete(AReceiver, v)) Circle(S, f.X(v), f.Y(level), line / 4);
    previous = v;
  }
  S.Pen() = TPrintPen{};
  // Key.
  const int keyY = 2 * line + metrics.Ascent / 2;
  const int keyX = f.Left + line;
  Line(S, keyX, keyY - metrics.Ascent / 3, keyX + line, keyY - metrics.Ascent / 3);
  // The curve's name depends on the conditions: ReportLA90 decides first, and C0 counts only when
  // it is off.
  const TImmissionConditions& c = AReport.Layout.Conditions();
  S.TextOut(keyX + line + line / 4, keyY,
            c.ReportLA90  ? texts::LevelLA90()
            : c.C0 != 0.0 ? texts::LevelLAeqLT()
                          : texts::LevelLAeqDW());
  S.Pen() = TPrintPen{TPenStyle::psDash, kLimitColor, 1};
  const int limitX = keyX + 2 * line + S.TextWidth(texts::LevelLA90());
  Line(S, limitX, keyY - metrics.Ascent / 3, limitX + line, keyY - metrics.Ascent / 3);
  S.Pen() = TPrintPen{};
  S.TextOut(limitX + line + line / 4, keyY, texts::Limit());
}

}  // namespace

void PrintReceiverLevelCharts(const TImmissionReport& AReport, const std::vector<int>& ADetail,
                              TPrintJob& AJob, const TPrintFont& AFont) {
  if (ADetail.empty()) return;
  AJob.NewPage();
  PrintHeading(AJob, texts::ChartsSection());
  if (static_cast<int>(ADetail.size()) < AReport.Layout.ReceiverCount())
    AJob.WriteLn(texts::DetailReceiversNote(static_cast<int>(ADetail.size()),
                                            AReport.Layout.ReceiverCount()));
  // An odd number of receivers leaves the right half of the last row empty.
  for (size_t first = 0; first < ADetail.size(); first += kChartsPerRow) {
    int width = 0, height = 0;
    TDrawSurface& surface =
        AJob.StartGraphics(0, kChartHeight, TPrintAlignment::paLeft, width, height);
    // Set for each new graphics area before anything is measured, because DrawChart derives its
    // spacing from the text metrics.
    surface.AssignFont(AFont);
    // Each chart is drawn one text height narrower than its half of the row, which keeps
    // neighbours apart.
    const int chartWidth = width / kChartsPerRow;
    for (size_t i = first; i < std::min(first + kChartsPerRow, ADetail.size()); ++i)
      DrawChart(AReport, ADetail[i], surface, static_cast<int>(i - first) * chartWidth,
                chartWidth - surface.TextMetrics().Height, height);
    AJob.EndGraphics();
  }
}
