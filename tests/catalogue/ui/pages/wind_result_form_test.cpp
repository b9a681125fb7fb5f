#include "catalogue/ui/pages/wind_result_form.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QValueAxis>

#include "catalogue/model/mode_color.h"
#include "catalogue/print/qt/chart_art.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "tests/support/screen_results_chart.h"
#include "catalogue/ui/pages/chart_enlarger.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "catalogue/ui/pages/chart_legend.h"
#include "controls/vesk_radio_group.h"
#include "tests/catalogue/ui/pages/product_page_fixture.h"

namespace {

class WindResultForm : public TProductPageTest {
 protected:
  // Three modes: mode 0 with rising Lw and power, mode 1 without any
  // hub-height value, mode 2 with constant power.
  void SetUp() override {
    TProductPageTest::SetUp();
    entry = AddProduct(kOctaveBandCount, 3);
    auto& modes = entry->ModeInformationList();
    for (int v = 1; v <= 25; ++v) {
      modes[0].LwHubHeight()[v] = v < 4 ? 0.0 : 90.0 + v * 0.5;
      modes[0].Power()[v] = 100 * v;
      modes[1].LwHubHeight()[v] = v % 2 == 0 ? 0.0 : -200.0;
      modes[1].Power()[v] = 50 * v;
      modes[2].LwHubHeight()[v] = 95.0 + v;
      modes[2].Power()[v] = 1000;
    }
  }

  std::unique_ptr<TWindResultForm> Open() {
    State.SetCurrent(entry);
    auto page = std::make_unique<TWindResultForm>(State);
    page->DisplayItem(entry);
    Show(*page);
    return page;
  }

  static QChart* ChartOf(QWidget& Page) { return Child<QChartView>(Page, "Graph")->chart(); }
  static QLineSeries* Series(QWidget& Page, int Index) {
    return qobject_cast<QLineSeries*>(ChartOf(Page)->series().at(Index));
  }
  static QValueAxis* Axis(QWidget& Page, Qt::Alignment Side) {
    const auto axes = ChartOf(Page)->axes(
        Side == Qt::AlignLeft || Side == Qt::AlignRight ? Qt::Vertical : Qt::Horizontal);
    for (QAbstractAxis* axis : axes)
      if (axis->alignment() == Side) return qobject_cast<QValueAxis*>(axis);
    return nullptr;
  }

  TTurbineProductInformation* entry = nullptr;
};

TEST_F(WindResultForm, ViewBoxOffersLwPowerAndOneItemPerMode) {
  auto page = Open();
  auto* box = Child<TveskRadioGroup>(*page, "ViewBox");
  EXPECT_EQ(box->Items(), (QStringList{"Lw", "功率", "模式  0", "模式  1", "模式  2"}));
  EXPECT_EQ(page->View(), 0);
  EXPECT_EQ(page->CurrentTxt(), "Lw");

  // Fewer modes on the next display: the mode items follow.
  entry->SetNrOfModes(1);
  page->SetView(3);
  page->DisplayItem(entry);
  EXPECT_EQ(box->Items(), (QStringList{"Lw", "功率", "模式  0"}));
  EXPECT_EQ(page->View(), 0);

  // A click on an item shows that view.
  const auto buttons = box->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 3);
  QTest::mouseClick(buttons[1], Qt::LeftButton, {}, QPoint(5, buttons[1]->height() / 2));
  EXPECT_EQ(page->View(), 1);
  EXPECT_EQ(page->CurrentTxt(), "功率");
}

