// The "运行模式优化" page on a farm where stepping down the loudest turbine
// first loses power: the plan shown, stored as one undoable edit, the fixed
// turbines, and a plan gone stale with the layout.
#include "catalogue/ui/mode_plan_page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"
#include "tests/support/greedy_trap_farm.h"

namespace {

// Both documents are real and the page works on them directly, so a test can edit the layout
// behind the page's back and check how the page reacts.
class ModePlanPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto Catalogue = std::make_unique<TTurbineDatabase>();
    AddGreedyTrapEntries(*Catalogue);
    // The layout is built from the catalogue while this function still owns it; the move into
    // FCatalogue below leaves the local pointer null.
    TImmissionLayout Layout = GreedyTrapLayout(*Catalogue);
    Layout.SetCatalogueFile("farm.wt");
    FCatalogue.SetCatalogue(std::move(Catalogue), QStringLiteral("farm.wt"));
    FLayout.Restore(Layout, QString());
    FPage = std::make_unique<TModePlanPage>(FLayout, FCatalogue);
  }

  // Starts the solve and waits until the plan is shown.
  void OptimiseAndWait() {
    // The spy has to exist before the solve starts, and wait() counts only a signal that arrives
    // while it runs the event loop. A timeout ends this helper but not the test that called it.
    QSignalSpy Shown(FPage.get(), &TModePlanPage::PlanShown);
    FPage->Optimise();
    ASSERT_TRUE(Shown.wait(60000));
  }

  // Columns start at speed 1, so speed 10 is column 9. Rows 0 and 1 are the turbines and row 2 is
  // the status; a cell without an item reads as an empty string.
  QString Cell(int Row, int Speed) const {
    const QTableWidgetItem* Item = FPage->PlanTable()->item(Row, Speed - 1);
    return Item ? Item->text() : QString();
  }

  TCatalogueDocument FCatalogue;
  TLayoutDocument FLayout;
  // Declared last so that it is destroyed first, while the two documents it was given still exist.
  std::unique_ptr<TModePlanPage> FPage;
};

TEST_F(ModePlanPageTest, ShowsTheBestPlanColouredByModeAndAppliesItAsOneUndoableEdit) {
  EXPECT_FALSE(FPage->ApplyButton()->isEnabled());
  OptimiseAndWait();
  ASSERT_TRUE(FPage->ApplyButton()->isEnabled());
  // The best plan: T1 keeps mode 1, T2 steps down (greedy would step T1 down).
  for (int V = 3; V <= 20; ++V) {
    EXPECT_EQ(Cell(0, V), ToQString(mode_plan_texts::ModeText(1))) << V;
    EXPECT_EQ(Cell(1, V), ToQString(mode_plan_texts::ModeText(2))) << V;
  }
  EXPECT_EQ(Cell(0, 2), ToQString(mode_plan_texts::ModeText(kPlanUnplanned)));
  // Column 9 is speed 10, where T1 runs in mode 1 and T2 in mode 2, so their colours must differ.
  EXPECT_NE(FPage->PlanTable()->item(0, 9)->background(),
            FPage->PlanTable()->item(1, 9)->background());
  TSpeedPlan Optimal;
  Optimal.Status = TSpeedPlanStatus::psOptimal;
  EXPECT_EQ(Cell(2, 10), ToQString(mode_plan_texts::StatusText(Optimal)));
  for (int V = 3; V <= 20; ++V)
    EXPECT_GE(FPage->MarginTable()->item(0, V - 1)->text().toDouble(), 0.0) << V;

  // Counted before Apply, because both turbines' plans must arrive as a single command: one Undo
  // below removes both.
  const int Commands = FLayout.CommandCount();
  ASSERT_TRUE(FPage->Apply());
  EXPECT_EQ(FLayout.CommandCount(), Commands + 1);
  ASSERT_TRUE(FLayout.Layout().Turbine(1).ModePlan);
  EXPECT_EQ(FLayout.Layout().Turbine(1).ModePlan->ModeAt(10), 2);
  // With the stored plan the evaluation keeps the limit at every speed.
  const TImmissionResult Planned = EvaluateImmission(
      FLayout.Layout(), PlannedSoundPowers(FLayout.Layout(), *FCatalogue.Catalogue()));
  // Runs over 1 to 25, wider than the planned 3 to 20, so the speeds left unplanned must keep the
  // limit too.
  for (int V = 1; V <= 25; ++V) EXPECT_FALSE(Planned.OverLimit(0, V)) << V;
  FLayout.Undo();
  EXPECT_FALSE(FLayout.Layout().Turbine(0).ModePlan);
  EXPECT_FALSE(FLayout.Layout().Turbine(1).ModePlan);
}

