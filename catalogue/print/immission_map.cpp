/*
 * Prints a noise map on a page of its own: coloured level bands, contour lines, turbines,
 * receivers, north arrow and scale bar, with a legend to the right. A scale is chosen first so
 * that the whole grid fits the room left by the legend, and every position then goes through the
 * same metre-to-pixel factor. Later strokes cover earlier ones, so the order of drawing matters.
 * The map's content is drawn under a clip that is lifted before the caption, outline and legend.
 */
#include "catalogue/print/immission_map.h"

#include <algorithm>
#include <cmath>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/draw_surface.h"
#include "catalogue/print/immission_plan.h"
#include "catalogue/print/noise_bands.h"
#include "catalogue/print/report_format.h"
#include "catalogue/print/report_tables.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

constexpr double kCmPerMetre = 100.0;
constexpr double kLegendWidth = 3.6;  // cm, right of the map
constexpr double kLegendGap = 0.4;    // cm
constexpr std::uint32_t kContourColor = 0x282828;
constexpr std::uint32_t kReceiverColor = 0x0050A0;

void Line(TDrawSurface& S, int X0, int Y0, int X1, int Y1) {
  S.MoveTo(X0, Y0);
  S.LineTo(X1, Y1);
}

void Frame(TDrawSurface& S, const TPrintRect& R) {
  S.MoveTo(R.Left, R.Top);
  S.LineTo(R.Right, R.Top);
  S.LineTo(R.Right, R.Bottom);
  S.LineTo(R.Left, R.Bottom);
  S.LineTo(R.Left, R.Top);
}

// A filled rectangle as one wide line (the surface strokes with flat caps),
// AOverlap pixels taller so that rows drawn one under the other leave no seam.
void Fill(TDrawSurface& S, int Left, int Top, int Right, int Bottom, std::uint32_t Colour,
          int AOverlap = 0) {
  // An empty or inverted rectangle draws nothing, which also keeps zero and negative pen widths
  // out.
  if (Right <= Left || Bottom <= Top) return;
  // The rectangle's height becomes the pen width: rows 10 to 20 with overlap 1 give an 11 pixel
  // line at row 15. The pen is left changed, so callers set their own before the next stroke.
  S.Pen() = TPrintPen{TPenStyle::psSolid, Colour, Bottom - Top + AOverlap};
  const int Middle = Top + (Bottom - Top) / 2;
  Line(S, Left, Middle, Right, Middle);
}

std::u16string MetresText(double AMetres) {
  return AMetres >= 1000.0 ? FloatToReportText(AMetres / 1000.0) + u" km"
                           : FloatToReportText(AMetres) + u" m";
}

}  // namespace

