#include "catalogue/print/qt/noise_map_picture.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kFirstBand = 30.0;  // dB(A)
constexpr double kBandWidth = 5.0;   // dB
// Colours of the bands 30-35 .. 60-65 and 65 and above, quiet to loud.
constexpr QRgb kBandColours[] = {0xff2c7bb6, 0xff00a6ca, 0xff00ccbc, 0xff90eb9d,
                                 0xfff9d057, 0xfff29e2e, 0xffe76818, 0xffd7191c};
constexpr int kBands = static_cast<int>(std::size(kBandColours));
constexpr int kLegendWidth = 150;  // px

}  // namespace

QRgb NoiseBandColour(float Level) {
  if (Level == kGridNoData || !(Level >= kFirstBand)) return qRgba(0, 0, 0, 0);
  const int Band = std::min(static_cast<int>((Level - kFirstBand) / kBandWidth), kBands - 1);
  return kBandColours[Band];
}

QImage NoiseBandImage(const TNoiseGrid& Grid, int SpeedIndex, int MaxSide) {
  const TGridFrame& F = Grid.Frame();
  const double Scale =
      std::min(1.0, static_cast<double>(MaxSide) / std::max({F.Columns, F.Rows, 1}));
  const int Width = std::max(1, static_cast<int>(std::lround(F.Columns * Scale)));
  const int Height = std::max(1, static_cast<int>(std::lround(F.Rows * Scale)));
  QImage Map(Width, Height, QImage::Format_ARGB32);
  const std::span<const float> Plane = Grid.Plane(SpeedIndex);
  for (int Y = 0; Y < Height; ++Y) {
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
    P.fillRect(Left, Top, 22, 18, QColor::fromRgba(kBandColours[B]));
    P.drawRect(Left, Top, 22, 18);
    const int From = static_cast<int>(kFirstBand + kBandWidth * B);
    P.drawText(Left + 30, Top + 14,
               B + 1 < kBands ? QStringLiteral("%1 - %2").arg(From).arg(From + 5)
                              : QStringLiteral(">= %1").arg(From));
  }
  P.restore();
}
