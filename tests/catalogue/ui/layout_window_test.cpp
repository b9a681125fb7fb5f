// The layout window on the demo catalogue and the demo layout: edits in
// its tables and their undo, the result table against the evaluation, and
// a save that reads back as it was.
#include "catalogue/ui/layout_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/cli/catalogue_json.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/entry_edits.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/print/immission_csv.h"
#include "catalogue/print/immission_map.h"
#include "catalogue/print/qt/noise_map_drawing.h"
#include "catalogue/ui/file_messages/system_reason_text.h"
#include "catalogue/ui/layout_path_view.h"
#include "catalogue/ui/layout_plan.h"
#include "catalogue/ui/layout_table_models.h"
#include "catalogue/ui/noise_map_bar.h"
#include "catalogue/ui/noise_map_job.h"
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
        EXPECT_EQ(item.data().toString(),
                  ToQString(immission_texts::LevelCellText(level, expected.OverLimit(r, v))))
            << r << " " << v;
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

// The window's CSV is the spreadsheet form of the results' one CSV writer,
// as predict --csv --excel writes it for the same layout and catalogue.
TEST_F(LayoutWindowTest, TheCsvIsTheSpreadsheetFormOfTheResults) {
  const TImmissionLayout layout = Copy();
  const std::vector<TTurbineSoundPower> sources = LayoutSoundPowers(layout, *FDocument.Catalogue());
  const TImmissionResult expected = EvaluateImmission(layout, sources, TContributions::cnDrop);
  std::ostringstream csv;
  WriteImmissionCsv(layout, sources, expected, TCsvForm::Spreadsheet, csv);
  const QByteArray text = FWindow->ResultCsv();
  EXPECT_EQ(text.toStdString(), csv.str());
  EXPECT_TRUE(text.startsWith("\xEF\xBB\xBFreceiver,kind,turbine,1 m/s"));
  // The demo has levels over a limit: the mark is there.
  EXPECT_TRUE(text.contains(" *,"));
}

