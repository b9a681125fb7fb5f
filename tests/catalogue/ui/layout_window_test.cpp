// The layout window on the demo catalogue and the demo layout: edits in
// its tables and their undo, the result table against the evaluation, and
// a save that reads back as it was.
#include "catalogue/ui/layout_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/catalogue_json.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/layout_path_view.h"
#include "catalogue/ui/layout_plan.h"
#include "common/qt_text/qt_text.h"

namespace {

class LayoutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile json(QStringLiteral(VELMORA_DEMO_JSON));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    std::vector<std::string> warnings;
    FDocument.SetCatalogue(CatalogueFromJson(json.readAll(), warnings),
                           QStringLiteral("Velmora.wt"));
    FWindow = std::make_unique<TLayoutWindow>(FDocument, nullptr);
    FWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(FWindow->OpenFile(QStringLiteral(VELMORA_DEMO_LAYOUT), true));
    ASSERT_GT(FWindow->Layout().TurbineCount(), 1);
    ASSERT_GT(FWindow->Layout().ReceiverCount(), 1);
  }

  // The layout as it is now, without the window's observer.
  TImmissionLayout Copy() const {
    TImmissionLayout copy;
    copy.Assign(FWindow->Layout());
    return copy;
  }

  // Types Text into the cell (Row, Col) of a table view, as the editor
  // hands it to the model.
  static bool Type(QTableView* View, int Row, int Col, const QString& Text) {
    return View->model()->setData(View->model()->index(Row, Col), Text, Qt::EditRole);
  }
  static QString Shown(QTableView* View, int Row, int Col) {
    return View->model()->index(Row, Col).data().toString();
  }
  TLayoutDocument& Doc() const { return FWindow->Document(); }

  // The field of the conditions the window names Name.
  template <class T>
  T* Condition(const std::u16string& Name) const {
    for (T* widget : FWindow->findChildren<T*>())
      if (widget->accessibleName() == ToQString(Name)) return widget;
    ADD_FAILURE() << ToQString(Name).toStdString();
    return nullptr;
  }

  TCatalogueDocument FDocument;
  std::unique_ptr<TLayoutWindow> FWindow;
};

TEST_F(LayoutWindowTest, TurbineEditsAreUndoneExactly) {
  const TImmissionLayout before = Copy();
  struct TCase {
    int Col;
    QString Text;
  };
  // Name, x, y, mode, hub height of the second turbine.
  const TCase cases[] = {{0, QStringLiteral("WEA X")},
                         {1, QStringLiteral("-333.5")},
                         {2, QStringLiteral("777.0")},
                         {4, QStringLiteral("1")},
                         {5, QStringLiteral("99.0")}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Col);
    EXPECT_TRUE(Type(FWindow->TurbineView(), 1, c.Col, c.Text));
    EXPECT_FALSE(FWindow->Layout().SameContent(before));
    EXPECT_EQ(Shown(FWindow->TurbineView(), 1, c.Col), c.Text);
    Doc().Undo();
    EXPECT_TRUE(FWindow->Layout().SameContent(before));
    EXPECT_NE(Shown(FWindow->TurbineView(), 1, c.Col), c.Text);
  }
  EXPECT_DOUBLE_EQ(FWindow->Layout().Turbine(1).X, before.Turbine(1).X);
}

TEST_F(LayoutWindowTest, AddedAndRemovedRowsAreUndone) {
  const TImmissionLayout before = Copy();
  FWindow->findChild<QAction*>(QStringLiteral("actAddReceiver"))->trigger();
  EXPECT_EQ(FWindow->Layout().ReceiverCount(), before.ReceiverCount() + 1);
  EXPECT_EQ(FWindow->ResultView()->model()->rowCount(), before.ReceiverCount() + 1);
  FWindow->TurbineView()->setCurrentIndex(FWindow->TurbineView()->model()->index(0, 0));
  FWindow->findChild<QAction*>(QStringLiteral("actRemoveTurbine"))->trigger();
  EXPECT_EQ(FWindow->Layout().TurbineCount(), before.TurbineCount() - 1);
  EXPECT_EQ(FWindow->Layout().Turbine(0), before.Turbine(1));
  Doc().Undo();
  Doc().Undo();
  EXPECT_TRUE(FWindow->Layout().SameContent(before));
  EXPECT_EQ(FWindow->TurbineView()->model()->rowCount(), before.TurbineCount());
}