void PrintImmissionMap(const TImmissionLayout& ALayout, const TImmissionMap& AMap, TPrintJob& AJob,
                       const TPrintFont& AFont) {
  const TNoiseGrid& grid = AMap.Grid;
  const TGridFrame& f = grid.Frame();
  // Returns before the new page is begun, so a grid without cells leaves no blank page.
  if (f.Columns <= 0 || f.Rows <= 0) return;
  // SpeedIndex selects both the speed in the heading and the plane of levels drawn below, so it
  // must be a valid index into the grid's speeds.
  const int speed = grid.Speeds()[static_cast<size_t>(AMap.SpeedIndex)];
  AJob.NewPage();
  PrintHeading(AJob, texts::MapSection(speed));

  int width = 0, height = 0;
  TDrawSurface& S = AJob.StartGraphics(0, 0, TPrintAlignment::paLeft, width, height);
  S.AssignFont(AFont);
  const TTextMetrics metrics = S.TextMetrics();
  const int line = metrics.Height;
  const double pixelsPerCm = CmToPixelsX(S, 1.0);
  const int legendWidth = CmToPixelsX(S, kLegendWidth);
  const int mapRoomWidth = width - legendWidth - CmToPixelsX(S, kLegendGap);
  // Two text lines stay free under the map for the caption with scale and spacing.
  const int mapRoomHeight = height - 2 * line;
  if (mapRoomWidth <= 0 || mapRoomHeight <= 0) {
    // The graphics area is already open here, so it has to be closed on this way out too.
    AJob.EndGraphics();
    return;
  }
  // A round scale at which the whole grid fits the room.
  const double widthM = f.Spacing * f.Columns, heightM = f.Spacing * f.Rows;
  // These are scale denominators, so the larger one gives the smaller map. If the width needs
  // 1:10000 and the height 1:20000, only 1:20000 fits both.
  const double scale = std::max(PlanScale(widthM, mapRoomWidth / pixelsPerCm),
                                PlanScale(heightM, mapRoomHeight / pixelsPerCm));
  // At 40 pixels per cm and 1:20000 this is 40 * 100 / 20000 = 0.2, so 500 m take 100 pixels.
  const double pixelsPerMetre = pixelsPerCm * kCmPerMetre / scale;
  const TPrintRect map{0, 0, static_cast<int>(std::lround(widthM * pixelsPerMetre)),
                       static_cast<int>(std::lround(heightM * pixelsPerMetre))};
  auto px = [&](double x) {
    return map.Left + static_cast<int>(std::lround((x - f.OriginX()) * pixelsPerMetre));
  };
  // The origin is the map's top left corner: y is measured down from OriginY because northings
  // grow upwards while pixel rows grow downwards.
  auto py = [&](double y) {
    return map.Top + static_cast<int>(std::lround((f.OriginY() - y) * pixelsPerMetre));
  };

  // Contours, symbols and names near the edge may reach beyond the map; the clip cuts them off
  // there. It holds until RestoreState.
  S.SaveState();
  S.IntersectClip({map.Left, map.Top, map.Right + 1, map.Bottom + 1});
  // The bands: each row's runs of cells in one band, west to east.
  const std::span<const float> plane = grid.Plane(AMap.SpeedIndex);
  // Edges are rounded from the column's index, not added up from rounded widths, so neighbours
  // share an edge and rounding errors do not build up. Cells of 12.4 pixels have edges at 0, 12,
  // 25 and 37.
  auto columnX = [&](int c) { return map.Left + static_cast<int>(std::lround(c * f.Spacing * pixelsPerMetre)); };
  for (int r = 0; r < f.Rows; ++r) {
    const int top = map.Top + static_cast<int>(std::lround(r * f.Spacing * pixelsPerMetre));
    const int bottom = map.Top + static_cast<int>(std::lround((r + 1) * f.Spacing * pixelsPerMetre));
    // The plane is stored row by row, with row 0 at the top of the map.
    const float* row = plane.data() + static_cast<size_t>(r) * static_cast<size_t>(f.Columns);
    for (int c = 0; c < f.Columns;) {
      const int band = NoiseBand(row[c]);
      // Joins equal neighbours into one rectangle. Bands 2, 2, 3, -1 give one fill over columns 0
      // and 1, one over column 2 and none for the last, as a negative band is left unpainted.
      // Since end starts at c + 1, the loop always advances.
      int end = c + 1;
      while (end < f.Columns && NoiseBand(row[end]) == band) ++end;
      if (band >= 0) Fill(S, columnX(c), top, columnX(end), bottom, NoiseBandRgb(band), 1);
      c = end;
    }
  }
  // The contour lines.
  S.Pen() = TPrintPen{TPenStyle::psSolid, kContourColor, std::max(1, line / 14)};
  for (const TContourLine& contour : AMap.Lines) {
    if (contour.Points.size() < 2) continue;
    S.MoveTo(px(contour.Points.front().X), py(contour.Points.front().Y));
    for (size_t i = 1; i < contour.Points.size(); ++i)
      S.LineTo(px(contour.Points[i].X), py(contour.Points[i].Y));
  }
  // Turbines (circle with cross) and receivers (square) with their names;
  // a receiver beyond the map's frame is left to the plan.
  const int symbol = std::max(3, line / 3);
  S.Pen() = TPrintPen{TPenStyle::psSolid, kColorBlack, std::max(1, line / 12)};
  for (const TLayoutTurbine& t : ALayout.Turbines()) {
    const int x = px(t.X), y = py(t.Y);
    S.MoveTo(x + symbol, y);
    // The sixteenth step comes back to angle 0 and closes the circle.
    for (int i = 1; i <= 16; ++i) {
      const double a = 2.0 * 3.14159265358979323846 * i / 16;
      S.LineTo(x + static_cast<int>(std::lround(symbol * std::cos(a))),
               y - static_cast<int>(std::lround(symbol * std::sin(a))));
    }
    Line(S, x - symbol, y, x + symbol, y);
    Line(S, x, y - symbol, x, y + symbol);
    S.TextOut(x + symbol + line / 4, y + metrics.Ascent / 2, t.Name);
  }
  S.Pen() = TPrintPen{TPenStyle::psSolid, kReceiverColor, std::max(1, line / 12)};
  for (const TLayoutReceiver& r : ALayout.Receivers()) {
    const int x = px(r.X), y = py(r.Y);
    if (x < map.Left || x > map.Right || y < map.Top || y > map.Bottom) continue;
    Frame(S, {x - symbol, y - symbol, x + symbol, y + symbol});
    S.TextOut(x + symbol + line / 4, y + metrics.Ascent / 2, r.Name);
  }
  // North arrow (top left) and scale bar (bottom left), on white grounds.
  const int arrowX = map.Left + 2 * line, arrowTop = map.Top + line / 2;
  const int arrowBottom = arrowTop + 3 * line;
  // The white ground covers whatever was drawn there, so it has to come after the map's content
  // and before the arrow.
  Fill(S, arrowX - line, arrowTop - line / 4, arrowX + line, arrowBottom + line + line / 4, 0xFFFFFF);
  S.Pen() = TPrintPen{TPenStyle::psSolid, kColorBlack, std::max(1, line / 10)};
  Line(S, arrowX, arrowBottom, arrowX, arrowTop);
  Line(S, arrowX - line / 3, arrowTop + line / 2, arrowX, arrowTop);
  // Goes on from the tip, where the Line before it ended, to draw the other half of the arrowhead.
  S.LineTo(arrowX + line / 3, arrowTop + line / 2);
  const std::u16string north = texts::MapNorth();
  S.TextOut(arrowX - S.TextWidth(north) / 2, arrowBottom + metrics.Ascent + line / 8, north);

  // Aims at a quarter of the map's width: a map 4000 m wide asks for a bar of about 1000 m.
  const double barMetres = ScaleBarLength(map.Width() / pixelsPerMetre / 4.0);
  const int barPixels = static_cast<int>(std::lround(barMetres * pixelsPerMetre));
  const std::u16string barText = MetresText(barMetres);
  const int barX = map.Left + line, barY = map.Bottom - line;
  Fill(S, barX - line / 2, barY - 2 * line, barX + barPixels + S.TextWidth(barText) / 2 + line / 2,
       barY + line / 2, 0xFFFFFF);
  S.Pen() = TPrintPen{TPenStyle::psSolid, kColorBlack, std::max(1, line / 10)};
  Line(S, barX, barY, barX + barPixels, barY);
  for (int k = 0; k <= 2; ++k) {
    // Multiplying before halving keeps the last tick on the bar's end: 101 pixels give ticks at 0,
    // 50 and 101.
    const int x = barX + k * barPixels / 2;
    Line(S, x, barY - line / 3, x, barY);
  }
  S.TextOut(barX, barY - line / 2, u"0");
  S.TextOut(barX + barPixels - S.TextWidth(barText) / 2, barY - line / 2, barText);
  // The clip must be gone before the caption and legend, which lie outside the map and would
  // otherwise be cut away.
  S.RestoreState();
  S.Pen() = TPrintPen{};
  Frame(S, map);
  S.TextOut(map.Left, map.Bottom + line + metrics.Ascent / 2,
            u"1:" + FloatToReportText(scale) + u"    " + texts::MapSpacing() + u" " +
                MetresText(f.Spacing));

  // The legend right of the map: a swatch per band, loud on top, then the
  // contour line and the coordinate reference system.
  const int legendX = map.Right + CmToPixelsX(S, kLegendGap);
  // y is the running baseline of the legend from here on; each entry moves it down for the next.
  int y = map.Top + metrics.Ascent;
  S.TextOut(legendX, y, texts::MapLegend());
  y += line / 2;
  const int swatch = 2 * line;
  // y carries the bottom edge of the last swatch. With a line height of 20, each band takes 5
  // pixels of gap and 20 of swatch.
  for (int band = kNoiseBandCount - 1; band >= 0; --band) {
    const int top = y + line / 4;
    Fill(S, legendX, top, legendX + swatch, top + line, NoiseBandRgb(band));
    // Fill left a wide pen in the band's colour, so the default pen is put back before the
    // outline.
    S.Pen() = TPrintPen{};
    Frame(S, {legendX, top, legendX + swatch, top + line});
    S.TextOut(legendX + swatch + line / 2, top + metrics.Ascent, NoiseBandLabel(band));
    y = top + line;
  }
  y += line;
  S.Pen() = TPrintPen{TPenStyle::psSolid, kContourColor, std::max(1, line / 14)};
  Line(S, legendX, y - line / 3, legendX + swatch, y - line / 3);
  S.Pen() = TPrintPen{};
  S.TextOut(legendX + swatch + line / 2, y, texts::MapContours());
  y += 2 * line;
  S.TextOut(legendX, y, texts::MapCoordinateSystem());
  y += line;
  // The coordinate system's name is held as UTF-8 and converted for the surface; when it is empty,
  // the text for local coordinates takes its place.
  S.TextOut(legendX, y,
            AMap.CoordinateSystem.empty() ? texts::MapLocalCoordinates()
                                          : FromUtf8(AMap.CoordinateSystem));
  AJob.EndGraphics();
}
