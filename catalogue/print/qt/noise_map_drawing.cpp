/*
 * Draws one wind speed of a noise grid as a map with its legend, for any QPainter. DrawNoiseMap
 * does the whole drawing: it fits the grid beside the legend, then paints bands, contour lines and
 * markers inside a clip, and the frame, north arrow, scale bar and legend on top or beside it.
 * NoiseMapImage and NoiseMapSvg both call it with the same 4 px inset, for which
 * NoiseMapPictureSize leaves room.
 */
#include "catalogue/print/qt/noise_map_drawing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/noise_map_picture.h"
#include "common/qt_text/qt_text.h"

namespace {

class TNoiseMapTexts {
  Q_DECLARE_TR_FUNCTIONS(TNoiseMapTexts)

 public:
  static QString System(const std::string& Crs) {
    return Crs.empty() ? tr("本地坐标 (m)") : tr("坐标系: %1").arg(QString::fromStdString(Crs));
  }
  static QString North() { return tr("北"); }
};

constexpr double kGap = 10.0;  // between the map and the legend, px

QString ScaleText(double Metres) {
  // 1500 m reads "1.5 km", 500 m reads "500 m".
  return Metres >= 1000.0 ? QStringLiteral("%1 km").arg(Metres / 1000.0)
                          : QStringLiteral("%1 m").arg(Metres);
}

void DrawNorthArrow(QPainter& P, QPointF Tip) {
  QPolygonF Arrow;
  Arrow << Tip << Tip + QPointF(9, 26) << Tip + QPointF(0, 20) << Tip + QPointF(-9, 26);
  P.setPen(QPen(Qt::black, 1.0));
  P.setBrush(Qt::black);
  P.drawPolygon(Arrow);
  P.drawText(QRectF(Tip.x() - 20, Tip.y() + 28, 40, 18), Qt::AlignCenter, TNoiseMapTexts::North());
}

void DrawScaleBar(QPainter& P, QPointF Left, double PixelsPerMetre, double MaxPixels) {
  // The room is converted to metres first: 300 px at 0.25 px per metre are 1200 m, and a chosen
  // length of 1000 m would be drawn 250 px wide.
  const double Metres = ScaleBarLength(MaxPixels / PixelsPerMetre);
  const double Width = Metres * PixelsPerMetre;
  P.setPen(QPen(Qt::black, 1.0));
  P.setBrush(Qt::white);
  P.drawRect(QRectF(Left, QSizeF(Width / 2, 6)));
  P.setBrush(Qt::black);
  P.drawRect(QRectF(Left + QPointF(Width / 2, 0), QSizeF(Width / 2, 6)));
  P.drawText(QPointF(Left.x(), Left.y() - 4), QStringLiteral("0"));
  const QString End = ScaleText(Metres);
  // Centres the end label on the right end of the bar.
  P.drawText(QPointF(Left.x() + Width - P.fontMetrics().horizontalAdvance(End) / 2.0,
                     Left.y() - 4),
             End);
}

void DrawMarker(QPainter& P, QPointF At, bool Turbine, const QString& Name) {
  constexpr double kSize = 6.0;
  const QColor Colour = Turbine ? QColor(30, 80, 180) : QColor(190, 40, 40);
  P.setPen(QPen(Colour.darker(), 1.0));
  P.setBrush(Colour);
  if (Turbine) {
    QPolygonF Triangle;
    // The painter's y grows downwards, so the negative offset is the upper corner.
    Triangle << At + QPointF(0, -kSize) << At + QPointF(kSize, kSize) << At + QPointF(-kSize, kSize);
    P.drawPolygon(Triangle);
  } else {
    P.drawRect(QRectF(At - QPointF(kSize * 0.8, kSize * 0.8), QSizeF(kSize * 1.6, kSize * 1.6)));
  }
  P.setPen(Qt::black);
  P.drawText(At + QPointF(kSize + 2, -kSize + 2), Name);
}

}  // namespace

