#include "catalogue/print/qt/chart_output.h"

#include "catalogue/print/qt/chart_art.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QXYSeries>
#include <vector>

namespace {

constexpr qreal kDefaultMarkerSize = 7.0;  // px, when a line series shows its points

// The path of one series in the chart's coordinates: its line through the
// points, or the circles of its points.
QPainterPath SeriesPath(QChart& Chart, QXYSeries& Series, bool Circles, qreal MarkerSize) {
  QPainterPath path;
  const QList<QPointF> points = Series.points();
  const QPointF origin = Chart.geometry().topLeft();
  for (int i = 0; i < points.size(); ++i) {
    const auto configuration = Series.pointConfiguration(i);
    const auto hidden = configuration.find(QXYSeries::PointConfiguration::Visibility);
    const QPointF at = Chart.mapToPosition(points[i], &Series) - origin;
    if (Circles) {
      if (hidden != configuration.end() && !hidden->toBool()) continue;
      path.addEllipse(at, MarkerSize / 2, MarkerSize / 2);
    } else if (i == 0) {
      path.moveTo(at);
    } else {
      path.lineTo(at);
    }
  }
  return path;
}

// Draws the chart made by Fill at Size onto Painter.
void PaintChart(const TChartFiller& Fill, QSize Size, QPainter& Painter) {
  QGraphicsScene scene;
  auto* chart = new QChart;  // owned by the scene
  scene.addItem(chart);
  Fill(*chart);
  chart->resize(Size);
  // The chart, its axes and its legend lay themselves out on posted events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

  // The chart draws its frame, axes and legend; the series are drawn here,
  // each as one path, clipped to the plot area as the chart clips them.
  std::vector<QXYSeries*> series;
  for (QAbstractSeries* s : chart->series()) {
    auto* xy = qobject_cast<QXYSeries*>(s);
    if (xy == nullptr || !xy->isVisible()) continue;
    series.push_back(xy);
    xy->setOpacity(0.0);  // the legend keeps the series' marker
  }
  Painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&Painter, QRectF(QPointF(0, 0), QSizeF(Size)), chart->geometry());
  Painter.save();
  Painter.setClipRect(chart->plotArea().translated(-chart->geometry().topLeft()));
  for (QXYSeries* s : series) {
    auto* scatter = qobject_cast<QScatterSeries*>(s);
    if (scatter != nullptr) {
      Painter.setPen(QPen(scatter->borderColor(), 1));
      Painter.setBrush(scatter->color());
      Painter.drawPath(SeriesPath(*chart, *s, true, scatter->markerSize()));
      continue;
    }
    Painter.setPen(s->pen());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(SeriesPath(*chart, *s, false, 0));
    if (s->pointsVisible()) {
      Painter.setBrush(s->color());
      Painter.drawPath(SeriesPath(*chart, *s, true, kDefaultMarkerSize));
    }
  }
  Painter.restore();
}

}  // namespace

QImage RenderChartImage(const TChartFiller& Fill, QSize Size) {
  QImage image(Size, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintChart(Fill, Size, painter);
  painter.end();
  return image;
}

QByteArray PaintSvg(QSize Size, const QString& Title,
                    const std::function<void(QPainter& Painter)>& Paint) {
  QByteArray svg;
  QBuffer buffer(&svg);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(Size);
  generator.setViewBox(QRect(QPoint(0, 0), Size));
  generator.setTitle(Title);
  generator.setDescription(QCoreApplication::applicationName());
  QPainter painter(&generator);
  Paint(painter);
  painter.end();
  return svg;
}

QByteArray RenderChartSvg(const TChartFiller& Fill, QSize Size, const QString& Title) {
  return PaintSvg(Size, Title, [&](QPainter& Painter) { PaintChart(Fill, Size, Painter); });
}

TPicture ChartPictureOf(const TChartFiller& Fill, QSize Size) {
  return ChartPicture([Fill](QPainter& Painter, QSize At) { PaintChart(Fill, At, Painter); }, Size);
}
