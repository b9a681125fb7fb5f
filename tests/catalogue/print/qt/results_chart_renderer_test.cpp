#include "catalogue/print/qt/results_chart_renderer.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QPainter>
#include <QXYSeries>
#include <cmath>

#include "catalogue/cli/catalogue_json.h"
#include "catalogue/model/mode_color.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/print/qt/chart_art.h"
#include "catalogue/print/qt/results_chart_painter.h"
#include "common/qt_text/qt_text.h"
#include "tests/support/screen_results_chart.h"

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

// The pages count modes from 0, the report's tables from 1: a chart shown on
// a page names its modes as the page does, a printed one as the report does.
TEST(ResultsChartRenderer, ModesAreNumberedAsOnThePageOrAsOnPaper) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 100, 0};
  for (int mode = 0; mode < 3; ++mode)
    data.Curves.push_back(TResultsCurve{crModeSoundPower, mode, true, false, {{3, 95}, {4, 96}}});
  struct TCase {
    const char* Where;
    TResultsChart Chart;
    QStringList Names;
  };
  for (const TCase& c : {TCase{"page", data, {"模式 0", "模式 1", "模式 2"}},
                         TCase{"paper", OnPaper(data), {"模式 1", "模式 2", "模式 3"}}}) {
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    SetupResultsChart(*chart);
    FillResultsChart(*chart, c.Chart);
    QStringList names;
    for (QAbstractSeries* series : chart->series()) names << series->name();
    EXPECT_EQ(names, c.Names) << c.Where;
  }
}

// A chart as low as on a results page and as high as in a window: the level
// and power labels beside the plot are never cut to "...", and at least two
// of them show.
TEST(ResultsChartRenderer, ValueLabelsFitTheHeightOfTheChart) {
  struct Case {
    TAxisQuantity quantity;
    double min, max;
    int height;  // px
  };
  const Case cases[] = {
      {aqPower, 19, 3780, 140}, {aqSoundPower, 80.3, 111.8, 140}, {aqPower, 19, 3780, 100},
      {aqPower, 19, 3780, 360}, {aqSoundPower, 80.3, 111.8, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.height << " px");
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    SetupResultsChart(*chart);
    TResultsChart data;
    data.Left = TChartAxis{c.quantity, c.min, c.max, 0};
    data.Curves.push_back(TResultsCurve{c.quantity == aqPower ? crModePower : crModeSoundPower,
                                        0,
                                        true,
                                        false,
                                        {{3, c.min + 1}, {22, c.max - 1}}});
    FillResultsChart(*chart, data);
    chart->resize(830, c.height);
    for (int round = 0; round < 3; ++round)
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int shown = 0;
    for (QGraphicsItem* item : scene.items()) {
      auto* label = dynamic_cast<QGraphicsTextItem*>(item);
      if (label == nullptr || !label->isVisible()) continue;
      if (label->sceneBoundingRect().right() > chart->plotArea().left()) continue;
      const QString text = label->toPlainText();
      EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
      bool number = false;
      text.toDouble(&number);
      shown += number ? 1 : 0;
    }
    EXPECT_GE(shown, 2);
  }
}

// True when Step is 1, 2 or 5 x 10^n.
bool IsRoundStep(double Step) {
  if (!(Step > 0)) return false;
  const double decade = std::pow(10.0, std::floor(std::log10(Step) + 1e-9));
  const double mantissa = Step / decade;
  for (double m : {1.0, 2.0, 5.0})
    if (std::abs(mantissa - m) < 1e-9) return true;
  return false;
}

