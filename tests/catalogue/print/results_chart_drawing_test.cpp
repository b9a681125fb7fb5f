#include "catalogue/print/results_chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/model/mode_color.h"

namespace {

// Every code unit 6 px wide, lines 12 px high with the baseline 9 px down.
class TFixedMeasure : public TChartTextMeasure {
 public:
  double Width(std::u16string_view Text) const override {
    return 6.0 * static_cast<double>(Text.size());
  }
  double Height() const override { return 12.0; }
  double Ascent() const override { return 9.0; }
};

constexpr double kTolerance = 1e-9;

TResultsChartLabels Labels(const TResultsChart& Data) {
  TResultsChartLabels labels{u"Speed [m/s]", u"Level [dB]", u"Power kW", {}};
  for (size_t i = 0; i < Data.Curves.size(); ++i)
    labels.CurveNames.push_back(u"curve " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
  return labels;
}

// A measurement chart's fixed level axis (0..150 in steps of 25) with one
// line and one series of points, the second with a point that only holds
// the axes open.
TResultsChart LevelChart() {
  TResultsChart chart;
  chart.Left = TChartAxis{aqLevels, 0, 150, 25};
  chart.Curves.push_back(TResultsCurve{crLevelFit, -1, true, false, {{1, 0}, {13, 75}, {25, 150}}});
  chart.Curves.push_back(
      TResultsCurve{crCorrectedLevels, -1, false, false, {{5, 50}, {0.5, 10, true}}});
  return chart;
}

std::vector<std::u16string> TextsOf(const TResultsChartDrawing& Drawing) {
  std::vector<std::u16string> texts;
  for (const TChartText& text : Drawing.Texts) texts.push_back(text.Text);
  return texts;
}

bool Has(const std::vector<std::u16string>& Texts, std::u16string_view Text) {
  return std::find(Texts.begin(), Texts.end(), Text) != Texts.end();
}

bool Inside(const TChartRect& Outer, const TChartRect& Inner) {
  return Inner.Left >= Outer.Left - kTolerance && Inner.Top >= Outer.Top - kTolerance &&
         Inner.Right() <= Outer.Right() + kTolerance &&
         Inner.Bottom() <= Outer.Bottom() + kTolerance;
}

TEST(ResultsChartDrawing, MapsSpeedsAndLevelsOntoThePlotAndMarksOnlyRealPoints) {
  const TResultsChartDrawing d = LayOutResultsChart(LevelChart(), Labels(LevelChart()), 900, 360,
                                                    TFixedMeasure());
  const TChartRect& plot = d.Plot;
  ASSERT_GT(plot.Width, 600);
  ASSERT_GT(plot.Height, 250);
  EXPECT_TRUE(Inside({0, 0, 900, 360}, plot));
  ASSERT_EQ(d.Series.size(), 2u);

  // The fitted line runs corner to corner through the middle, unmarked.
  const TChartSeriesDrawing& line = d.Series[0];
  ASSERT_EQ(line.Line.size(), 3u);
  EXPECT_NEAR(line.Line[0].X, plot.Left, kTolerance);
  EXPECT_NEAR(line.Line[0].Y, plot.Bottom(), kTolerance);
  EXPECT_NEAR(line.Line[1].X, plot.Left + plot.Width / 2, kTolerance);
  EXPECT_NEAR(line.Line[1].Y, plot.Top + plot.Height / 2, kTolerance);
  EXPECT_NEAR(line.Line[2].X, plot.Right(), kTolerance);
  EXPECT_NEAR(line.Line[2].Y, plot.Top, kTolerance);
  EXPECT_GT(line.LineWidth, 0);
  EXPECT_TRUE(line.Markers.empty());
  EXPECT_EQ(line.Color, 0xD62728u);

  // The points have no line, and the placeholder no marker.
  const TChartSeriesDrawing& points = d.Series[1];
  EXPECT_EQ(points.LineWidth, 0);
  EXPECT_TRUE(points.Line.empty());
  ASSERT_EQ(points.Markers.size(), 1u);
  EXPECT_NEAR(points.Markers[0].X, plot.Left + 4 * plot.Width / 24, kTolerance);
  EXPECT_NEAR(points.Markers[0].Y, plot.Bottom() - plot.Height / 3, kTolerance);
  EXPECT_GT(points.MarkerDiameter, 0);
  EXPECT_EQ(points.Color, 0xE0C000u);
}

TEST(ResultsChartDrawing, GridLabelsAndTitlesFollowTheAxes) {
  const TResultsChartDrawing d = LayOutResultsChart(LevelChart(), Labels(LevelChart()), 900, 360,
                                                    TFixedMeasure());
  // A grid line per wind speed and per level tick, inside the plot.
  EXPECT_EQ(d.Grid.size(), 25u + 7u);
  for (const TChartLine& line : d.Grid) {
    EXPECT_TRUE(Inside(d.Plot, {std::min(line.From.X, line.To.X), std::min(line.From.Y, line.To.Y),
                                std::abs(line.To.X - line.From.X),
                                std::abs(line.To.Y - line.From.Y)}));
  }
  const std::vector<std::u16string> texts = TextsOf(d);
  for (const char16_t* label : {u"0", u"25", u"50", u"75", u"100", u"125", u"150", u"1", u"13",
                                u"24", u"Speed [m/s]", u"Level [dB]"})
    EXPECT_TRUE(Has(texts, label)) << std::string(label, label + std::u16string_view(label).size());
  // The unused right axis has neither title nor labels.
  EXPECT_FALSE(Has(texts, u"Power kW"));
  // Level labels stand left of the plot, speed labels below it; the level
  // title reads upwards, left of its labels.
  for (const TChartText& text : d.Texts) {
    if (text.Text == u"Level [dB]") {
      EXPECT_TRUE(text.Vertical);
      EXPECT_LT(text.At.X, d.Plot.Left - 3 * 6.0);
    } else if (text.Text == u"150") {
      EXPECT_LE(text.At.X + 3 * 6.0, d.Plot.Left);
      EXPECT_NEAR(text.At.Y - 9.0 + 6.0, d.Plot.Top, kTolerance);  // centred on the top tick
    } else if (text.Text == u"13") {
      EXPECT_NEAR(text.At.X + 6.0, d.Plot.Left + d.Plot.Width / 2, kTolerance);
      EXPECT_GT(text.At.Y - 9.0, d.Plot.Bottom());
    }
  }
}

TEST(ResultsChartDrawing, LegendListsEveryCurveInItsColourRightOfThePlot) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 110, 0};
  data.FirstModeNumber = 1;
  for (int mode = 0; mode < 6; ++mode)
    data.Curves.push_back(TResultsCurve{crModeSoundPower, mode, true, false, {{3, 95}, {4, 96}}});
  const TResultsChartDrawing d = LayOutResultsChart(data, Labels(data), 900, 360, TFixedMeasure());
  ASSERT_EQ(d.Legend.size(), 6u);
  EXPECT_TRUE(Inside({0, 0, 900, 360}, d.LegendArea));
  for (size_t i = 0; i < d.Legend.size(); ++i) {
    SCOPED_TRACE(i);
    const TChartLegendItem& item = d.Legend[i];
    const TColor bgr = ModeColor(static_cast<int>(i));
    const TChartColor rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    EXPECT_EQ(item.Color, rgb);
    EXPECT_EQ(d.Series[i].Color, rgb);
    EXPECT_EQ(item.Name.Text, Labels(data).CurveNames[i]);
    EXPECT_TRUE(Inside(d.LegendArea, item.Swatch));
    EXPECT_GT(item.Name.At.X, item.Swatch.Right());
    EXPECT_LE(item.Name.At.X + 6.0 * item.Name.Text.size(), d.LegendArea.Right() + kTolerance);
    // Mode curves mark their values.
    EXPECT_EQ(d.Series[i].Markers.size(), 2u);
    if (i > 0) {
      EXPECT_GE(item.Swatch.Top, d.Legend[i - 1].Swatch.Bottom() + 12.0 - 6.0);
    }
  }
  EXPECT_GT(d.LegendArea.Left, d.Plot.Right());
}