// Scene.Grid must be set and SpeedIndex must be a valid index into its speeds; Layout may be null.
void DrawNoiseMap(QPainter& P, const QRectF& Target, const TNoiseMapScene& Scene) {
  const TNoiseGrid& Grid = *Scene.Grid;
  const TGridFrame& F = Grid.Frame();
  P.save();
  P.setRenderHint(QPainter::Antialiasing);
  QFont Font = P.font();
  // A pixel size keeps the text in proportion to the fixed pixel offsets used here, whatever the
  // device's resolution.
  Font.setPixelSize(12);
  P.setFont(Font);
  // The map gets the width that the legend leaves, but at least 1 px, so a narrow Target can't
  // turn the scale negative.
  const QSizeF Legend = NoiseLegendSize();
  // The map's cells at one scale, as large as the room left of the legend allows.
  const QRectF Room(Target.topLeft(),
                    QSizeF(std::max(1.0, Target.width() - Legend.width() - kGap), Target.height()));
  const double WidthM = F.Spacing * F.Columns;
  const double HeightM = F.Spacing * F.Rows;
  // The tighter direction decides: 4000 m x 2000 m in a room of 800 x 600 px gives min(0.2, 0.3) =
  // 0.2, a map of 800 x 400 px.
  const double Scale = std::min(Room.width() / WidthM, Room.height() / HeightM);  // px per m
  const QRectF Map(Room.topLeft(), QSizeF(WidthM * Scale, HeightM * Scale));
  auto ToPoint = [&](double X, double Y) {
    // Y is flipped because northing grows upwards: at 0.2 px per metre, a point 100 m east and 50
    // m south of the origin lands 20 px right and 10 px down.
    return QPointF(Map.left() + (X - F.OriginX()) * Scale, Map.top() + (F.OriginY() - Y) * Scale);
  };

  // Cuts contour lines, markers and names at the map's edge.
  P.setClipRect(Map);
  P.drawImage(Map, NoiseBandImage(Grid, Scene.SpeedIndex));
  QPainterPath Lines;
  for (const TContourLine& L : Scene.Lines) {
    if (L.Points.size() < 2) continue;
    Lines.moveTo(ToPoint(L.Points.front().X, L.Points.front().Y));
    for (size_t I = 1; I < L.Points.size(); ++I) Lines.lineTo(ToPoint(L.Points[I].X, L.Points[I].Y));
  }
  P.setPen(QPen(QColor(40, 40, 40), 1.0));
  P.setBrush(Qt::NoBrush);
  P.drawPath(Lines);
  if (Scene.Layout) {
    // Receivers come first, so a turbine at the same place is drawn over them.
    for (const TLayoutReceiver& R : Scene.Layout->Receivers())
      DrawMarker(P, ToPoint(R.X, R.Y), false, ToQString(R.Name));
    for (const TLayoutTurbine& T : Scene.Layout->Turbines())
      DrawMarker(P, ToPoint(T.X, T.Y), true, ToQString(T.Name));
  }
  // The legend lies outside the map, and the frame's pen straddles its edge, so the clip has to go
  // first.
  P.setClipping(false);
  P.setPen(QPen(Qt::black, 1.0));
  P.setBrush(Qt::NoBrush);
  P.drawRect(Map);
  DrawNorthArrow(P, Map.topLeft() + QPointF(24, 10));
  DrawScaleBar(P, Map.bottomLeft() + QPointF(14, -16), Scale, Map.width() / 3);

  const QPointF LegendAt(Map.right() + kGap, Map.top());
  DrawNoiseLegend(P, LegendAt, Grid.Speeds()[static_cast<size_t>(Scene.SpeedIndex)]);
  P.setPen(Qt::black);
  P.drawText(QRectF(LegendAt + QPointF(6, Legend.height() + 4), QSizeF(Legend.width(), 40)),
             Qt::TextWordWrap, TNoiseMapTexts::System(Scene.CoordinateSystem));
  P.restore();
}

QSize NoiseMapPictureSize(const TNoiseGrid& Grid, int MapSide) {
  const TGridFrame& F = Grid.Frame();
  // The 1 keeps the divisions below defined for a grid without cells. With 200 columns, 100 rows
  // and MapSide 1200 the map is 1200 x 600 px.
  const double Side = std::max({F.Columns, F.Rows, 1});
  const int Width = static_cast<int>(std::lround(MapSide * F.Columns / Side));
  const int Height = static_cast<int>(std::lround(MapSide * F.Rows / Side));
  const QSizeF Legend = NoiseLegendSize();
  // The 8 px are the 4 px inset on both sides; the 60 px under the legend hold the coordinate
  // system's text.
  return {Width + static_cast<int>(std::ceil(Legend.width() + kGap)) + 8,
          std::max(Height, static_cast<int>(Legend.height()) + 60) + 8};
}

QImage NoiseMapImage(const TNoiseMapScene& Scene, QSize Size) {
  QImage Image(Size, QImage::Format_ARGB32);
  Image.fill(Qt::white);
  QPainter P(&Image);
  DrawNoiseMap(P, QRectF(QPointF(4, 4), QSizeF(Size) - QSizeF(8, 8)), Scene);
  P.end();
  return Image;
}

QByteArray NoiseMapSvg(const TNoiseMapScene& Scene, QSize Size) {
  return PaintSvg(Size, QStringLiteral("Noise map"), [&](QPainter& P) {
    // An SVG has no background of its own, so white is painted first to match the image.
    P.fillRect(QRect(QPoint(0, 0), Size), Qt::white);
    DrawNoiseMap(P, QRectF(QPointF(4, 4), QSizeF(Size) - QSizeF(8, 8)), Scene);
  });
}