// The cells of the result table show the evaluation of the layout on the
// catalogue, to 0.1 dB, and are marked where the level is over the limit.
TEST_F(LayoutWindowTest, ResultCellsAreTheEvaluation) {
  const TImmissionLayout layout = Copy();
  const std::vector<TTurbineSoundPower> sources = LayoutSoundPowers(layout, *FDocument.Catalogue());
  const TImmissionResult expected = EvaluateImmission(layout, sources);
  QAbstractItemModel* table = FWindow->ResultView()->model();
  ASSERT_EQ(table->rowCount(), layout.ReceiverCount());
  ASSERT_EQ(table->columnCount(), kWindSpeedCount);
  int levels = 0;
  int over = 0;
  for (int r = 0; r < layout.ReceiverCount(); ++r)
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      const QModelIndex item = table->index(r, v - kMinWindSpeed);
      const double level = expected.Level(r, v);
      if (level > kNoValue) {
        ++levels;
        EXPECT_EQ(item.data().toString(), QString::number(level, 'f', 1)) << r << " " << v;
      } else {
        EXPECT_EQ(item.data().toString(), QStringLiteral("--"));
      }
      const bool marked = item.data(Qt::BackgroundRole).isValid();
      EXPECT_EQ(marked, expected.OverLimit(r, v)) << r << " " << v;
      over += marked;
    }
  // The demo layout has levels, and some of them over a limit.
  EXPECT_GT(levels, 0);
  EXPECT_GT(over, 0);
}

TEST_F(LayoutWindowTest, AnEditRecomputesTheResult) {
  const QString before = Shown(FWindow->ResultView(), 0, 9);
  // The first receiver moves far away: its level at 10 m/s drops.
  EXPECT_TRUE(Type(FWindow->ReceiverView(), 0, 1, QStringLiteral("9000.0")));
  EXPECT_LT(Shown(FWindow->ResultView(), 0, 9).toDouble(), before.toDouble() - 10.0);
  Doc().Undo();
  EXPECT_EQ(Shown(FWindow->ResultView(), 0, 9), before);
}

// Conditions that differ from the window's in every field come in with the
// file as they are: writing them into the fields is no edit.
TEST_F(LayoutWindowTest, OpeningALayoutShowsItsConditionsWithoutAnEdit) {
  // Air (°C, %, kPa), ground factors, C0 (dB), the speed at 10 m, the
  // margin (dB), LA90.
  const TImmissionConditions conditions{
      {23.0, 45.0, 98.5}, {0.2, 0.9, 0.7}, 1.5, TWindSpeedReference::ws10m, 2.5, true};
  TImmissionLayout layout = Copy();
  layout.SetConditions(conditions);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("conditions.wtl"));
  WriteLayoutFile(layout, path);

  ASSERT_TRUE(FWindow->OpenFile(path, true));
  EXPECT_TRUE(FWindow->Layout().Conditions() == conditions);
  EXPECT_EQ(Doc().CommandCount(), 0);
  namespace texts = immission_texts;
  EXPECT_DOUBLE_EQ(Condition<QDoubleSpinBox>(texts::Temperature())->value(), 23.0);
  EXPECT_DOUBLE_EQ(Condition<QDoubleSpinBox>(texts::GroundReceiver())->value(), 0.7);
  EXPECT_DOUBLE_EQ(Condition<QDoubleSpinBox>(texts::Uncertainty())->value(), 2.5);
  EXPECT_EQ(Condition<QComboBox>(texts::SpeedReference())->currentIndex(), 1);
  EXPECT_TRUE(Condition<QCheckBox>(texts::LevelKind())->isChecked());
}