// The ticks of an axis without fixed steps stand on round values inside
// the range, as many as the chart's height leaves room for, each labelled
// with the decimals the step needs.
TEST(ResultsChartDrawing, ChosenTicksFitTheHeightOfTheChart) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 87.4, 110.5, 0};
  data.Curves.push_back(TResultsCurve{crModeSoundPower, 0, true, false, {{3, 95}, {4, 96}}});
  struct TCase {
    double Height;  // px; a label takes 12 px and 9 px of padding
    std::vector<std::u16string> Levels;
  };
  for (const TCase& c : {TCase{360, {u"90", u"95", u"100", u"105", u"110"}},  // room for 8
                         TCase{90, {u"90", u"100", u"110"}}}) {                // room for 4
    SCOPED_TRACE(c.Height);
    const TResultsChartDrawing d =
        LayOutResultsChart(data, Labels(data), 900, c.Height, TFixedMeasure());
    std::vector<std::u16string> levels;
    for (const TChartText& text : d.Texts)
      if (!text.Vertical && text.At.X < d.Plot.Left && text.At.Y < d.Plot.Bottom())
        levels.push_back(text.Text);
    EXPECT_EQ(levels, c.Levels);
    EXPECT_EQ(d.Grid.size(), 25u + c.Levels.size());
  }
}