TEST_F(LayoutWindowTest, AnEditRecomputesTheResult) {
  const QString before = Shown(FWindow->ResultView(), 0, 9);
  // The first receiver moves far away: its level at 10 m/s drops.
  EXPECT_TRUE(Type(FWindow->ReceiverView(), 0, 1, QStringLiteral("9000.0")));
  EXPECT_LT(Shown(FWindow->ResultView(), 0, 9).split(u' ').front().toDouble(),
            before.split(u' ').front().toDouble() - 10.0);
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

namespace {

// The conditions of a file with more digits than the fields' own decimals:
// one step of any field writes that field alone; saved and read back, every
// other value is the file's to the last bit, and each field shows its value
// exactly.
TEST_F(LayoutWindowTest, AConditionsFieldWritesOnlyItsOwnValue) {
  namespace texts = immission_texts;
  const TImmissionConditions exact{{12.345, 71.25, 99.8765}, {0.125, 0.3333, 0.875},
                                   1.25,    TWindSpeedReference::wsHubHeight,
                                   2.75,    false};
  TImmissionLayout layout = Copy();
  layout.SetConditions(exact);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("exact.wtl"));
  WriteLayoutFile(layout, path);
  struct TCase {
    std::u16string Label;
    double (*Get)(const TImmissionConditions&);
    double Step;
  };
  const TCase cases[] = {
      {texts::Temperature(), [](const TImmissionConditions& C) { return C.Air.Temperature; }, 1.0},
      {texts::Humidity(), [](const TImmissionConditions& C) { return C.Air.RelativeHumidity; }, 5.0},
      {texts::Pressure(), [](const TImmissionConditions& C) { return C.Air.Pressure; }, 0.1},
      {texts::GroundSource(), [](const TImmissionConditions& C) { return C.Ground.Source; }, -0.1},
      {texts::GroundMiddle(), [](const TImmissionConditions& C) { return C.Ground.Middle; }, 0.1},
      {texts::GroundReceiver(), [](const TImmissionConditions& C) { return C.Ground.Receiver; }, 0.1},
      {texts::C0(), [](const TImmissionConditions& C) { return C.C0; }, 0.5},
      {texts::Uncertainty(), [](const TImmissionConditions& C) { return C.UncertaintyMargin; }, 0.5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(ToQString(c.Label).toStdString());
    ASSERT_TRUE(FWindow->OpenFile(path, true));
    auto* field = Condition<QDoubleSpinBox>(c.Label);
    ASSERT_NE(field, nullptr);
    // Shown as it is: the value, and its exact text as the tooltip.
    EXPECT_EQ(field->value(), c.Get(exact));
    EXPECT_EQ(field->toolTip().toDouble(), c.Get(exact));
    QTest::keyClick(field, c.Step > 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(Doc().CommandCount(), 1);
    const QString saved = dir.filePath(QStringLiteral("saved.wtl"));
    ASSERT_TRUE(FWindow->SaveToFile(saved, true));
    const TImmissionConditions read = ReadLayoutFile(saved).Conditions();
    EXPECT_NEAR(c.Get(read), c.Get(exact) + c.Step, 1e-9);
    for (const TCase& other : cases) {
      if (other.Label == c.Label) continue;
      EXPECT_EQ(other.Get(read), other.Get(exact)) << ToQString(other.Label).toStdString();
    }
    EXPECT_EQ(read.SpeedReference, exact.SpeedReference);
    EXPECT_EQ(read.ReportLA90, exact.ReportLA90);
  }
}

// The entry cells name their entry; what the catalogue does to its entries
// shows in the cell and the results at once, and a choice in the cell's list
// is the entry chosen, whatever was removed or added before.
TEST_F(LayoutWindowTest, EntryCellsFollowTheCataloguesEntries) {
  const TTurbineDatabase& catalogue = *FDocument.Catalogue();
  QAbstractItemModel* turbines = FWindow->TurbineView()->model();
  const QModelIndex cell = turbines->index(1, 3);  // the second turbine's entry
  const TEntryReference used = FWindow->Layout().Turbine(1).Entry;
  TTurbineInfo* entry = nullptr;
  for (int i = 0; i < catalogue.Count(); ++i)
    if (TEntryReference{catalogue.GetItems(i)->Name(), catalogue.GetItems(i)->WTTYpe()} == used)
      entry = catalogue.GetItems(i);
  ASSERT_NE(entry, nullptr);
  auto missing = [&] { return cell.data().toString().endsWith(QStringLiteral(" ?")); };
  auto silent = [&] { return FWindow->Sources().at(1).Status == TSoundPowerStatus::spEntryNotFound; };
  ASSERT_FALSE(missing());

  // Removed: the cell says so, the turbine radiates nothing; undone: back.
  FDocument.RemoveEntry(*entry, QStringLiteral("删除"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(missing());
  EXPECT_TRUE(silent());
  FDocument.Undo();
  QCoreApplication::processEvents();
  EXPECT_FALSE(missing());
  EXPECT_FALSE(silent());

  // Renamed: the reference keeps the old name, which the catalogue no
  // longer has.
  ASSERT_TRUE(FDocument.Apply(*entry, SetField(*entry, TEntryField::Name, u"Renamed"), 0));
  EXPECT_TRUE(missing());
  EXPECT_TRUE(silent());
  FDocument.Undo();
  EXPECT_FALSE(missing());

  // An entry added in front of the others: the list offers it where the
  // catalogue has it, and choosing the third item picks the third entry.
  auto added = catalogue.GetItems(catalogue.Count() - 1)->CloneEntry();
  added->SetName(u"Newcomer");
  FDocument.AddEntry(std::move(added), QStringLiteral("增加"));
  FDocument.RemoveEntry(*catalogue.GetItems(0), QStringLiteral("删除"));
  QCoreApplication::processEvents();
  QWidget* editor = FWindow->TurbineView()->itemDelegateForColumn(cell.column())
                        ->createEditor(FWindow->TurbineView()->viewport(), {}, cell);
  auto* combo = qobject_cast<QComboBox*>(editor);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), catalogue.Count());
  EXPECT_EQ(combo->itemText(catalogue.Count() - 1), QStringLiteral("Newcomer (") +
                                                        ToQString(catalogue.GetItems(catalogue.Count() - 1)->WTTYpe()) +
                                                        QLatin1Char(')'));
  combo->setCurrentIndex(2);
  FWindow->TurbineView()->itemDelegateForColumn(cell.column())->setModelData(combo, turbines, cell);
  delete editor;
  const TTurbineInfo* third = catalogue.GetItems(2);
  EXPECT_EQ(FWindow->Layout().Turbine(1).Entry, (TEntryReference{third->Name(), third->WTTYpe()}));
  EXPECT_FALSE(missing());
}

// A name another row has, text that is no number, a value outside its range
// and a mode the entry does not have are refused: no command, the layout as
// it was.
TEST_F(LayoutWindowTest, CellsRefuseWhatTheLayoutCannotHold) {
  const TImmissionLayout before = Copy();
  struct TCase {
    QTableView* View;
    int Col;
    QString Text;
  };
  const QString otherTurbine = ToQString(before.Turbine(0).Name);
  const QString otherReceiver = ToQString(before.Receiver(0).Name);
  const TCase cases[] = {
      {FWindow->TurbineView(), 0, otherTurbine},          {FWindow->TurbineView(), 0, QString()},
      {FWindow->TurbineView(), 1, QStringLiteral("abc")}, {FWindow->TurbineView(), 2, QStringLiteral("2e8")},
      {FWindow->TurbineView(), 4, QStringLiteral("0")},   {FWindow->TurbineView(), 4, QStringLiteral("9")},
      {FWindow->TurbineView(), 5, QStringLiteral("0")}, {FWindow->TurbineView(), 5, QStringLiteral("301")},
      {FWindow->ReceiverView(), 0, otherReceiver},        {FWindow->ReceiverView(), 3, QStringLiteral("-1")},
      {FWindow->ReceiverView(), 4, QStringLiteral("inf")}, {FWindow->ReceiverView(), 1, QStringLiteral("nan")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.View->objectName().toStdString() + " " + std::to_string(c.Col) + " " +
                 c.Text.toStdString());
    EXPECT_FALSE(Type(c.View, 1, c.Col, c.Text));
    EXPECT_EQ(Doc().CommandCount(), 0);
    EXPECT_TRUE(FWindow->Layout().SameContent(before));
  }
}

// Added rows get names no other row has, also after a removal.
TEST_F(LayoutWindowTest, AddedRowsGetNamesNoOtherRowHas) {
  for (const char* add : {"actAddTurbine", "actAddReceiver"}) {
    SCOPED_TRACE(add);
    const bool turbines = std::string(add) == "actAddTurbine";
    QTableView* view = turbines ? FWindow->TurbineView() : FWindow->ReceiverView();
    auto* addAction = FWindow->findChild<QAction*>(QString::fromLatin1(add));
    auto* removeAction = FWindow->findChild<QAction*>(
        turbines ? QStringLiteral("actRemoveTurbine") : QStringLiteral("actRemoveReceiver"));
    addAction->trigger();
    addAction->trigger();
    view->setCurrentIndex(view->model()->index(0, 0));
    removeAction->trigger();
    addAction->trigger();
    std::set<std::u16string> names;
    const int count = turbines ? FWindow->Layout().TurbineCount() : FWindow->Layout().ReceiverCount();
    for (int r = 0; r < count; ++r)
      names.insert(turbines ? FWindow->Layout().Turbine(r).Name : FWindow->Layout().Receiver(r).Name);
    EXPECT_EQ(static_cast<int>(names.size()), count);
  }
}

}  // namespace

namespace {

// A turbine whose entry the catalogue no longer has leaves every level it
// should be part of incomplete: marked, with the turbine named in the
// tooltip and in the line under the table; back complete when the entry is.
TEST_F(LayoutWindowTest, LevelsThatLackATurbineAreMarkedIncomplete) {
  QAbstractItemModel* results = FWindow->ResultView()->model();
  auto incompleteCells = [&] {
    int count = 0;
    for (int r = 0; r < results->rowCount(); ++r)
      for (int c = 0; c < results->columnCount(); ++c)
        count += results->index(r, c).data(kIncompleteRole).toBool();
    return count;
  };
  ASSERT_EQ(incompleteCells(), 0);
  const TTurbineDatabase& catalogue = *FDocument.Catalogue();
  const TLayoutTurbine& turbine = FWindow->Layout().Turbine(1);
  TTurbineInfo* entry = nullptr;
  for (int i = 0; i < catalogue.Count(); ++i)
    if (TEntryReference{catalogue.GetItems(i)->Name(), catalogue.GetItems(i)->WTTYpe()} ==
        turbine.Entry)
      entry = catalogue.GetItems(i);
  ASSERT_NE(entry, nullptr);
  FDocument.RemoveEntry(*entry, QStringLiteral("删除"));
  QCoreApplication::processEvents();

  // Every level with a value lacks it (it would run at every speed some
  // other turbine runs at): marked, and named.
  const QModelIndex cell = results->index(0, 9);
  EXPECT_TRUE(cell.data(kIncompleteRole).toBool());
  EXPECT_TRUE(cell.data().toString().endsWith(ToQString(immission_texts::kIncompleteMark)));
  const QString tip = cell.data(Qt::ToolTipRole).toString();
  EXPECT_TRUE(tip.contains(ToQString(immission_texts::Incomplete()))) << tip.toStdString();
  EXPECT_TRUE(tip.contains(ToQString(turbine.Name))) << tip.toStdString();
  EXPECT_GT(incompleteCells(), results->rowCount() * 10);
  const QLabel* problems = FWindow->findChild<QLabel*>(QStringLiteral("Problems"));
  ASSERT_NE(problems, nullptr);
  EXPECT_TRUE(problems->text().contains(ToQString(turbine.Name)));
  EXPECT_TRUE(problems->text().contains(ToQString(immission_texts::Incomplete())));

  FDocument.Undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(incompleteCells(), 0);
}

}  // namespace

namespace {

// The map the window should show for the layout as it is now at Speed.
TNoiseGrid ExpectedNoiseGrid(const TLayoutWindow& Window, int Speed) {
  TNoiseGridRequest request;
  request.Frame = AutomaticNoiseMapFrame(Window.Layout());
  request.Speeds = {Speed};
  return EvaluateNoiseGrid(Window.Layout(), Window.Sources(), request);
}

void ExpectSameGrid(const TNoiseGrid& Shown, const TNoiseGrid& Expected) {
  ASSERT_EQ(Shown.Frame(), Expected.Frame());
  ASSERT_EQ(Shown.Speeds(), Expected.Speeds());
  const auto shown = Shown.Plane(0);
  const auto expected = Expected.Plane(0);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), expected.begin(), expected.end()));
}