// A step of a spin box, a choice in the list and a click on the box are one
// command each; undo and redo write the field back without another one.
TEST_F(LayoutWindowTest, EachConditionTheUserChangesIsOneUndoableCommand) {
  namespace texts = immission_texts;
  auto* temperature = Condition<QDoubleSpinBox>(texts::Temperature());
  auto* reference = Condition<QComboBox>(texts::SpeedReference());
  auto* la90 = Condition<QCheckBox>(texts::LevelKind());
  ASSERT_TRUE(temperature && reference && la90);
  const TImmissionConditions before = FWindow->Layout().Conditions();
  struct TCase {
    QWidget* Field;
    Qt::Key Key;
    std::function<bool(const TImmissionConditions&)> Changed;
  };
  const TCase cases[] = {
      {temperature, Qt::Key_Up,
       [&](const TImmissionConditions& C) {
         return C.Air.Temperature == before.Air.Temperature + 1.0;
       }},
      {reference, Qt::Key_Down,
       [](const TImmissionConditions& C) {
         return C.SpeedReference == TWindSpeedReference::ws10m;
       }},
      {la90, Qt::Key_Space, [](const TImmissionConditions& C) { return C.ReportLA90; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field->accessibleName().toStdString());
    QTest::keyClick(c.Field, c.Key);
    ASSERT_EQ(Doc().CommandCount(), 1);
    const TImmissionConditions changed = FWindow->Layout().Conditions();
    EXPECT_TRUE(c.Changed(changed));
    Doc().Undo();
    EXPECT_TRUE(FWindow->Layout().Conditions() == before);
    EXPECT_DOUBLE_EQ(temperature->value(), before.Air.Temperature);
    EXPECT_EQ(reference->currentIndex(), 0);
    EXPECT_FALSE(la90->isChecked());
    Doc().Redo();
    EXPECT_EQ(Doc().CommandCount(), 1);
    EXPECT_TRUE(FWindow->Layout().Conditions() == changed);
    Doc().Undo();
    // The next case starts without a history.
    Doc().Restore(FWindow->Layout(), Doc().FileName());
  }
}

TEST_F(LayoutWindowTest, SavedLayoutReadsBackTheSame) {
  EXPECT_TRUE(Type(FWindow->TurbineView(), 0, 1, QStringLiteral("12.5")));
  EXPECT_TRUE(Type(FWindow->ReceiverView(), 1, 4, QString()));  // no limit
  EXPECT_TRUE(Doc().IsModified());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("saved.wtl"));
  ASSERT_TRUE(FWindow->SaveToFile(path, true));
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(FWindow->FileName(), path);
  EXPECT_TRUE(ReadLayoutFile(path).SameContent(FWindow->Layout()));

  TLayoutWindow reopened(FDocument, nullptr);
  reopened.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(reopened.OpenFile(path, true));
  EXPECT_TRUE(reopened.Layout().SameContent(FWindow->Layout()));
  EXPECT_FALSE(reopened.Layout().Receiver(1).Limit.has_value());
  EXPECT_DOUBLE_EQ(reopened.Layout().Turbine(0).X, 12.5);
}

}  // namespace

namespace {

// A press on a turbine's marker, a move and the release: one undoable move.
TEST_F(LayoutWindowTest, DragOnThePlanMovesTheTurbineUndoably) {
  FWindow->resize(1300, 900);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  const TImmissionLayout before = Copy();
  TLayoutPlan* plan = FWindow->Plan();
  const int row = 1;
  const QPoint from = plan->TurbinePoint(row);
  const QPoint to = from + QPoint(40, 30);  // east and south
  QWidget* viewport = plan->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    QMouseEvent move(QEvent::MouseMove, from + (to - from) * step / 4,
                     viewport->mapToGlobal(from + (to - from) * step / 4), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  }
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);

  const TLayoutTurbine& moved = FWindow->Layout().Turbine(row);
  const QPointF expected = plan->mapToScene(to) - plan->mapToScene(from);
  EXPECT_NEAR(moved.X - before.Turbine(row).X, expected.x(), 0.1);
  EXPECT_NEAR(moved.Y - before.Turbine(row).Y, -expected.y(), 0.1);
  EXPECT_GT(moved.X, before.Turbine(row).X);
  EXPECT_LT(moved.Y, before.Turbine(row).Y);
  EXPECT_EQ(Doc().CommandCount(), 1);
  // The plan shows the turbine where the layout has it, with its rings.
  EXPECT_EQ(plan->TurbinePoint(row), plan->mapFromScene(moved.X, -moved.Y));
  EXPECT_EQ(plan->SelectedTurbine(), row);

  Doc().Undo();
  EXPECT_TRUE(FWindow->Layout().SameContent(before));
  EXPECT_EQ(plan->TurbinePoint(row), from);
}

}  // namespace

namespace {

// The breakdown of a path ends in the level the turbine brings to the
// receiver in the result, and the chart draws.
TEST_F(LayoutWindowTest, PathBreakdownEndsInTheTurbinesContribution) {
  const TImmissionResult& result = FWindow->Result();
  QTableWidget* table = FWindow->PathView()->Table();
  for (int t = 0; t < FWindow->Layout().TurbineCount(); ++t)
    for (int v : {5, 12}) {
      FWindow->PathView()->ChoosePath(t, 1, v);
      const QTableWidgetItem* total = table->item(kPropagationBandCount, table->columnCount() - 1);
      ASSERT_NE(total, nullptr);
      const double contribution = result.Contribution(1, t, v);
      EXPECT_EQ(total->text(), contribution > kNoValue ? QString::number(contribution, 'f', 1)
                                                       : QStringLiteral("--"))
          << t << " " << v;
    }
  const QImage chart = FWindow->ChartImage(QSize(400, 300));
  ASSERT_EQ(chart.size(), QSize(400, 300));
  // Not blank: the lines of the receivers are coloured.
  bool coloured = false;
  for (int y = 0; y < chart.height() && !coloured; ++y)
    for (int x = 0; x < chart.width() && !coloured; ++x) {
      const QColor c = chart.pixelColor(x, y);
      coloured = c.saturation() > 100;
    }
  EXPECT_TRUE(coloured);
}

}  // namespace
