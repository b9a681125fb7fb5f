#include "catalogue/print/qt/results_chart_renderer.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QGraphicsScene>
#include <QXYSeries>

namespace {

// How many pixels of Area are close to Colour.
int PixelsOf(const QImage& Image, const QRect& Area, const QColor& Colour) {
  int count = 0;
  for (int y = Area.top(); y <= Area.bottom(); ++y)
    for (int x = Area.left(); x <= Area.right(); ++x) {
      const QColor p = Image.pixelColor(x, y);
      if (std::abs(p.red() - Colour.red()) < 16 && std::abs(p.green() - Colour.green()) < 16 &&
          std::abs(p.blue() - Colour.blue()) < 16)
        ++count;
    }
  return count;
}

TResultsChart OnePointSeries(bool Placeholder) {
  TResultsChart chart;
  chart.Left = TChartAxis{aqLevels, 0, 150, 25};
  TResultsCurve curve{crCorrectedLevels, -1, false, false, {}};
  curve.Points.push_back({10, 75, Placeholder});
  chart.Curves.push_back(curve);
  return chart;
}

TEST(ResultsChartRenderer, DrawsAtTheGivenSizeAndAPlaceholderWithoutMarker) {
  TResultsChartLayout layout;
  const QImage marked = RenderResultsChart(OnePointSeries(false), QSize(640, 300), &layout);
  EXPECT_EQ(marked.size(), QSize(640, 300));
  EXPECT_EQ(marked.depth(), 24);
  EXPECT_EQ(layout.LegendEntries, 1);
  EXPECT_LE(layout.PlotArea.right(), layout.Legend.left());
  const QColor yellow(0xE0, 0xC0, 0x00);
  const QRect plot = layout.PlotArea.toRect();
  EXPECT_GT(PixelsOf(marked, plot, yellow), 0);
  const QImage placeholder = RenderResultsChart(OnePointSeries(true), QSize(640, 300));
  EXPECT_EQ(PixelsOf(placeholder, plot, yellow), 0);
}

TEST(ResultsChartRenderer, FillsAChartWithNamedSeriesAndHidesUnusedAxes) {
  QGraphicsScene scene;
  auto* chart = new QChart;
  scene.addItem(chart);
  SetupResultsChart(*chart);
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 100, 0};
  data.Curves.push_back(TResultsCurve{crModeSoundPower, 1, true, false, {{3, 95}, {4, 96}}});
  FillResultsChart(*chart, data);
  ASSERT_EQ(chart->series().size(), 1);
  auto* series = qobject_cast<QXYSeries*>(chart->series().front());
  EXPECT_EQ(series->name(), QString::fromUtf8("模式 1"));
  EXPECT_EQ(series->count(), 2);
  EXPECT_EQ(series->color(), QColor(0, 0, 255));  // mode 1 is blue
  int visible = 0;
  for (QAbstractAxis* axis : chart->axes()) visible += axis->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 2);  // wind speed and sound power; the right axis is hidden
  FillResultsChart(*chart, TResultsChart{});
  EXPECT_TRUE(chart->series().isEmpty());
}

}  // namespace