TEST_F(ModePlanPageTest, TheYearFromATableOfHoursInPlaceOfTheWeibullDistribution) {
  QTemporaryDir Dir;
  const QString Table = Dir.filePath(QStringLiteral("hours.csv"));
  QFile File(Table);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("speed,hours\n10,1000\n");
  File.close();
  OptimiseAndWait();
  // Set after the solve: the summary takes up the new hours without another Optimise. 6000 kW over
  // 1000 h is 6,000,000 kWh, shown as 6000.0 in MWh.
  ASSERT_TRUE(FPage->SetHoursFile(Table));
  // 6000 kW unconstrained, 5950 kW with the plan, for 1000 h.
  EXPECT_TRUE(FPage->Summary()->text().contains(QStringLiteral("6000.0")));
  EXPECT_TRUE(FPage->Summary()->text().contains(QStringLiteral("5950.0")));
  const QString Bad = Dir.filePath(QStringLiteral("bad.csv"));
  QFile BadFile(Bad);
  ASSERT_TRUE(BadFile.open(QIODevice::WriteOnly));
  // Speed 10 appears twice, so the second line is the one refused; the first passes even without a
  // header.
  BadFile.write("10,1\n10,2\n");
  BadFile.close();
  EXPECT_FALSE(FPage->SetHoursFile(Bad));
  // The file and its second line are named.
  EXPECT_TRUE(FPage->Summary()->text().contains(QStringLiteral("bad.csv")));
  EXPECT_TRUE(FPage->Summary()->text().contains(QStringLiteral(" 2 ")));
}

TEST_F(ModePlanPageTest, AFixedTurbineIsAnUndoableEditAndKeepsItsMode) {
  QListWidgetItem* T1 = FPage->FixedList()->item(0);
  ASSERT_NE(T1, nullptr);
  T1->setCheckState(Qt::Checked);
  EXPECT_TRUE(FLayout.Layout().Turbine(0).Fixed);
  OptimiseAndWait();
  EXPECT_EQ(Cell(0, 10), ToQString(mode_plan_texts::Fixed()));
  EXPECT_EQ(Cell(1, 10), ToQString(mode_plan_texts::ModeText(2)));
  // Solving adds no command of its own, so this single Undo reaches the check mark set before it.
  FLayout.Undo();
  EXPECT_FALSE(FLayout.Layout().Turbine(0).Fixed);
  EXPECT_EQ(FPage->FixedList()->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(ModePlanPageTest, WhileItSolvesTheButtonsSayItAndAChangeDiscardsTheResult) {
  QSignalSpy Shown(FPage.get(), &TModePlanPage::PlanShown);
  FPage->Optimise();
  ASSERT_TRUE(FPage->Busy());
  EXPECT_FALSE(FPage->findChild<QPushButton*>(QStringLiteral("Optimise"))->isEnabled());
  EXPECT_TRUE(FPage->findChild<QPushButton*>(QStringLiteral("CancelOptimise"))->isEnabled());
  // Moved while the solver works: the plan would be for another layout.
  TLayoutTurbine Moved = FLayout.Layout().Turbine(1);
  Moved.Y = -300;
  // The event loop has not run since Optimise, so this edit comes before any result can be shown.
  FLayout.SetTurbine(1, Moved, QStringLiteral("move"));
  // Waiting for the solver to finish gives a late result its chance to appear; only then does a
  // count of zero prove it was dropped.
  QTRY_VERIFY_WITH_TIMEOUT(!FPage->Busy(), 60000);
  EXPECT_EQ(Shown.count(), 0);
  EXPECT_FALSE(FPage->Apply());
  EXPECT_TRUE(FPage->findChild<QPushButton*>(QStringLiteral("Optimise"))->isEnabled());
}

TEST_F(ModePlanPageTest, AChangeOfTheLayoutMakesTheShownPlanStale) {
  OptimiseAndWait();
  TLayoutTurbine Moved = FLayout.Layout().Turbine(1);
  Moved.Y = -300;
  FLayout.SetTurbine(1, Moved, QStringLiteral("move"));
  EXPECT_FALSE(FPage->ApplyButton()->isEnabled());
  // Called directly as well, since a disabled button stops only clicks: Apply itself must refuse
  // and leave the turbine without a plan.
  EXPECT_FALSE(FPage->Apply());
  EXPECT_FALSE(FLayout.Layout().Turbine(1).ModePlan);
}

}  // namespace
