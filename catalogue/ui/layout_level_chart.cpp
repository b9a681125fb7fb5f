/*
 * Builds the axes, then one level line and, where limits exist, one dashed limit line per
 * receiver. The values drawn also widen a running range, from which the level axis gets its limits
 * at the end.
 */
#include "catalogue/ui/layout_level_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "catalogue/calc/immission_texts.h"
#include "common/qt_text/qt_text.h"

namespace texts = immission_texts;

void FillLevelChart(QChart& Chart, const TImmissionLayout& Layout, const TImmissionResult& Result) {
  auto* speedAxis = new QValueAxis;
  speedAxis->setTitleText(ToQString(texts::WindSpeed()));
  speedAxis->setRange(kMinWindSpeed, kMaxWindSpeed);
  speedAxis->setTickType(QValueAxis::TicksDynamic);
  speedAxis->setTickAnchor(0.0);
  speedAxis->setTickInterval(5.0);
  speedAxis->setLabelFormat(QStringLiteral("%d"));
  auto* levelAxis = new QValueAxis;
  levelAxis->setTickType(QValueAxis::TicksDynamic);
  levelAxis->setTickAnchor(0.0);
  levelAxis->setTickInterval(5.0);
  levelAxis->setLabelFormat(QStringLiteral("%.0f"));
  levelAxis->setTitleText(ToQString(texts::LevelLAeqDW()));
  Chart.addAxis(speedAxis, Qt::AlignBottom);
  Chart.addAxis(levelAxis, Qt::AlignLeft);

  // Start values that the first level or limit replaces; low stays above high when nothing was
  // drawn.
  double low = 1.0e9;
  double high = -1.0e9;
  auto extend = [&](double Level) {
    low = std::min(low, Level);
    high = std::max(high, Level);
  };
  const int receivers = std::min(Layout.ReceiverCount(), Result.ReceiverCount());
  for (int r = 0; r < receivers; ++r) {
    const QString name = ToQString(Layout.Receiver(r).Name);
    auto* levels = new QLineSeries;
    // A receiver whose levels lack a turbine says so in the legend.
    levels->setName(Result.Complete() ? name
                                      : name + QStringLiteral(" (") +
                                            ToQString(texts::Incomplete()) + u')');
    auto* limits = new QLineSeries;
    limits->setName(name + QStringLiteral(" - ") + ToQString(texts::Limit()));
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      const double level = Result.Level(r, v);
      // A missing level adds no point, so the line runs straight between its neighbours.
      if (level > kNoValue) {
        levels->append(v, level);
        extend(level);
      }
      // With a limit of 45 up to speed 5 and 40 from 6 on, the points are (5, 45), (6, 45), (6,
      // 40): a vertical step instead of a slope.
      if (const std::optional<double> limit = Result.Limit(r, v)) {
        // A step at the speed where the limit changes.
        if (limits->count() > 0 && limits->at(limits->count() - 1).y() != *limit)
          limits->append(v, limits->at(limits->count() - 1).y());
        limits->append(v, *limit);
        extend(*limit);
      }
    }
    // The chart gives a series its theme colour when it is added, so this must come before the
    // limit's pen copies that colour.
    Chart.addSeries(levels);
    levels->attachAxis(speedAxis);
    levels->attachAxis(levelAxis);
    if (limits->count() > 0) {
      Chart.addSeries(limits);
      limits->attachAxis(speedAxis);
      limits->attachAxis(levelAxis);
      QPen pen(levels->pen().color(), 1.5, Qt::DashLine);
      limits->setPen(pen);
    } else {
      // Never added to the chart, so the chart does not own it.
      delete limits;
    }
  }
  if (low > high) {
    low = 0.0;
    high = 50.0;
  }
  // Rounds outwards to multiples of 5 and adds 5 more: values from 32.4 to 47.1 give an axis from
  // 25 to 55. The extra 5 keeps a single flat line from giving an empty range.
  levelAxis->setRange(std::floor(low / 5.0) * 5.0 - 5.0, std::ceil(high / 5.0) * 5.0 + 5.0);
}
