#pragma once

// Painting a results chart into a picture for the printed report. Shared by
// the results pages of both entry kinds.
//
//   QImage picture = ChartImage(*view);   // 24 bits per pixel, caller owns it
//
// The picture has the view's size on screen. A page on a tab that was never
// selected has not been laid out yet: it first gets the size of the tab area,
// so that the chart has the size it would have when shown. A view that still
// has no size is painted at kChartImageFallbackSize.

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSize>
#include <QStackedWidget>

inline constexpr QSize kChartImageFallbackSize{900, 360};  // px

inline QImage ChartImage(QChartView& View) {
  QSize size = View.size();
  if (!View.isVisible()) {
    // Not shown yet, the view has no size of its own: lay out its page at
    // the size of the tab area it sits in.
    size = QSize();
    for (QWidget* page = &View; page->parentWidget() != nullptr; page = page->parentWidget()) {
      auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
      if (stack == nullptr) continue;
      if (!stack->size().isEmpty()) {
        page->resize(stack->size());
        if (page->layout() != nullptr) page->layout()->activate();
        size = View.size();
      }
      break;
    }
  }
  if (size.width() <= 0 || size.height() <= 0) size = kChartImageFallbackSize;

  // The chart, its axes and its legend lay themselves out on posted events,
  // which have not run when the chart was redrawn just before printing.
  QChart* chart = View.chart();
  chart->resize(size);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

  QImage image(size, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  chart->scene()->render(&painter, QRectF(image.rect()), chart->geometry());
  painter.end();
  return image;
}
