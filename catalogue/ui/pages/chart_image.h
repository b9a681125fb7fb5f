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

#include <QChartView>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSize>
#include <QStackedWidget>

inline constexpr QSize kChartImageFallbackSize{640, 320};  // px

inline QImage ChartImage(QChartView& View) {
  for (QWidget* page = &View; page->parentWidget() != nullptr; page = page->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (stack == nullptr) continue;
    if (!page->isVisible() && !stack->size().isEmpty()) {
      page->resize(stack->size());
      if (page->layout() != nullptr) page->layout()->activate();
    }
    break;
  }
  QSize size = View.size();
  if (size.width() <= 0 || size.height() <= 0) {
    View.resize(kChartImageFallbackSize);
    size = kChartImageFallbackSize;
  }
  QImage image(size, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  View.render(&painter);
  painter.end();
  return image;
}
