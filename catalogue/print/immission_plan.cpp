/*
 * Draws a layout's turbines and receivers to scale into one graphics block, then writes what did
 * not fit as text below it. PrintImmissionPlan takes the extent of the coordinates, picks a round
 * scale that fits it into the frame, and maps metres to pixels about the extent's centre. Rings,
 * symbols, arrow and bar are drawn first, because their boxes must be known before PlacePlanLabels
 * looks for free room for the names. That function draws nothing: it returns one placement per
 * label in the same order, and the caller matches the two lists by index. Names replaced by
 * numbers go into a key, and hidden ones are counted.
 */
#include "catalogue/print/immission_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/draw_surface.h"
#include "catalogue/print/report_tables.h"
#include "catalogue/print/report_format.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

constexpr double kPlanHeight = 13.0;      // cm
constexpr double kPlanMargin = 0.12;      // of the extent, on each side
// Also keeps the extent above zero, which RoundUp and RoundDown need because they take a
// logarithm.
constexpr double kMinimumExtent = 200.0;  // m; a single point gets this much around it
constexpr double kCmPerMetre = 100.0;
constexpr uint32_t kRingColor = 0x8080A0;
constexpr uint32_t kReceiverColor = 0x0050A0;
constexpr int kMaxRings = 4;

// The comparisons are strict, so boxes that share only an edge do not overlap and may sit side by
// side.
bool Overlap(const TPrintRect& A, const TPrintRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool Inside(const TPrintRect& A, const TPrintRect& Bounds) {
  return A.Left >= Bounds.Left && A.Right <= Bounds.Right && A.Top >= Bounds.Top &&
         A.Bottom <= Bounds.Bottom;
}

// The round value (1, 2 or 5 x 10^k) at or above AValue.
double RoundUp(double AValue) {
  // AValue must be positive. For 10333 the decade is 10000; step 1 is too small and step 2 gives
  // 20000. The tolerance of 1e-12 in the loop keeps a value that is round but for floating-point
  // error from jumping to the next step.
  const double decade = std::pow(10.0, std::floor(std::log10(AValue)));
  for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (step * decade >= AValue * (1.0 - 1e-12)) return step * decade;
  return 10.0 * decade;
}

// The round value (1, 2 or 5 x 10^k) at or below AValue.
double RoundDown(double AValue) {
  // AValue must be positive here too. For 3700 the decade is 1000; 5000 is too large, so the
  // result is 2000. The steps run downwards so that the largest one that fits wins.
  const double decade = std::pow(10.0, std::floor(std::log10(AValue)));
  for (const double step : {5.0, 2.0, 1.0})
    if (step * decade <= AValue * (1.0 + 1e-12)) return step * decade;
  return decade;
}

std::u16string MetresText(double AMetres) {
  return AMetres >= 1000.0 ? FloatToReportText(AMetres / 1000.0) + u" km"
                           : FloatToReportText(AMetres) + u" m";
}

// Leaves the pen position at (X1, Y1), which callers use to continue an outline with LineTo alone.
void Line(TDrawSurface& S, int X0, int Y0, int X1, int Y1) {
  S.MoveTo(X0, Y0);
  S.LineTo(X1, Y1);
}

// The last step, i = Sides, comes back to the starting point at (X + R, Y), so the outline closes
// itself. The sine is subtracted because pixel rows grow downwards.
void Polygon(TDrawSurface& S, int X, int Y, int R, int Sides) {
  S.MoveTo(X + R, Y);
  for (int i = 1; i <= Sides; ++i) {
    const double a = 2.0 * 3.14159265358979323846 * i / Sides;
    S.LineTo(X + static_cast<int>(std::lround(R * std::cos(a))),
             Y - static_cast<int>(std::lround(R * std::sin(a))));
  }
}

}  // namespace

// Metres become centimetres first: 1240 m on 12 cm is 124000 / 12 = 10333, hence 1:20000. Both
// arguments must be above zero.
double PlanScale(double AMetres, double ACentimetres) {
  return std::max(100.0, RoundUp(AMetres * kCmPerMetre / ACentimetres));
}