// The value axes of every product view of the demo catalogue: each range is
// the one the curves give, and every tick stands on a multiple of a round step.
TEST(ResultsChartRenderer, DemoCatalogueChartsTickOnRoundValuesInsideTheirRanges) {
  QFile json(QStringLiteral(VELMORA_DEMO_JSON));
  ASSERT_TRUE(json.open(QIODevice::ReadOnly));
  std::vector<std::string> warnings;
  const auto db = CatalogueFromJson(json.readAll(), warnings);
  QGraphicsScene scene;
  auto* chart = new QChart;
  scene.addItem(chart);
  SetupResultsChart(*chart);
  int checked = 0;
  for (int i = 0; i < db->Count(); ++i) {
    auto* product = dynamic_cast<TTurbineProductInformation*>(db->GetItems(i));
    if (product == nullptr) continue;
    for (int view : {kProductViewLw, kProductViewPower}) {
      const TResultsChart data = ProductResultsChart(*product, view);
      FillResultsChart(*chart, data);
      for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
        auto* value = qobject_cast<QValueAxis*>(axis);
        if (value == nullptr || !value->isVisible()) continue;
        const TChartAxis& given = value->alignment() == Qt::AlignLeft ? data.Left : data.Right;
        SCOPED_TRACE(QStringLiteral("entry %1 view %2 %3..%4")
                         .arg(i)
                         .arg(view)
                         .arg(given.Min)
                         .arg(given.Max)
                         .toStdString());
        EXPECT_DOUBLE_EQ(value->min(), given.Min);
        EXPECT_DOUBLE_EQ(value->max(), given.Max);
        if (given.Step > 0) continue;  // fixed steps stay as they are
        EXPECT_EQ(value->tickType(), QValueAxis::TicksDynamic);
        const double step = value->tickInterval();
        EXPECT_TRUE(IsRoundStep(step)) << step;
        const double first = value->tickAnchor();
        EXPECT_NEAR(first / step, std::round(first / step), 1e-6) << first;
        EXPECT_GE(first, given.Min - 1e-9);
        EXPECT_LE(first, given.Max + 1e-9);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);  // the demo catalogue has product charts with chosen ticks
}

// Six modes at the first size of the enlarged chart window: every mode has
// its marker in the legend, shown in its colour inside the picture.
TEST(ResultsChartRenderer, LegendOfAnEnlargedChartKeepsSixModes) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 110, 0};
  for (int mode = 0; mode < 6; ++mode)
    data.Curves.push_back(
        TResultsCurve{crModeSoundPower, mode, true, false, {{3, 95.0 + mode}, {4, 96.0 + mode}}});
  const QSize size(1000, 600);
  TResultsChartLayout layout;
  const QImage image = RenderResultsChart(data, size, &layout);
  EXPECT_EQ(layout.LegendEntries, 6);
  const QRect legend = layout.Legend.toRect().intersected(QRect(QPoint(0, 0), size));
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(mode);
    const TColor c = ModeColor(mode);
    const QColor colour(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>((c >> 16) & 0xFF));
    EXPECT_GT(PixelsOf(image, legend, colour), 0);
  }
}


std::unique_ptr<TTurbineDatabase> DemoCatalogue() {
  QFile json(QStringLiteral(VELMORA_DEMO_JSON));
  if (!json.open(QIODevice::ReadOnly)) return nullptr;
  std::vector<std::string> warnings;
  return CatalogueFromJson(json.readAll(), warnings);
}

// Every results chart of the demo catalogue's entries: each product view
// and each measurement band with the total.
std::vector<TResultsChart> DemoCharts(const TTurbineDatabase& Db) {
  std::vector<TResultsChart> charts;
  for (int i = 0; i < Db.Count(); ++i) {
    if (auto* product = dynamic_cast<TTurbineProductInformation*>(Db.GetItems(i))) {
      const int views = kFirstProductModeView + product->ModeInformationList().Count();
      for (int view = 0; view < views; ++view)
        charts.push_back(ProductResultsChart(*product, view));
    } else if (auto* measured = dynamic_cast<TTurbineMeasurementInformation*>(Db.GetItems(i))) {
      for (int band = 0; band <= measured->SpectrumSize(); ++band)
        charts.push_back(MeasurementResultsChart(*measured, band));
    }
  }
  return charts;
}

// The printed chart has the window's words and colours: its legend names
// the window chart's series in their order and colours, its axis titles
// read as the window's do.
TEST(PrintedResultsChart, HasTheSeriesNamesColoursAndAxisTitlesOfTheWindowsChart) {
  const auto db = DemoCatalogue();
  ASSERT_NE(db, nullptr);
  int compared = 0;
  for (const TResultsChart& data : DemoCharts(*db)) {
    const TResultsChart paper = OnPaper(data);
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    SetupResultsChart(*chart);
    FillResultsChart(*chart, paper);
    const TResultsChartLabels labels = ResultsChartLabels(paper);
    const TQtChartTextMeasure measure(ResultsChartFont());
    const TResultsChartDrawing drawing = LayOutResultsChart(paper, labels, 900, 360, measure);
    ASSERT_EQ(static_cast<qsizetype>(drawing.Legend.size()), chart->series().size());
    for (int i = 0; i < chart->series().size(); ++i) {
      const auto* series = qobject_cast<QXYSeries*>(chart->series().at(i));
      EXPECT_EQ(ToQString(drawing.Legend[static_cast<size_t>(i)].Name.Text), series->name());
      EXPECT_EQ(QColor::fromRgb(static_cast<QRgb>(drawing.Series[static_cast<size_t>(i)].Color)),
                series->color());
    }
    for (QAbstractAxis* axis : chart->axes()) {
      if (!axis->isVisible()) continue;
      const std::u16string& title = axis->alignment() == Qt::AlignBottom ? labels.Speed
                                    : axis->alignment() == Qt::AlignLeft ? labels.Left
                                                                         : labels.Right;
      EXPECT_EQ(ToQString(title), axis->titleText().simplified());
    }
    ++compared;
  }
  EXPECT_GT(compared, 5);
}

