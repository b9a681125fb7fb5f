#include "catalogue/print/qt/results_chart_painter.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "common/qt_text/qt_text.h"

namespace {

constexpr qreal kChartPixelsPerInch = 96.0;

// A device of the chart's resolution to measure on.
const QPaintDevice& ChartResolution() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int perMetre = qRound(kChartPixelsPerInch / 0.0254);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    return image;
  }();
  return device;
}

QColor ToQColor(TChartColor Color) {
  return QColor::fromRgb(static_cast<QRgb>(Color));
}

QPointF ToQPoint(const TChartPoint& Point) {
  return {Point.X, Point.Y};
}

QPainterPath LinesPath(const std::vector<TChartLine>& Lines) {
  QPainterPath path;
  for (const TChartLine& line : Lines) {
    path.moveTo(ToQPoint(line.From));
    path.lineTo(ToQPoint(line.To));
  }
  return path;
}

void DrawText(QPainter& Painter, const TChartText& Text) {
  if (Text.Text.empty()) return;
  if (!Text.Vertical) {
    Painter.drawText(ToQPoint(Text.At), ToQString(Text.Text));
    return;
  }
  Painter.save();
  Painter.translate(ToQPoint(Text.At));
  Painter.rotate(-90.0);  // reads upwards
  Painter.drawText(QPointF(0, 0), ToQString(Text.Text));
  Painter.restore();
}

void DrawSeries(QPainter& Painter, const TChartSeriesDrawing& Series) {
  const QColor colour = ToQColor(Series.Color);
  if (Series.LineWidth > 0 && Series.Line.size() > 1) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(Series.Line.size()));
    for (const TChartPoint& point : Series.Line) line << ToQPoint(point);
    Painter.setPen(QPen(colour, Series.LineWidth));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolyline(line);
  }
  if (Series.MarkerDiameter > 0 && !Series.Markers.empty()) {
    QPainterPath markers;
    const qreal radius = Series.MarkerDiameter / 2;
    for (const TChartPoint& point : Series.Markers)
      markers.addEllipse(ToQPoint(point), radius, radius);
    Painter.setPen(QPen(colour, 1.0));
    Painter.setBrush(colour);
    Painter.drawPath(markers);
  }
}

}  // namespace

TQtChartTextMeasure::TQtChartTextMeasure(const QFont& Font)
    : FFont(Font), FMetrics(FFont, &ChartResolution()) {}

double TQtChartTextMeasure::Width(std::u16string_view Text) const {
  return FMetrics.horizontalAdvance(ToQString(Text));
}

QFont TQtChartTextMeasure::FontFor(const QPainter& Painter) const {
  QFont font = FFont;
  const qreal deviceDpi = Painter.device() != nullptr ? Painter.device()->logicalDpiY() : 0;
  if (deviceDpi > 0 && FFont.pointSizeF() > 0)
    font.setPointSizeF(FFont.pointSizeF() * kChartPixelsPerInch / deviceDpi);
  return font;
}

void PaintChartDrawing(QPainter& Painter, const TResultsChartDrawing& Drawing,
                       const TQtChartTextMeasure& Measure) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setBrush(Qt::NoBrush);
  Painter.setPen(QPen(ToQColor(kChartGridColor), 1.0));
  Painter.drawPath(LinesPath(Drawing.Grid));
  Painter.setPen(QPen(ToQColor(kChartAxisColor), 1.0));
  Painter.drawPath(LinesPath(Drawing.Axes));

  Painter.save();
  const TChartRect& plot = Drawing.Plot;
  Painter.setClipRect(QRectF(plot.Left, plot.Top, plot.Width, plot.Height), Qt::IntersectClip);
  for (const TChartSeriesDrawing& series : Drawing.Series) DrawSeries(Painter, series);
  Painter.restore();

  for (const TChartLegendItem& entry : Drawing.Legend) {
    Painter.setPen(QPen(ToQColor(kChartLegendBorderColor), 1.0));
    Painter.setBrush(ToQColor(entry.Color));
    Painter.drawRect(
        QRectF(entry.Swatch.Left, entry.Swatch.Top, entry.Swatch.Width, entry.Swatch.Height));
  }

  Painter.setFont(Measure.FontFor(Painter));
  Painter.setPen(ToQColor(kChartTextColor));
  for (const TChartText& text : Drawing.Texts) DrawText(Painter, text);
  for (const TChartLegendItem& entry : Drawing.Legend) DrawText(Painter, entry.Name);
  Painter.restore();
}