std::vector<TPlacedLabel> PlacePlanLabels(
    const std::vector<TPlanLabel>& ALabels,
    const std::function<int(const std::u16string&)>& AWidth, int AHeight, int ASymbol,
    const TPrintRect& ABounds, const std::vector<TPrintRect>& AObstacles) {
  // The symbols of all labels are taken before the first label is placed; otherwise an early name
  // could cover the symbol of a later one.
  std::vector<TPrintRect> taken = AObstacles;
  for (const TPlanLabel& label : ALabels)
    taken.push_back({label.X - ASymbol, label.Y - ASymbol, label.X + ASymbol, label.Y + ASymbol});
  auto sides = [&](const TPlanLabel& label, int width) {
    // Keeps the text off its own symbol, whose square is already in the taken list. With ASymbol 5
    // and AHeight 16 the gap is 9, so the right-hand box starts at X + 9 while the symbol ends at
    // X + 5.
    const int gap = ASymbol + AHeight / 4;
    return std::vector<TPrintRect>{
        {label.X + gap, label.Y - AHeight / 2, label.X + gap + width, label.Y + AHeight / 2},
        {label.X - gap - width, label.Y - AHeight / 2, label.X - gap, label.Y + AHeight / 2},
        {label.X - width / 2, label.Y - gap - AHeight, label.X + width / 2, label.Y - gap},
        {label.X - width / 2, label.Y + gap, label.X + width / 2, label.Y + gap + AHeight}};
  };
  auto free = [&](const TPrintRect& box) {
    if (!Inside(box, ABounds)) return false;
    for (const TPrintRect& other : taken)
      if (Overlap(box, other)) return false;
    return true;
  };
  std::vector<TPlacedLabel> placed;
  int number = 0;
  // Labels are placed greedily in list order and not moved afterwards, so earlier labels get the
  // better places and reordering ALabels changes the plan.
  for (const TPlanLabel& label : ALabels) {
    TPlacedLabel result;
    bool done = false;
    for (const TPrintRect& box : sides(label, AWidth(label.Text))) {
      if (free(box)) {
        result.Box = box;
        done = true;
        break;
      }
    }
    if (!done) {
      // Hidden is assumed until a number finds room. The next number is only measured here and is
      // used up on success, so the numbers stay without gaps: if a label is hidden after number 2,
      // the next numbered one still becomes 3.
      result.Hidden = true;
      for (const TPrintRect& box : sides(label, AWidth(FromUtf8(std::to_string(number + 1))))) {
        if (free(box)) {
          result = TPlacedLabel{box, true, ++number, false};
          break;
        }
      }
    }
    // A hidden label has no box of its own and must not block the labels after it.
    if (!result.Hidden) taken.push_back(result.Box);
    placed.push_back(result);
  }
  return placed;
}