TEST_F(WindResultForm, SoundPowerViewDrawsEachModeAboveZeroInItsColour) {
  auto page = Open();
  ASSERT_EQ(ChartOf(*page)->series().size(), 3);
  const int expectedPoints[] = {22, 0, 25};  // mode 1 has no value above 0
  for (int mode = 0; mode < 3; ++mode) {
    QLineSeries* series = Series(*page, mode);
    EXPECT_EQ(series->name(), QString("模式 %1").arg(mode));
    EXPECT_EQ(series->count(), expectedPoints[mode]) << mode;
    const TColor colour = ModeColor(mode);
    EXPECT_EQ(series->pen().color(),
              QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  }
  EXPECT_EQ(Series(*page, 0)->at(0), QPointF(4, 92.0));
  QValueAxis* left = Axis(*page, Qt::AlignLeft);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->titleText(), "Lw  [dB(A)]");
  ExpectNear(0.95 * 92.0, left->min());
  ExpectNear(1.05 * 120.0, left->max());
  QValueAxis* bottom = Axis(*page, Qt::AlignBottom);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->titleText(), "风速 [m/s]");
  ExpectNear(1, bottom->min());
  ExpectNear(25, bottom->max());

  auto* grid = Child<TveskGrid>(*page, "ListGrid");
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(0, 0), "V 水平轴 [m/s]");
  EXPECT_EQ(grid->Cells(0, 1), "模式  0 [dB(A)]");
  EXPECT_EQ(grid->Cells(3, 1), "--");  // 0 is no value
  EXPECT_EQ(grid->Cells(4, 1), "92.0");
  EXPECT_EQ(grid->Cells(25, 3), "120.0");
  EXPECT_GE(grid->ColWidths(0), 88);
  EXPECT_EQ(grid->ColWidths(1), 48);
}

TEST_F(WindResultForm, PowerViewDrawsEveryWindSpeed) {
  entry->ModeInformationList()[1].Power()[7] = 0;
  auto page = Open();
  page->SetView(1);
  ASSERT_EQ(ChartOf(*page)->series().size(), 3);
  for (int mode = 0; mode < 3; ++mode) EXPECT_EQ(Series(*page, mode)->count(), 25);
  QValueAxis* left = Axis(*page, Qt::AlignLeft);
  EXPECT_EQ(left->titleText(), "功率 kW");
  ExpectNear(0.0, left->min());  // the power of 0 counts
  ExpectNear(1.05 * 2500, left->max());
  auto* grid = Child<TveskGrid>(*page, "ListGrid");
  EXPECT_EQ(grid->Cells(0, 2), "模式  1 kW");
  EXPECT_EQ(grid->Cells(7, 2), "--");
  EXPECT_EQ(grid->Cells(25, 1), "2500");
}

TEST_F(WindResultForm, ModeViewShowsOnlySeriesWhoseValuesVary) {
  struct Case {
    int mode;
    QStringList series;
  };
  const Case cases[] = {
      {0, {"噪声", "功率"}},
      {1, {"功率"}},  // no hub-height value above 0
      {2, {"噪声"}},  // constant power
  };
  auto page = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    page->SetView(2 + c.mode);
    EXPECT_EQ(page->CurrentTxt(), QString("模式  %1").arg(c.mode));
    // On paper the caption counts modes from 1, as the report's tables do.
    EXPECT_EQ(page->PrintedTxt(), QString("模式  %1").arg(c.mode + 1));
    QStringList names;
    for (QAbstractSeries* series : ChartOf(*page)->series()) names << series->name();
    EXPECT_EQ(names, c.series);
    auto* grid = Child<TveskGrid>(*page, "ListGrid");
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 1), "Lw  [dB(A)]");
    EXPECT_EQ(grid->Cells(0, 2), "功率 kW");
  }
  page->SetView(2);
  QValueAxis* right = Axis(*page, Qt::AlignRight);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->titleText(), "功率 kW");
  ExpectNear(0.95 * 100, right->min());
  ExpectNear(1.05 * 2500, right->max());
  EXPECT_EQ(Series(*page, 0)->pen().color(), QColor(Qt::red));
}

