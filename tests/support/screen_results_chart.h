#pragma once

// The window's results chart (Qt Charts, as a results page shows it) drawn
// off screen into an image, for tests that check what the window shows:
// placeholders, legend entries, the ticks fitted to the chart's height.
// Needs a QApplication (the offscreen platform serves).

#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include "catalogue/print/qt/results_chart_renderer.h"

// Where the parts of a drawn chart lie in its image, px.
struct TResultsChartLayout {
  QRectF PlotArea;
  QRectF Legend;
  int LegendEntries = 0;
};

// Data drawn as on screen at Size into a new 24-bit image; Layout (when
// given) learns where the plot and the legend went.
inline QImage RenderResultsChart(const TResultsChart& Data, QSize Size,
                                 TResultsChartLayout* Layout = nullptr) {
  if (Size.width() <= 0 || Size.height() <= 0) Size = kResultsChartDefaultSize;
  QImage image(Size, QImage::Format_RGB888);
  image.fill(Qt::white);
  QGraphicsScene scene;
  auto* chart = new QChart;  // owned by the scene
  scene.addItem(chart);
  SetupResultsChart(*chart);
  FillResultsChart(*chart, Data);
  chart->resize(Size);
  // The chart, its axes and its legend lay themselves out on posted events;
  // the ticks fitted to the laid-out chart ask for a second round.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(Size)), chart->geometry());
  painter.end();
  if (Layout != nullptr) {
    const QPointF origin = chart->geometry().topLeft();
    Layout->PlotArea = chart->plotArea().translated(-origin);
    Layout->Legend = chart->legend()->geometry().translated(-origin);
    Layout->LegendEntries = static_cast<int>(chart->legend()->markers().size());
  }
  return image;
}
