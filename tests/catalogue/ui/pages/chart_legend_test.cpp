// The legend beside a results chart: one entry per series, in reach however
// low the room, and no wider than its entries need.

#include "catalogue/ui/pages/chart_legend.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>

namespace {

class ChartLegend : public ::testing::Test {
 protected:
  // A host that gives the legend the width it asks for and Height px.
  void SetUp() override {
    auto* layout = new QHBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    legend = new TChartLegend(&host);
    layout->addWidget(legend);
  }
  void ShowAt(int Height) {
    host.resize(500, Height);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    Settle();
  }
  static void Settle() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  }
  // Series Count lines with marked points and, last, one series of points.
  void Fill(int Count) {
    chart.removeAllSeries();
    for (int i = 0; i < Count; ++i) {
      auto* line = new QLineSeries;
      line->setName(QStringLiteral("模式 %1").arg(i));
      line->setPen(QPen(QColor::fromHsv(40 * i, 255, 200), 2));
      line->setPointsVisible(i % 2 == 0);
      chart.addSeries(line);
    }
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("修正 Lp [dB(A)]"));
    points->setColor(Qt::yellow);
    chart.addSeries(points);
    legend->ShowSeriesOf(chart);
  }
  // Whether Entry shows whole in the legend's viewport.
  bool InView(QWidget* Entry) const {
    const QRect area(Entry->mapTo(legend->viewport(), QPoint(0, 0)), Entry->size());
    return Entry->isVisibleTo(legend) && legend->viewport()->rect().contains(area);
  }

  QWidget host;
  TChartLegend* legend = nullptr;  // owned by host
  QChart chart;
};

TEST_F(ChartLegend, ScrollsEveryEntryIntoReachWhenLowAndDropsTheBarWhenHigh) {
  Fill(8);
  ShowAt(60);
  const auto& entries = legend->Entries();
  ASSERT_EQ(entries.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const auto* series = static_cast<QXYSeries*>(chart.series().at(i));
    EXPECT_EQ(entries[static_cast<size_t>(i)].Name, series->name());
    EXPECT_EQ(entries[static_cast<size_t>(i)].Colour, series->color());
    // Lines show their pen, and their marks where the series marks its points.
    EXPECT_EQ(entries[static_cast<size_t>(i)].Line, i < 8);
    EXPECT_EQ(entries[static_cast<size_t>(i)].Points, i == 8 || i % 2 == 0);
  }
  // Too low for nine entries: the column scrolls, and the scroll bar stands
  // beside the names, not over them.
  ASSERT_TRUE(legend->verticalScrollBar()->isVisible());
  EXPECT_FALSE(InView(legend->EntryWidget(8)));
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    legend->ensureWidgetVisible(legend->EntryWidget(i), 0, 0);
    EXPECT_TRUE(InView(legend->EntryWidget(i)));
  }
  const int lowWidth = legend->width();

  // High enough: every entry at once, and the width of the bar given back.
  host.resize(500, 400);
  Settle();
  EXPECT_FALSE(legend->verticalScrollBar()->isVisible());
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(InView(legend->EntryWidget(i))) << i;
  EXPECT_EQ(legend->width(), lowWidth - legend->verticalScrollBar()->sizeHint().width());
}

TEST_F(ChartLegend, FollowsARefillAndHidesWithoutSeries) {
  Fill(5);
  ShowAt(300);
  Fill(1);
  ASSERT_EQ(legend->Entries().size(), 2u);
  EXPECT_EQ(legend->Entries()[1].Name, QStringLiteral("修正 Lp [dB(A)]"));
  EXPECT_NE(legend->EntryWidget(1), nullptr);
  EXPECT_EQ(legend->EntryWidget(2), nullptr);
  EXPECT_EQ(legend->widget()->findChildren<QWidget*>().size(), 2);
  EXPECT_TRUE(legend->isVisible());
  chart.removeAllSeries();
  legend->ShowSeriesOf(chart);
  EXPECT_TRUE(legend->Entries().empty());
  EXPECT_FALSE(legend->isVisible());
}

}  // namespace
