// The results page "结果" of a measurement entry: table, band choice and chart.

#include "catalogue/ui/pages/measure_wind_result_form.h"

#include <algorithm>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "catalogue/print/qt/chart_art.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "catalogue/ui/pages/chart_legend.h"
#include "measure_test_catalogue.h"

namespace {

using MeasureWindResultFormTest = MeasurePagesTest;

// Looked up by object name and dereferenced at once, so the page must keep a combo box called
// ResFreqBox.
QComboBox& BandBox(TMeasureWindResultForm& Page) {
  return *Page.findChild<QComboBox*>(QStringLiteral("ResFreqBox"));
}
QChart& Chart(TMeasureWindResultForm& Page) {
  return *Page.findChild<QChartView*>(QStringLiteral("Graph"))->chart();
}
// Names come in the order the chart holds its series, so comparing the list with an expected one
// checks the order too.
QStringList SeriesNames(TMeasureWindResultForm& Page) {
  QStringList Names;
  for (QAbstractSeries* Series : Chart(Page).series()) Names << Series->name();
  return Names;
}
// The names in the legend beside the chart.
QStringList LegendNames(TMeasureWindResultForm& Page) {
  QStringList Names;
  for (const TChartLegendEntry& Entry :
       Page.findChild<TChartLegend*>(QStringLiteral("ChartLegend"))->Entries())
    Names << Entry.Name;
  return Names;
}
// The cast relies on the charted series being line or scatter series, which both derive from
// QXYSeries. An unknown name records a failure and falls back to the first series, so that the
// caller still gets a valid reference; the chart must therefore hold at least one series.
QXYSeries& SeriesNamed(TMeasureWindResultForm& Page, const QString& Name) {
  for (QAbstractSeries* Series : Chart(Page).series()) {
    if (Series->name() == Name) return *static_cast<QXYSeries*>(Series);
  }
  ADD_FAILURE() << Name.toStdString();
  return *static_cast<QXYSeries*>(Chart(Page).series().front());
}

TEST_F(MeasureWindResultFormTest, FirstDisplayShowsTotalAndKeepsChosenBandAfterRedisplay) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureWindResultForm Page(State);
  Page.DisplayItem(&Entry);
  QComboBox& Box = BandBox(Page);
  // Nine octave bands at index 0 to 8, then the total, which is the choice on first display.
  ASSERT_EQ(Box.count(), 10);
  EXPECT_EQ(Box.itemText(0), QStringLiteral("31.5 Hz"));
  EXPECT_EQ(Box.itemText(8), QStringLiteral("8000 Hz"));
  EXPECT_EQ(Box.currentText(), QStringLiteral("总 [dB(A)]"));
  EXPECT_EQ(Page.CurrentTxt(), QStringLiteral("总 [dB(A)]"));
  EXPECT_EQ(Box.maxVisibleItems(), 10);

  // Index 3 is the 250 Hz band. The series is read straight afterwards without running events, so
  // the page has to redraw within the index change itself.
  Box.setCurrentIndex(3);
  const double Band3Point = SeriesNamed(Page, QStringLiteral("修正 Lp [dB(A)]")).at(0).y();
  ExpectNear(Entry.MeasurementList()[0].CorrectedLw()[3], Band3Point);

  // An edited point and the re-evaluation show the same band again.
  Entry.MeasurementList()[0].LwSpectrum()[3] += 2.0;
  // The corrected levels are read again after this evaluation, so the check below compares the
  // page with the entry's present values and not with the ones drawn before.
  RecalcMeasurementLw(Entry);
  Page.DisplayItem(&Entry);
  // Box still refers to the combo box found before the second DisplayItem, so the page must refill
  // or keep that widget, not replace it.
  EXPECT_EQ(Box.currentIndex(), 3);
  EXPECT_EQ(Page.CurrentTxt(), QStringLiteral("250 Hz"));
  ExpectNear(Entry.MeasurementList()[0].CorrectedLw()[3],
             SeriesNamed(Page, QStringLiteral("修正 Lp [dB(A)]")).at(0).y());
}