TEST_F(WindResultForm, TableCannotBeEdited) {
  auto page = Open();
  auto* grid = Child<TveskGrid>(*page, "ListGrid");
  grid->setFocus();
  grid->SetCurrentCell(5, 1);
  const QString before = grid->Cells(5, 1);
  QTest::keyClick(grid, Qt::Key_F2);
  QTest::keyClicks(grid, "77");
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_FALSE(grid->CanEditCell(5, 1));
  EXPECT_EQ(grid->Cells(5, 1), before);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(WindResultForm, CurrentGraphIsThePrintedChartAsADrawingAtTheViewsSize) {
  auto page = Open();
  auto* view = Child<QChartView>(*page, "Graph");
  const TPicture graph = page->CurrentGraph();
  // Painted as vectors where the page is printed.
  EXPECT_NE(dynamic_cast<const TQtChartArt*>(graph.Art().get()), nullptr);
  const QImage picture = PaintedPicture(graph);
  EXPECT_EQ(picture.format(), QImage::Format_RGB888);
  EXPECT_EQ(picture.size(), view->size());
  // Something was painted: not all pixels are the background.
  const QRgb first = picture.pixel(0, 0);
  bool varies = false;
  for (int y = 0; y < picture.height() && !varies; y += 3)
    for (int x = 0; x < picture.width() && !varies; x += 3) varies = picture.pixel(x, y) != first;
  EXPECT_TRUE(varies);

  page->CleanForm();
  EXPECT_TRUE(ChartOf(*page)->series().isEmpty());
  EXPECT_TRUE(Axis(*page, Qt::AlignLeft)->titleText().isEmpty());
}

TEST_F(WindResultForm, GraphOfAPageOnATabNeverSelectedHasTheTabAreaSize) {
  State.SetCurrent(entry);
  QTabWidget tabs;
  tabs.addTab(new QWidget, "first");
  auto* page = new TWindResultForm(State);
  tabs.addTab(page, "results");
  page->DisplayItem(entry);
  tabs.resize(1000, 300);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  ASSERT_FALSE(page->isVisible());
  const QImage picture = PaintedPicture(page->CurrentGraph());
  auto* view = Child<QChartView>(*page, "Graph");
  EXPECT_EQ(picture.size(), view->size());
  EXPECT_GT(picture.width(), 600);
  EXPECT_GT(picture.height(), 100);
}

TEST_F(WindResultForm, SixModesInThePageAreaStillLeaveTheChartRoomToPlot) {
  auto* six = AddProduct(kOctaveBandCount, 6);
  for (int mode = 0; mode < 6; ++mode)
    for (int v = 1; v <= 25; ++v) six->ModeInformationList()[mode].Power()[v] = 100 * v + mode;
  State.SetCurrent(six);
  TWindResultForm page(State);
  page.DisplayItem(six);
  page.SetView(1);
  // The page area of the main window keeps about 310 px with its tab bar.
  page.resize(1000, 260);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ProcessEvents();
  QChart* chart = ChartOf(page);
  // Room for the plot between the table and the wind-speed labels.
  EXPECT_GE(chart->plotArea().height(), 80.0);
  ASSERT_EQ(chart->legend()->markers().size(), 6);
  // Nothing overlaps or is cut off: the table scrolls its rows instead.
  auto* table = Child<TveskGrid>(page, "ListGrid");
  auto* view = Child<QChartView>(page, "Graph");
  EXPECT_LE(table->geometry().bottom(), view->geometry().top());
  EXPECT_LE(view->geometry().bottom(), page.height());
  EXPECT_GE(table->height(), 3 * table->DefaultRowHeight());
  // With room enough the table shows every row.
  page.resize(1000, 500);
  ProcessEvents();
  EXPECT_EQ(table->height(), 8 * table->DefaultRowHeight() + 2 * table->frameWidth());
}

// Whether all of Widget shows inside Top: no widget between them cuts it.
bool WhollyShown(QWidget& Widget, QWidget& Top) {
  if (!Widget.isVisibleTo(&Top)) return false;
  QRect area = Widget.rect();
  for (QWidget* w = &Widget; w != &Top; w = w->parentWidget()) {
    if (w->parentWidget() == nullptr) return false;
    area.translate(w->pos());
    if (!w->parentWidget()->rect().contains(area)) return false;
  }
  return true;
}

// Six modes, and more than the general page offers: in the page area every
// series of every view has its entry beside the chart, with the chart's
// name and colour, shown or brought into view by scrolling the legend, and
// the plot is at least as large as it was with the chart's own legend in
// the same room.
TEST_F(WindResultForm, LegendBesideTheChartKeepsEveryModeInThePageArea) {
  for (const int modes : {6, 8}) {
    SCOPED_TRACE(modes);
    auto* product = AddProduct(kOctaveBandCount, modes);
    for (int mode = 0; mode < modes; ++mode)
      for (int v = 1; v <= 25; ++v) {
        product->ModeInformationList()[mode].LwHubHeight()[v] = 90.0 + v * 0.5 + mode;
        product->ModeInformationList()[mode].Power()[v] = 100 * v + mode;
      }
    State.SetCurrent(product);
    TWindResultForm page(State);
    page.DisplayItem(product);
    // The page area of the main window keeps about 310 px with its tab bar.
    page.resize(1000, 260);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* legend = Child<TChartLegend>(page, "ChartLegend");
    auto* view = Child<QChartView>(page, "Graph");
    QChart* chart = view->chart();
    for (const int shown : {kProductViewLw, kProductViewPower, kFirstProductModeView}) {
      SCOPED_TRACE(shown);
      page.SetView(shown);
      ProcessEvents();
      EXPECT_FALSE(chart->legend()->isVisible());
      const auto& entries = legend->Entries();
      ASSERT_EQ(static_cast<int>(entries.size()), chart->series().size());
      ASSERT_EQ(chart->series().size(), shown == kFirstProductModeView ? 2 : modes);
      for (int i = 0; i < chart->series().size(); ++i) {
        SCOPED_TRACE(i);
        const auto* series = qobject_cast<QXYSeries*>(chart->series().at(i));
        EXPECT_EQ(entries[static_cast<size_t>(i)].Name, series->name());
        EXPECT_EQ(entries[static_cast<size_t>(i)].Pen.color(), series->pen().color());
        QWidget* entry = legend->EntryWidget(i);
        ASSERT_NE(entry, nullptr);
        legend->ensureWidgetVisible(entry, 0, 0);
        EXPECT_TRUE(WhollyShown(*entry, page));
      }
      EXPECT_TRUE(WhollyShown(*legend, page));
      EXPECT_LE(view->geometry().right(), legend->geometry().left());
      // The same chart with its own legend in the room of chart and legend.
      TResultsChartLayout before;
      RenderResultsChart(ProductResultsChart(*product, shown),
                         QSize(legend->geometry().right() - view->x() + 1, view->height()),
                         &before);
      EXPECT_GE(chart->plotArea().width(), before.PlotArea.width());
      EXPECT_GE(chart->plotArea().height(), before.PlotArea.height());
      EXPECT_GE(chart->plotArea().height(), 80.0);
    }
  }
}

// The button and a double-click open the chart in its own window with every
// series of the page's chart; the window comes back at its last size.
TEST_F(WindResultForm, EnlargedChartHasEverySeriesAndKeepsItsSize) {
  auto page = Open();
  page->SetView(kProductViewLw);
  QChart* shown = ChartOf(*page);
  ASSERT_GT(shown->series().size(), 0);
  Child<QToolButton>(*page, "btnEnlargeChart")->click();
  auto windows = page->findChildren<TEnlargedChartWindow*>();
  ASSERT_EQ(windows.size(), 1);
  TEnlargedChartWindow* window = windows.front();
  EXPECT_TRUE(window->isWindow());
  QChart* enlarged = window->View()->chart();
  ASSERT_EQ(enlarged->series().size(), shown->series().size());
  for (int i = 0; i < shown->series().size(); ++i) {
    auto* a = qobject_cast<QXYSeries*>(shown->series().at(i));
    auto* b = qobject_cast<QXYSeries*>(enlarged->series().at(i));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), a->name());
    EXPECT_EQ(b->points(), a->points());
  }
  EXPECT_EQ(enlarged->legend()->markers().size(), shown->series().size());
  // It exports like the page's chart.
  EXPECT_EQ(window->View()->findChildren<TChartExportMenu*>().size(), 1);
  window->resize(640, 420);
  window->close();  // deletes itself
  ProcessEvents();
  EXPECT_TRUE(page->findChildren<TEnlargedChartWindow*>().isEmpty());

  auto* view = Child<QChartView>(*page, "Graph");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton);
  windows = page->findChildren<TEnlargedChartWindow*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.front()->size(), QSize(640, 420));
  windows.front()->close();
  ProcessEvents();
}

}  // namespace

namespace {

// Esc closes the enlarged chart, as it closes a dialog.
TEST_F(WindResultForm, EscClosesTheEnlargedChart) {
  auto page = Open();
  page->SetView(kProductViewLw);
  Child<QToolButton>(*page, "btnEnlargeChart")->click();
  auto windows = page->findChildren<TEnlargedChartWindow*>();
  ASSERT_EQ(windows.size(), 1);
  QPointer<TEnlargedChartWindow> window = windows.front();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->View(), Qt::Key_Escape);
  ProcessEvents();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(page->findChildren<TEnlargedChartWindow*>().isEmpty());
}

}  // namespace
