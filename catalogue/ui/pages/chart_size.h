#pragma once

// The size at which a results page prints its chart: the size of its chart
// view on screen. A page on a tab that was never selected has not been laid
// out yet: it first gets the size of the tab area, so that the chart has the
// size it would have when shown. A view that still has no size gives the
// renderer's default size.

#include <QChartView>
#include <QLayout>
#include <QSize>
#include <QStackedWidget>

#include "catalogue/print/qt/results_chart_renderer.h"

inline QSize ChartSize(QChartView& View) {
  if (View.isVisible()) {
    // A chart refilled just now may have changed the width of what stands
    // beside it (its legend): the page's layout settles that first.
    if (QWidget* page = View.parentWidget(); page != nullptr && page->layout() != nullptr)
      page->layout()->activate();
    if (!View.size().isEmpty()) return View.size();
  }
  for (QWidget* page = &View; page->parentWidget() != nullptr; page = page->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (stack == nullptr) continue;
    if (!stack->size().isEmpty()) {
      page->resize(stack->size());
      if (page->layout() != nullptr) page->layout()->activate();
      if (!View.size().isEmpty()) return View.size();
    }
    break;
  }
  return kResultsChartDefaultSize;
}