TEST_F(MeasureWindResultFormTest, TableShowsResultsWithOneDecimalAndUnsetAsDashes) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  // Set after NewEntry, because its evaluation fills the results. DisplayItem has to show them as
  // they stand, without evaluating again.
  Entry.Lw()[3] = kNoValue;
  Entry.Lw()[10] = 101.26;
  Entry.Lw()[11] = 250.0;  // outside 0..200
  TMeasureWindResultForm Page(State);
  Page.DisplayItem(&Entry);
  auto& Grid = *Page.findChild<TveskGrid*>(QStringLiteral("ListGrid"));
  // Column 0 holds the titles and column v the wind speed v from 1 to 25, so Lw()[10] is found in
  // column 10.
  ASSERT_EQ(Grid.ColCount(), 26);
  EXPECT_EQ(Grid.Cells(0, 0), QStringLiteral("V 水平轴 [m/s]"));
  EXPECT_EQ(Grid.Cells(0, 1), QStringLiteral("Lw  [dB(A)]"));
  EXPECT_EQ(Grid.Cells(25, 0), QStringLiteral("25"));
  EXPECT_EQ(Grid.Cells(3, 1), QStringLiteral("--"));
  EXPECT_EQ(Grid.Cells(10, 1), QStringLiteral("101.3"));
  EXPECT_EQ(Grid.Cells(11, 1), QStringLiteral("--"));
  EXPECT_GE(Grid.ColWidths(0), 64);
  // The title column has a lower limit of 64 but grows past its text, while the value columns stay
  // at 48.
  EXPECT_GT(Grid.ColWidths(0), Grid.fontMetrics().horizontalAdvance(Grid.Cells(0, 0)));
  EXPECT_EQ(Grid.ColWidths(5), 48);
  EXPECT_FALSE(Grid.CanEditCell(10, 1));
}

TEST_F(MeasureWindResultFormTest, ChartHasFourSeriesWithoutValidBackgroundAndSixWithIt) {
  // Without a valid background both the background points and their fitted line drop out, which
  // leaves four of the six series in the same relative order.
  const QStringList Four = {QStringLiteral("修正 Lp [dB(A)]"),
                            QStringLiteral("水平轴的高度 Lp [dB(A)]"),
                            QStringLiteral("Lw 轴的高度 [dB(A)]"), QStringLiteral("多项式的Lp")};
  const QStringList Six = {
      QStringLiteral("修正 Lp [dB(A)]"),         QStringLiteral("背景 Lp [dB(A)]"),
      QStringLiteral("水平轴的高度 Lp [dB(A)]"), QStringLiteral("Lw 轴的高度 [dB(A)]"),
      QStringLiteral("多项式的背景 Lp"),         QStringLiteral("多项式的Lp")};
  {
    // The block destroys this page before the next entry is added and selected; the entry itself
    // lives on in the catalogue.
    TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount, true, false);
    // A background point without wind speed is not valid.
    Entry.BackgroundList().Add();
    TMeasureWindResultForm Page(State);
    Page.DisplayItem(&Entry);
    EXPECT_EQ(SeriesNames(Page), Four);
    EXPECT_EQ(LegendNames(Page), Four);
  }
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount, true, true);
  TMeasureWindResultForm Page(State);
  Page.DisplayItem(&Entry);
  ASSERT_EQ(SeriesNames(Page), Six);
  EXPECT_EQ(LegendNames(Page), Six);
  // Positions follow the list Six: index 3 is the sound power, drawn as separate markers, and
  // index 4 the background fit, drawn as a line.
  EXPECT_NE(qobject_cast<QScatterSeries*>(Chart(Page).series()[3]), nullptr);
  EXPECT_EQ(Chart(Page).series()[4]->type(), QAbstractSeries::SeriesTypeLine);

  // The total: points and their fixed extra point at 25 m/s.
  const int Points = Entry.MeasurementList().Count();
  QXYSeries& Corrected = SeriesNamed(Page, Six[0]);
  // Seven measured points and the extra one make 8; the background has four points and so 5.
  ASSERT_EQ(Corrected.count(), Points + 1);
  // With the total chosen, a point's height is the decibel sum of its corrected band levels. Index
  // 2 is the point measured at V10 = 5.5 m/s.
  ExpectNear(TDecibel::Add(Entry.MeasurementList()[2].CorrectedLw().ToVector()),
             Corrected.at(2).y());
  EXPECT_EQ(Corrected.at(Points), QPointF(25, 20));
  QXYSeries& Background = SeriesNamed(Page, Six[1]);
  ASSERT_EQ(Background.count(), Entry.BackgroundList().Count() + 1);
  EXPECT_EQ(Background.at(Entry.BackgroundList().Count()), QPointF(25, 35));
  QXYSeries& HubHeight = SeriesNamed(Page, Six[2]);
  // Logarithmic wind profile from 10 m up to the hub at 80 m with roughness 0.05 m: 8.5 * ln(1600)
  // / ln(200) is about 11.84 m/s. Points - 1 is the last measured point, just before the extra
  // one.
  ExpectNear(8.5 * std::log(80 / 0.05) / std::log(10 / 0.05), HubHeight.at(Points - 1).x());
  EXPECT_EQ(HubHeight.at(Points), QPointF(25, 20));

  // Sound power per hub-height speed with a result above 0; per band with
  // the relative spectrum.
  QXYSeries& Lw = SeriesNamed(Page, Six[3]);
  int Results = 0;
  for (int V = 1; V <= 25; ++V) Results += Entry.Lw()[V] > 0 ? 1 : 0;
  // Without this an evaluation that gave no results would match an empty series, 0 against 0.
  ASSERT_GT(Results, 0);
  EXPECT_EQ(Lw.count(), Results);
  BandBox(Page).setCurrentIndex(4);
  // Fetched again after the band change, so that the test does not depend on the earlier series
  // object surviving the redraw.
  QXYSeries& BandLw = SeriesNamed(Page, Six[3]);
  const QPointF First = BandLw.at(0);
  // The x value is a whole hub-height speed and serves as the index into the results. The band
  // level is the total plus the relative level of band 4: a total of 100 dB with -6 dB in the band
  // would give 94 dB.
  ExpectNear(Entry.Lw()[static_cast<int>(First.x())] + Entry.Spectrum()[4], First.y());
  // The background fit runs from cut-in to cut-out.
  QXYSeries& BackgroundFit = SeriesNamed(Page, Six[4]);
  // One point per whole m/s with both ends included: 4 to 25 gives 22 points.
  ASSERT_EQ(BackgroundFit.count(), 25 - 4 + 1);
  EXPECT_EQ(BackgroundFit.at(0).x(), 4.0);

  auto* Left = qobject_cast<QValueAxis*>(Chart(Page).axes(Qt::Vertical).front());
  EXPECT_EQ(Left->titleText(), QStringLiteral("Lp & Lw  [dB(A)]"));
  EXPECT_EQ(Left->min(), 0.0);
  EXPECT_EQ(Left->max(), 150.0);
  auto* Bottom = qobject_cast<QValueAxis*>(Chart(Page).axes(Qt::Horizontal).front());
  EXPECT_EQ(Bottom->titleText(), QStringLiteral("风速 [m/s]"));
  EXPECT_EQ(Bottom->tickCount(), 25);
}