TEST(ResultsChartDrawing, BothValueAxesWhenTheChartUsesThem) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 110, 0};
  data.Right = TChartAxis{aqPower, 0, 3000, 0};
  data.Curves.push_back(TResultsCurve{crNoise, 0, true, false, {{3, 95}, {25, 105}}});
  data.Curves.push_back(TResultsCurve{crPower, 0, true, true, {{3, 0}, {25, 3000}}});
  const TResultsChartDrawing d = LayOutResultsChart(data, Labels(data), 900, 360, TFixedMeasure());
  const std::vector<std::u16string> texts = TextsOf(d);
  EXPECT_TRUE(Has(texts, u"Power kW"));
  EXPECT_TRUE(Has(texts, u"3000"));
  for (const TChartText& text : d.Texts) {
    if (text.Text == u"Power kW") {
      EXPECT_TRUE(text.Vertical);
      EXPECT_GT(text.At.X, d.Plot.Right() + 4 * 6.0);
      EXPECT_LT(text.At.X, d.LegendArea.Left);
    }
    if (text.Text == u"3000") {
      EXPECT_GE(text.At.X, d.Plot.Right());
    }
  }
  // The power curve runs against the right axis: from its bottom to its top.
  ASSERT_EQ(d.Series.size(), 2u);
  EXPECT_NEAR(d.Series[1].Line.front().Y, d.Plot.Bottom(), kTolerance);
  EXPECT_NEAR(d.Series[1].Line.back().Y, d.Plot.Top, kTolerance);
  EXPECT_EQ(d.Series[1].Color, 0x008000u);
}

// A chart too narrow for every wind speed label leaves out those that
// would overlap their left neighbour, never the first.
TEST(ResultsChartDrawing, SpeedLabelsThatWouldOverlapAreLeftOut) {
  const TResultsChart data = LevelChart();
  for (const double width : {900.0, 400.0, 250.0}) {
    SCOPED_TRACE(width);
    const TResultsChartDrawing d = LayOutResultsChart(data, Labels(data), width, 360,
                                                      TFixedMeasure());
    std::vector<const TChartText*> speeds;
    for (const TChartText& text : d.Texts)
      if (!text.Vertical && text.At.Y - 9.0 > d.Plot.Bottom() && text.Text.size() <= 2)
        speeds.push_back(&text);
    ASSERT_FALSE(speeds.empty());
    EXPECT_EQ(speeds.front()->Text, u"1");
    for (size_t i = 1; i < speeds.size(); ++i)
      EXPECT_GT(speeds[i]->At.X, speeds[i - 1]->At.X + 6.0 * speeds[i - 1]->Text.size());
    if (width == 900.0) {
      EXPECT_EQ(speeds.size(), 25u);
    } else if (width == 250.0) {
      EXPECT_LT(speeds.size(), 25u);
    }
  }
}

TEST(ResultsChartDrawing, TickLabelsWriteTheirDecimals) {
  struct TCase {
    double Value;
    int Decimals;
    const char16_t* Text;
  };
  for (const TCase& c : {TCase{95, 1, u"95.0"}, TCase{2500, 0, u"2500"}, TCase{-0.04, 1, u"0.0"},
                         TCase{0.25, 2, u"0.25"}, TCase{-5, 0, u"-5"}, TCase{12.5, 0, u"12"}})
    EXPECT_EQ(ChartTickLabel(c.Value, c.Decimals), c.Text) << c.Value;
}

}  // namespace
