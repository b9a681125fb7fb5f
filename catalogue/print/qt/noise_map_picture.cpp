/*
 * Turns one speed of a noise grid into a raster of band colours and paints the legend that
 * explains it. Map and legend both take their colours from NoiseBandRgb, so they agree. Each pixel
 * copies the band of a single node with no interpolation, which keeps the band edges sharp.
 */
#include "catalogue/print/qt/noise_map_picture.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "catalogue/print/noise_bands.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kBands = kNoiseBandCount;
constexpr int kLegendWidth = 150;  // px

}  // namespace

QRgb NoiseBandColour(float Level) {
  const int Band = NoiseBand(Level);
  // A negative band means no band applies; the pixel stays clear and shows what lies beneath.
  if (Band < 0) return qRgba(0, 0, 0, 0);
  return 0xff000000u | NoiseBandRgb(Band);
}

QImage NoiseBandImage(const TNoiseGrid& Grid, int SpeedIndex, int MaxSide) {
  const TGridFrame& F = Grid.Frame();
  // The map is shrunk but not enlarged: 4000 x 1000 nodes with MaxSide 2000 give 0.5 and 2000 x
  // 500 pixels.
  const double Scale =
      std::min(1.0, static_cast<double>(MaxSide) / std::max({F.Columns, F.Rows, 1}));
  const int Width = std::max(1, static_cast<int>(std::lround(F.Columns * Scale)));
  const int Height = std::max(1, static_cast<int>(std::lround(F.Rows * Scale)));
  QImage Map(Width, Height, QImage::Format_ARGB32);
  const std::span<const float> Plane = Grid.Plane(SpeedIndex);
  for (int Y = 0; Y < Height; ++Y) {
    // Truncated, so at scale 0.5 pixel row 3 reads node row 6.
    const int Row = std::min(F.Rows - 1, static_cast<int>(Y / Scale));
    QRgb* Line = reinterpret_cast<QRgb*>(Map.scanLine(Y));
    for (int X = 0; X < Width; ++X) {
      const int Column = std::min(F.Columns - 1, static_cast<int>(X / Scale));
      Line[X] = NoiseBandColour(Plane[static_cast<size_t>(Row) * F.Columns + Column]);
    }
  }
  return Map;
}

QSizeF NoiseLegendSize() {
  // Must match DrawNoiseLegend: swatches start at 28 and step by 24, which leaves 12 px below the
  // last one.
  return {kLegendWidth - 12.0, 34.0 + 24.0 * kBands};
}

void DrawNoiseLegend(QPainter& P, QPointF TopLeft, int Speed) {
  P.save();
  P.translate(TopLeft);
  P.fillRect(QRectF(QPointF(0, 0), NoiseLegendSize()), QColor(255, 255, 255, 190));
  QFont Font = P.font();
  Font.setPixelSize(13);
  P.setFont(Font);
  P.setPen(Qt::black);
  P.setBrush(Qt::NoBrush);
  const int Left = 6;
  P.drawText(Left, 18, QStringLiteral("dB(A), %1 m/s").arg(Speed));
  for (int B = 0; B < kBands; ++B) {
    const int Top = 28 + 24 * B;
    P.fillRect(Left, Top, 22, 18, QColor::fromRgb(NoiseBandRgb(B)));
    P.drawRect(Left, Top, 22, 18);
    P.drawText(Left + 30, Top + 14, ToQString(NoiseBandLabel(B)));
  }
  P.restore();
}