// The printed picture is white pixels carrying the chart as a drawing; the
// drawing paints the series inside the plot and the legend's squares in
// their colours, at any size it is given.
TEST(PrintedResultsChart, PaintsItsSeriesAndLegendAtTheSizeGiven) {
  TResultsChart data;
  data.Left = TChartAxis{aqSoundPower, 90, 110, 0};
  data.Right = TChartAxis{aqPower, 0, 3000, 0};
  data.Curves.push_back(TResultsCurve{crNoise, 0, true, false, {{3, 92}, {25, 108}}});
  data.Curves.push_back(TResultsCurve{crPower, 0, true, true, {{3, 100}, {25, 2900}}});
  const TPicture picture = ResultsChartPicture(data, QSize(900, 360));
  EXPECT_EQ(picture.Width(), 900);
  EXPECT_EQ(picture.Height(), 360);
  EXPECT_EQ(picture.Pixel(450, 180), 0xFFFFFFFFu);
  const auto* art = dynamic_cast<const TQtChartArt*>(picture.Art().get());
  ASSERT_NE(art, nullptr);
  const TQtChartTextMeasure measure(ResultsChartFont());
  const TResultsChartDrawing drawing =
      LayOutResultsChart(OnPaper(data), ResultsChartLabels(OnPaper(data)), 900, 360, measure);
  for (const double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    QImage image(QSize(900, 360) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    art->Paint(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    const auto scaled = [scale](const TChartRect& R) {
      return QRectF(R.Left * scale, R.Top * scale, R.Width * scale, R.Height * scale).toRect();
    };
    const QRect plot = scaled(drawing.Plot);
    const QRect legend = scaled(drawing.LegendArea);
    for (const QColor colour : {QColor(Qt::red), QColor(0, 0x80, 0)}) {
      EXPECT_GT(PixelsOf(image, plot, colour), 0) << colour.name().toStdString();
      EXPECT_GT(PixelsOf(image, legend, colour), 0) << colour.name().toStdString();
    }
    // Nothing of a series outside the plot but in the legend: the left
    // margin beside the labels stays without series colours.
    EXPECT_EQ(PixelsOf(image, QRect(0, 0, plot.left() - 1, image.height()), Qt::red), 0);
    // The labels and titles are there in the text colour, left of, right of
    // and below the plot.
    const QColor text(0x40, 0x40, 0x44);
    EXPECT_GT(PixelsOf(image, QRect(0, 0, plot.left() - 1, image.height()), text), 0);
    EXPECT_GT(PixelsOf(image, QRect(plot.right() + 1, 0, legend.left() - plot.right() - 2,
                                    image.height()),
                       text),
              0);
    EXPECT_GT(PixelsOf(image,
                       QRect(0, plot.bottom() + 2, image.width(), image.height() - plot.bottom() - 2),
                       text),
              0);
  }
}

// A point of a series of points is a filled disc of 7 px and its rim, in
// the series' colour, centred on its value.
TEST(PrintedResultsChart, MarksAPointWithAFilledDiscOnItsValue) {
  const TResultsChart data = OnePointSeries(false);  // 10 m/s, 75 dB on 0..150
  const TPicture picture = ResultsChartPicture(data, QSize(640, 300));
  const QImage image = PaintedPicture(picture);
  const TResultsChartDrawing drawing = PrintedResultsChartLayout(data, QSize(640, 300));
  const TChartRect& plot = drawing.Plot;
  const QPoint centre(qRound(plot.Left + 9 * plot.Width / 24), qRound(plot.Top + plot.Height / 2));
  const QColor yellow(0xE0, 0xC0, 0x00);
  for (const QPoint offset : {QPoint(0, 0), QPoint(3, 0), QPoint(0, -3), QPoint(-2, 2)})
    EXPECT_EQ(PixelsOf(image, QRect(centre + offset, QSize(1, 1)), yellow), 1) << offset.x();
  for (const QPoint offset : {QPoint(7, 0), QPoint(0, 7), QPoint(-6, -6)})
    EXPECT_EQ(PixelsOf(image, QRect(centre + offset, QSize(1, 1)), yellow), 0) << offset.x();
  // Only holding the axes open, it has no marker.
  EXPECT_EQ(PixelsOf(PaintedPicture(ResultsChartPicture(OnePointSeries(true), QSize(640, 300))),
                     QRect(centre - QPoint(4, 4), QSize(9, 9)), yellow),
            0);
}

}  // namespace
