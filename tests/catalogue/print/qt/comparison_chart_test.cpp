// The comparison's charts and the off-screen drawing of charts into
// pictures and SVG documents.
#include <gtest/gtest.h>

#include <QChart>
#include <QLineSeries>

#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/comparison_charts.h"
#include "tests/support/svg_paths.h"

namespace {

// Sample data for the charts: two modes of one catalogue entry and a second entry without a mode.
// Lw is indexed by wind speed, here 4 to 20, so the first series has 90 + 0.6 x 10 = 96 at 10 m/s
// and each further series lies 1 lower. The last band of each spectrum has no value.
std::vector<TComparisonSeries> ThreeSeries() {
  std::vector<TComparisonSeries> series(3);
  for (int s = 0; s < 3; ++s) {
    series[s].Entry = s < 2 ? 0 : 1;  // two modes of the first entry, then a second entry
    series[s].Mode = s < 2 ? s + 1 : 0;
    series[s].EntryName = s < 2 ? u"HV" : u"NW";
    for (int v = 4; v <= 20; ++v) series[s].Lw[v] = 90 + 0.6 * v - s;
    series[s].Frequencies = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};
    series[s].Spectrum = {-25, -18, -12, -8, -6, -6, -9, -14, kNoValue};
  }
  series[2].Lw[10] = kNoValue;  // a gap
  return series;
}

// Keeps the chart's order, so index s matches series s. The callers rely on the chart holding line
// series only, since qobject_cast gives null for other types.
QList<QLineSeries*> Lines(QChart& Chart) {
  QList<QLineSeries*> lines;
  for (QAbstractSeries* s : Chart.series()) lines.push_back(qobject_cast<QLineSeries*>(s));
  return lines;
}

TEST(ComparisonCharts, SoundPowerHasALinePerSeriesWithItsValuesOnly) {
  QChart chart;
  const std::vector<TComparisonSeries> series = ThreeSeries();
  FillComparisonLwChart(chart, series, false);
  const QList<QLineSeries*> lines = Lines(chart);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0]->name(), QStringLiteral("HV 模式 1"));
  EXPECT_EQ(lines[1]->name(), QStringLiteral("HV 模式 2"));
  EXPECT_EQ(lines[2]->name(), QStringLiteral("NW"));
  for (int s = 0; s < 3; ++s) {
    QList<QPointF> expected;
    // Runs over the whole speed range, not just the speeds filled in, so that an extra point
    // outside 4 to 20 would fail as well. The gap at 10 m/s has to be left out, not drawn as a low
    // value.
    for (int v = 1; v <= 25; ++v)
      if (series[s].Lw[v] > kNoValue) expected.push_back(QPointF(v, series[s].Lw[v]));
    EXPECT_EQ(lines[s]->points(), expected) << s;
  }
}

TEST(ComparisonCharts, SpectraHaveALinePerEntryWithoutBandsThatHaveNoValue) {
  QChart chart;
  FillComparisonSpectraChart(chart, ThreeSeries());
  const QList<QLineSeries*> lines = Lines(chart);
  // Three series but two entries: the modes of one entry share a line.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0]->name(), QStringLiteral("HV"));
  EXPECT_EQ(lines[0]->count(), 8);                                   // 8 kHz has no value
  // The x axis counts octaves, so doubling the frequency from 31.5 to 63 Hz is a step of 1.
  EXPECT_DOUBLE_EQ(lines[0]->at(1).x() - lines[0]->at(0).x(), 1.0);  // one octave apart
  EXPECT_DOUBLE_EQ(lines[0]->at(0).y(), -25);
}

TEST(ChartOutput, AnSvgParsesAndHoldsOnePathPerSeries) {
  const std::vector<TComparisonSeries> series = ThreeSeries();
  const TChartFiller fill = [&](QChart& Chart) { FillComparisonLwChart(Chart, series, false); };
  const QByteArray svg = RenderChartSvg(fill, QSize(1000, 500), QStringLiteral("比较"));
  QString error;
  const std::map<QString, int> strokes = PathStrokes(svg, error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // A second chart filled from the same series supplies the colours to look for; this works
  // because filling gives the same colours each time. Exactly one path per colour also shows that
  // no two series share one and that the gap doesn't split the third line.
  QChart chart;
  FillComparisonLwChart(chart, series, false);
  for (QLineSeries* line : Lines(chart)) {
    const QString colour = line->color().name();
    const auto found = strokes.find(colour);
    ASSERT_NE(found, strokes.end()) << colour.toStdString();
    EXPECT_EQ(found->second, 1) << colour.toStdString();
  }
  EXPECT_TRUE(svg.contains("<title>比较</title>"));
}

TEST(ChartOutput, APictureHasTheSizeAskedForAndShowsTheSeries) {
  const std::vector<TComparisonSeries> series = ThreeSeries();
  const TChartFiller fill = [&](QChart& Chart) { FillComparisonLwChart(Chart, series, true); };
  const QImage image = RenderChartImage(fill, QSize(720, 400));
  ASSERT_EQ(image.size(), QSize(720, 400));
  QChart chart;
  FillComparisonLwChart(chart, series, true);
  const QColor first = Lines(chart)[0]->color();
  int pixels = 0;
  // Counts exact matches only, so pixels blended with the background at a line's edge don't count.
  // The threshold is low against the 288000 pixels of the picture: it shows that the line was
  // drawn, not its shape.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) pixels += image.pixelColor(x, y) == first;
  EXPECT_GT(pixels, 200);
}

}  // namespace