TEST_F(MeasureWindResultFormTest, PolynomialLineIsFlatBeyondVMax) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  // The highest hub-height speed is about 11.84 m/s, so the fit is expected to hold up to 12 m/s.
  ASSERT_EQ(Entry.GetVMax(), 12);
  // A rising fit of the total: 40 + 2 v.
  const std::vector<double> TotalFit{40.0, 2.0, 0.0, 0.0};
  // Overwrites the evaluated coefficients, constant term first and then rising powers of v. The
  // page must draw from these stored values, and evaluating the entry again would undo them.
  std::ranges::copy(TotalFit, Entry.ResVector().Total().begin());
  TMeasureWindResultForm Page(State);
  Page.DisplayItem(&Entry);
  QXYSeries& Fit = SeriesNamed(Page, QStringLiteral("多项式的Lp"));
  ASSERT_EQ(Fit.count(), 25 - 4 + 1);
  for (int Index = 0; Index < Fit.count(); ++Index) {
    const double V = Fit.at(Index).x();
    // At v = 10 the line is at 60, at 12 it reaches 64, and at 20 it is still 64.
    ExpectNear(40.0 + 2.0 * std::min(V, 12.0), Fit.at(Index).y());
  }
}

// Whether Area of Picture holds a pixel of about Colour (antialiasing
// blends the rims of markers, not their insides).
bool HasColourIn(const QImage& Picture, const QRect& Area, const QColor& Colour) {
  constexpr int kChannelTolerance = 12;
  // QRect's bottom and right are the last pixels inside, hence the <=. An empty Area runs no loop
  // and gives false; Area has to lie within Picture.
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
    for (int X = Area.left(); X <= Area.right(); ++X) {
      const QColor Pixel = Picture.pixelColor(X, Y);
      if (std::abs(Pixel.red() - Colour.red()) <= kChannelTolerance &&
          std::abs(Pixel.green() - Colour.green()) <= kChannelTolerance &&
          std::abs(Pixel.blue() - Colour.blue()) <= kChannelTolerance) {
        return true;
      }
    }
  }
  return false;
}