void PrintImmissionPlan(const TImmissionLayout& ALayout, TPrintJob& AJob, const TPrintFont& AFont) {
  // With no points the extremes below would keep their starting values and give no usable extent.
  // Returning before the heading also avoids an empty section.
  if (ALayout.TurbineCount() + ALayout.ReceiverCount() == 0) return;
  PrintHeading(AJob, texts::PlanSection());
  // The extent of every turbine and receiver, m.
  double minX = std::numeric_limits<double>::max(), minY = minX;
  // lowest() is needed, since min() of a double is the smallest positive value and would be wrong
  // for negative coordinates.
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  auto extend = [&](double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  };
  for (const TLayoutTurbine& t : ALayout.Turbines()) extend(t.X, t.Y);
  for (const TLayoutReceiver& r : ALayout.Receivers()) extend(r.X, r.Y);
  const double extentX = std::max(maxX - minX, kMinimumExtent);
  const double extentY = std::max(maxY - minY, kMinimumExtent);
  const double extent = std::max(extentX, extentY);
  const double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;

  int width = 0, height = 0;
  TDrawSurface& S = AJob.StartGraphics(0, kPlanHeight, TPrintAlignment::paLeft, width, height);
  S.AssignFont(AFont);
  const TTextMetrics metrics = S.TextMetrics();
  const int line = metrics.Height;
  const double pixelsPerCm = CmToPixelsX(S, 1.0);
  // Two text lines stay free below the frame for the scale text.
  const TPrintRect frame{0, 0, width - 1, height - 2 * line};
  // The scale: both extents with their margins fit the frame.
  const double grown = 1.0 + 2.0 * kPlanMargin;
  // The larger denominator wins, so the tighter direction decides and one scale serves both axes.
  const double scale = std::max(PlanScale(extentX * grown, frame.Width() / pixelsPerCm),
                                PlanScale(extentY * grown, frame.Height() / pixelsPerCm));
  // At 1:20000 and 100 pixels per centimetre this is 100 * 100 / 20000 = 0.5 pixels per metre.
  const double pixelsPerMetre = pixelsPerCm * kCmPerMetre / scale;
  const int originX = frame.Left + frame.Width() / 2, originY = frame.Top + frame.Height() / 2;
  auto px = [&](double x) {
    return originX + static_cast<int>(std::lround((x - centreX) * pixelsPerMetre));
  };
  auto py = [&](double y) {
    return originY - static_cast<int>(std::lround((y - centreY) * pixelsPerMetre));
  };

  // The clip holds only until RestoreState, which must come before the scale text because that
  // lies below the frame.
  S.SaveState();
  S.IntersectClip({frame.Left, frame.Top, frame.Right + 1, frame.Bottom + 1});
  S.Pen() = TPrintPen{};
  Line(S, frame.Left, frame.Top, frame.Right, frame.Top);
  S.LineTo(frame.Right, frame.Bottom);
  S.LineTo(frame.Left, frame.Bottom);
  S.LineTo(frame.Left, frame.Top);

  // Distance rings around the turbines' centre, at round distances; their
  // labels are obstacles for the names.
  std::vector<TPrintRect> obstacles;
  // The centre is the mean of the turbine positions, so a layout of receivers alone has no rings
  // and must not reach the division.
  if (ALayout.TurbineCount() > 0) {
    double tx = 0, ty = 0;
    for (const TLayoutTurbine& t : ALayout.Turbines()) tx += t.X, ty += t.Y;
    tx /= ALayout.TurbineCount(), ty /= ALayout.TurbineCount();
    // An extent of 1800 m gives 600, rounded down to 500, so the rings lie at 500, 1000, 1500 and
    // 2000 m.
    const double step = RoundDown(extent / 3.0);
    S.Pen() = TPrintPen{TPenStyle::psDot, kRingColor, 1};
    for (int k = 1; k <= kMaxRings; ++k) {
      const int radius = static_cast<int>(std::lround(k * step * pixelsPerMetre));
      Polygon(S, px(tx), py(ty), radius, 96);
      // At the ring's north-east, where names are rarer than on the axes.
      const std::u16string text = MetresText(k * step);
      const int x = px(tx) + static_cast<int>(std::lround(radius * 0.7071)) + line / 8;
      const int y = py(ty) - static_cast<int>(std::lround(radius * 0.7071)) - line / 8;
      // A ring reaching out of the frame keeps its dotted part inside; its
      // label goes only where the frame's clip would not cut it.
      const TPrintRect box{x, y - metrics.Ascent, x + S.TextWidth(text), y + line - metrics.Ascent};
      if (box.Left < frame.Left || box.Top < frame.Top || box.Right > frame.Right ||
          box.Bottom > frame.Bottom)
        continue;
      S.TextOut(x, y, text);
      obstacles.push_back(box);
    }
  }

  // Symbols, then their labels.
  const int symbol = std::max(3, line / 3);
  // Turbines are added before receivers and therefore choose their label places first.
  std::vector<TPlanLabel> labels;
  S.Pen() = TPrintPen{TPenStyle::psSolid, kColorBlack, std::max(1, line / 12)};
  for (const TLayoutTurbine& t : ALayout.Turbines()) {
    const int x = px(t.X), y = py(t.Y);
    Polygon(S, x, y, symbol, 16);
    Line(S, x - symbol, y, x + symbol, y);
    Line(S, x, y - symbol, x, y + symbol);
    labels.push_back({t.Name, x, y});
  }
  S.Pen() = TPrintPen{TPenStyle::psSolid, kReceiverColor, std::max(1, line / 12)};
  for (const TLayoutReceiver& r : ALayout.Receivers()) {
    const int x = px(r.X), y = py(r.Y);
    Line(S, x - symbol, y - symbol, x + symbol, y - symbol);
    S.LineTo(x + symbol, y + symbol);
    S.LineTo(x - symbol, y + symbol);
    S.LineTo(x - symbol, y - symbol);
    labels.push_back({r.Name, x, y});
  }
  S.Pen() = TPrintPen{};

  // North arrow and scale bar in the top right and bottom left corners;
  // the labels keep clear of them.
  const int arrowX = frame.Right - 2 * line, arrowTop = frame.Top + line / 2;
  const int arrowBottom = arrowTop + 3 * line;
  Line(S, arrowX, arrowBottom, arrowX, arrowTop);
  Line(S, arrowX - line / 3, arrowTop + line / 2, arrowX, arrowTop);
  S.LineTo(arrowX + line / 3, arrowTop + line / 2);
  S.TextOut(arrowX - S.TextWidth(u"N") / 2, arrowBottom + metrics.Ascent + line / 8, u"N");
  const TPrintRect arrowBox{arrowX - line, arrowTop, arrowX + line, arrowBottom + line + line / 4};

  // The bar takes at most a quarter of the frame's width: a frame 1600 m wide gives 400, rounded
  // down to 200 m.
  const double barMetres = RoundDown(frame.Width() / pixelsPerMetre / 4.0);
  const int barPixels = static_cast<int>(std::lround(barMetres * pixelsPerMetre));
  const int barX = frame.Left + line, barY = frame.Bottom - line;
  Line(S, barX, barY, barX + barPixels, barY);
  for (int k = 0; k <= 2; ++k) {
    // Multiplying before halving puts the last tick exactly on the bar's end: 101 pixels give
    // ticks at 0, 50 and 101.
    const int x = barX + k * barPixels / 2;
    Line(S, x, barY - line / 3, x, barY);
  }
  S.TextOut(barX, barY - line / 2, u"0");
  const std::u16string barText = MetresText(barMetres);
  S.TextOut(barX + barPixels - S.TextWidth(barText) / 2, barY - line / 2, barText);
  const TPrintRect barBox{barX - line / 2, barY - 2 * line, barX + barPixels + line * 2,
                          barY + line / 2};

  // Widths are measured on the surface itself, so the font must already be assigned. The bounds
  // lie one pixel inside the frame to keep names off its border, and the lambda called in place
  // adds the arrow and the bar to the ring labels.
  const auto placed = PlacePlanLabels(
      labels, [&](const std::u16string& text) { return S.TextWidth(text); }, line, symbol,
      TPrintRect{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1},
      [&] {
        obstacles.push_back(arrowBox);
        obstacles.push_back(barBox);
        return obstacles;
      }());
  std::vector<std::pair<int, std::u16string>> key;
  int hidden = 0;
  for (size_t i = 0; i < placed.size(); ++i) {
    const TPlacedLabel& p = placed[i];
    if (p.Hidden) {
      ++hidden;
      continue;
    }
    const std::u16string text = p.Numbered ? FromUtf8(std::to_string(p.Number)) : labels[i].Text;
    // Numbers were given out in label order, so the key is already sorted.
    if (p.Numbered) key.emplace_back(p.Number, labels[i].Text);
    S.TextOut(p.Box.Left, p.Box.Top + metrics.Ascent, text);
  }
  S.RestoreState();
  // The scale, and the key of the numbered labels under the plan.
  std::u16string scaleLine = u"1:" + FloatToReportText(scale);
  S.TextOut(frame.Left, frame.Bottom + line + metrics.Ascent / 2, scaleLine);
  AJob.EndGraphics();
  // The key is ordinary report text, written after the graphics block has ended, in the form "1
  // WT3, 2 IP4" after its caption.
  if (!key.empty()) {
    std::u16string text = texts::PlanKey() + u": ";
    for (size_t i = 0; i < key.size(); ++i)
      text += (i > 0 ? u", " : u"") + FromUtf8(std::to_string(key[i].first)) + u" " + key[i].second;
    AJob.WriteLn(text);
  }
  if (hidden > 0) AJob.WriteLn(texts::PlanLabelsHidden(hidden));
}