void ChooseMapSpeed(TLayoutWindow& Window, int Speed) {
  QComboBox* box = Window.NoiseMapBar()->SpeedBox();
  const int index = box->findData(Speed);
  ASSERT_GE(index, 0);
  box->setCurrentIndex(index);
}

// The map of the chosen speed is the grid of the layout shown, and a change
// of the layout takes it off the plan at once and computes the new one; a
// change while a map computes restarts the computation, and the map of the
// older layout never reaches the plan.
TEST_F(LayoutWindowTest, TheNoiseMapFollowsTheSpeedAndEveryLayoutChange) {
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  TLayoutPlan* plan = FWindow->Plan();
  TNoiseMapJob* job = FWindow->NoiseMapBar()->Job();
  EXPECT_EQ(plan->NoiseMap(), nullptr);
  EXPECT_EQ(job->Starts(), 0);

  ChooseMapSpeed(*FWindow, 8);
  EXPECT_TRUE(job->Running());
  EXPECT_TRUE(FWindow->NoiseMapBar()->ProgressBar()->isVisibleTo(FWindow.get()));
  QTRY_VERIFY_WITH_TIMEOUT(plan->NoiseMap() != nullptr, 60000);
  EXPECT_EQ(plan->NoiseMap()->Speed, 8);
  ExpectSameGrid(plan->NoiseMap()->Grid, ExpectedNoiseGrid(*FWindow, 8));
  EXPECT_FALSE(plan->NoiseMap()->Lines.empty());
  EXPECT_FALSE(FWindow->NoiseMapBar()->ProgressBar()->isVisibleTo(FWindow.get()));
  // The report prints the map shown as its map page.
  {
    const std::optional<TImmissionMap> page = FWindow->ReportMap();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(&page->Grid, &plan->NoiseMap()->Grid);
    EXPECT_EQ(page->Lines.data(), plan->NoiseMap()->Lines.data());
    EXPECT_EQ(page->Lines.size(), plan->NoiseMap()->Lines.size());
  }
  // The export writes the drawing of the map shown with the layout.
  {
    QTemporaryDir dir;
    TNoiseMapBar* bar = FWindow->NoiseMapBar();
    EXPECT_TRUE(bar->ExportButton()->isEnabled());
    const QString png = dir.filePath(QStringLiteral("map.png"));
    ASSERT_EQ(bar->ExportMap(png), QString());
    const TImmissionLayout& layout = FWindow->Layout();
    const TNoiseMap& map = *plan->NoiseMap();
    const QSize size = NoiseMapPictureSize(map.Grid);
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_ARGB32),
              NoiseMapImage({&map.Grid, 0, map.Lines, &layout, {}}, size));
    const QString svg = dir.filePath(QStringLiteral("map.svg"));
    ASSERT_EQ(bar->ExportMap(svg), QString());
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    // A file that cannot be written: named once, the reason in the window's words.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/lost.png"));
    const QString refused = bar->ExportMap(missing);
    EXPECT_EQ(refused.count(QStringLiteral("lost.png")), 1) << refused.toStdString();
    EXPECT_TRUE(refused.contains(SystemReasonText(ENOENT))) << refused.toStdString();
  }
  // The frame reaches 1000 m beyond every turbine.
  const TGridFrame& frame = plan->NoiseMap()->Grid.Frame();
  for (const TLayoutTurbine& turbine : FWindow->Layout().Turbines()) {
    EXPECT_LE(frame.NodeX(0), turbine.X - 1000.0);
    EXPECT_GE(frame.NodeY(0), turbine.Y + 1000.0);
  }

  // A turbine moves: the old map leaves the plan before the event loop runs.
  TLayoutTurbine turbine = FWindow->Layout().Turbine(0);
  turbine.X += 300.0;
  Doc().SetTurbine(0, turbine, QStringLiteral("move"));
  EXPECT_EQ(plan->NoiseMap(), nullptr);
  EXPECT_FALSE(FWindow->ReportMap().has_value());  // no map of the old layout in the report
  QTRY_VERIFY_WITH_TIMEOUT(plan->NoiseMap() != nullptr, 60000);
  EXPECT_EQ(job->Starts(), 2);
  ExpectSameGrid(plan->NoiseMap()->Grid, ExpectedNoiseGrid(*FWindow, 8));

  // Another speed, and a move while it computes: one more start after the
  // move, and only the moved layout's map is shown.
  ChooseMapSpeed(*FWindow, 10);
  ASSERT_TRUE(job->Running());
  const int startsBefore = job->Starts();
  turbine.Y -= 400.0;
  Doc().SetTurbine(0, turbine, QStringLiteral("move"));
  EXPECT_FALSE(job->Running());  // cancelled at once
  EXPECT_EQ(plan->NoiseMap(), nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(plan->NoiseMap() != nullptr, 60000);
  EXPECT_EQ(job->Starts(), startsBefore + 1);
  EXPECT_EQ(plan->NoiseMap()->Speed, 10);
  ExpectSameGrid(plan->NoiseMap()->Grid, ExpectedNoiseGrid(*FWindow, 10));

  // No map: none shown, none computed after a change.
  ChooseMapSpeed(*FWindow, 0);
  EXPECT_EQ(plan->NoiseMap(), nullptr);
  const int starts = job->Starts();
  Doc().Undo();
  QCoreApplication::processEvents();
  EXPECT_EQ(job->Starts(), starts);
  EXPECT_FALSE(job->HasThread());
}

// Cancel stops the computation: its thread is gone, the plan has no map,
// and none arrives later.
TEST_F(LayoutWindowTest, ACancelledNoiseMapLeavesNoMapAndNoThread) {
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  TNoiseMapBar* bar = FWindow->NoiseMapBar();
  ChooseMapSpeed(*FWindow, 7);
  ASSERT_TRUE(bar->Job()->Running());
  ASSERT_TRUE(bar->CancelButton()->isVisibleTo(FWindow.get()));
  QTest::mouseClick(bar->CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(bar->Job()->HasThread());
  EXPECT_FALSE(bar->ProgressBar()->isVisibleTo(FWindow.get()));
  EXPECT_EQ(bar->Speed(), 0);
  // Whatever the thread had posted before it ended is dropped.
  for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  EXPECT_EQ(FWindow->Plan()->NoiseMap(), nullptr);
  EXPECT_FALSE(bar->Job()->HasThread());
}

}  // namespace