// The legend stands right of the plot, with one entry per series, in the
// picture as painted: the chart of the band shown, drawn at the picture's
// size.
void ExpectLegendBesidePlot(TMeasureWindResultForm& Page,
                            const TTurbineMeasurementInformation& Entry, const QImage& Picture) {
  QChart& Shown = Chart(Page);
  // The index of the band box is passed on as the band number, with the total as the last one.
  const TResultsChart Band = MeasurementResultsChart(Entry, BandBox(Page).currentIndex());
  const QImage Again = PaintedPicture(ResultsChartPicture(Band, Picture.size()));
  // Compared pixel by pixel, so a picture that still showed the previously chosen band would fail
  // here.
  EXPECT_EQ(Again, Picture);
  const TResultsChartDrawing Layout = PrintedResultsChartLayout(Band, Picture.size());
  EXPECT_EQ(static_cast<qsizetype>(Layout.Legend.size()), Shown.series().size());
  EXPECT_GT(Layout.LegendArea.Width, 0);
  // From left to right: the plot ends before the legend begins, and the legend ends within the
  // picture.
  EXPECT_LE(Layout.Plot.Right(), Layout.LegendArea.Left);
  EXPECT_LE(Layout.LegendArea.Right(), Picture.width());
  const QRect Legend = QRectF(Layout.LegendArea.Left, Layout.LegendArea.Top,
                              Layout.LegendArea.Width, Layout.LegendArea.Height)
                           .toRect();
  // The colours come from the chart on screen and are searched for in the painted legend, which
  // ties the two renderings together.
  for (QAbstractSeries* Series : Shown.series()) {
    EXPECT_TRUE(HasColourIn(Picture, Legend, static_cast<QXYSeries*>(Series)->color()))
        << Series->name().toStdString();
  }
}

TEST_F(MeasureWindResultFormTest, PictureHasChartSizeAndShowsLegendRightAfterRedraw) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureWindResultForm Page(State);
  // The size is set and the events are run so that the chart view has its laid-out size before the
  // picture is compared with it.
  Page.resize(1000, 420);
  Page.DisplayItem(&Entry);
  Page.show();
  QCoreApplication::processEvents();
  auto* View = Page.findChild<QChartView*>(QStringLiteral("Graph"));
  // Printing right after another band was chosen, before any event ran.
  BandBox(Page).setCurrentIndex(2);
  const QImage Picture = PaintedPicture(Page.CurrentGraph());
  EXPECT_EQ(Picture.size(), View->size());
  EXPECT_EQ(Picture.depth(), 24);
  ExpectLegendBesidePlot(Page, Entry, Picture);
}

TEST_F(MeasureWindResultFormTest, PageNeverShownStillPaintsWholeChart) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureWindResultForm Page(State);
  // There is no show() and no event processing here, so the page has to arrive at a usable picture
  // size by itself.
  Page.DisplayItem(&Entry);
  const QImage Picture = PaintedPicture(Page.CurrentGraph());
  ASSERT_FALSE(Picture.isNull());
  EXPECT_GE(Picture.width(), 640);
  ExpectLegendBesidePlot(Page, Entry, Picture);
  // Painted, not blank: the fitted line and the sound power points show.
  const TResultsChartDrawing Layout = PrintedResultsChartLayout(
      MeasurementResultsChart(Entry, BandBox(Page).currentIndex()), Picture.size());
  // Searching the plot area alone keeps the legend, which carries the same colours, from
  // satisfying the checks below.
  const QRect Plot =
      QRectF(Layout.Plot.Left, Layout.Plot.Top, Layout.Plot.Width, Layout.Plot.Height).toRect();
  EXPECT_TRUE(HasColourIn(Picture, Plot, SeriesNamed(Page, QStringLiteral("多项式的Lp")).color()));
  EXPECT_TRUE(
      HasColourIn(Picture, Plot, SeriesNamed(Page, QStringLiteral("Lw 轴的高度 [dB(A)]")).color()));
}

TEST_F(MeasureWindResultFormTest, CleanFormRemovesSeriesAndLeftCaption) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureWindResultForm Page(State);
  Page.DisplayItem(&Entry);
  // The series go but the axes must stay: the vertical axis is still fetched below and merely has
  // an empty title.
  Page.CleanForm();
  EXPECT_TRUE(Chart(Page).series().isEmpty());
  EXPECT_TRUE(
      qobject_cast<QValueAxis*>(Chart(Page).axes(Qt::Vertical).front())->titleText().isEmpty());
}

}  // namespace
