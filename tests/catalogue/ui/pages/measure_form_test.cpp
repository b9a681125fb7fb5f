// The point pages "测量数据" and "背景数据": grid layout, editing, adding and
// removing points, and the two choice lists.

#include "catalogue/ui/pages/measure_form.h"

#include <QPushButton>

#include "catalogue/ui/pages/background_level_form.h"
#include "measure_test_catalogue.h"

namespace {

// A wrong name is reported before the pointer is used. ASSERT_NE cannot stand here, because it
// needs a function that returns nothing.
TveskGrid& GridOf(QWidget& Page, const char* Name) {
  auto* Grid = Page.findChild<TveskGrid*>(QString::fromLatin1(Name));
  EXPECT_NE(Grid, nullptr) << Name;
  return *Grid;
}

QPushButton& ButtonOf(QWidget& Page, const char* Name) {
  return *Page.findChild<QPushButton*>(QString::fromLatin1(Name));
}

TveskComboBox& BoxOf(QWidget& Page, const char* Name) {
  return *Page.findChild<TveskComboBox*>(QString::fromLatin1(Name));
}

using MeasureFormTest = MeasurePagesTest;

TEST_F(MeasureFormTest, ThirdOctaveEntryHasThirtyColumnsWithHzHeadersOnBothPointPages) {
  // The entry is created before the pages, and DisplayItem is not called: building a page is
  // enough to lay out the columns and headers.
  NewEntry(kThirdOctaveBandCount, false);
  TMeasureForm Measure(State);
  TBackgroundLevelForm Background(State);
  for (TveskGrid* Grid : {&GridOf(Measure, "ListGrid"), &GridOf(Background, "BackgroundGrid")}) {
    // Point number, wind speed, 27 third-octave bands and the total make 30 columns.
    ASSERT_EQ(Grid->ColCount(), 30);
    EXPECT_EQ(Grid->Cells(0, 0), QString());
    EXPECT_EQ(Grid->Cells(1, 0), QStringLiteral("V10米 [m/s]"));
    EXPECT_EQ(Grid->Cells(2, 0), QStringLiteral("25Hz"));
    EXPECT_EQ(Grid->Cells(3, 0), QStringLiteral("31.5Hz"));
    // Bands begin at column 2, so column 21 is band index 19: counted from 25 Hz, that is 2000 Hz.
    EXPECT_EQ(Grid->Cells(21, 0), QStringLiteral("2000Hz"));
    EXPECT_EQ(Grid->Cells(28, 0), QStringLiteral("10000Hz"));
    EXPECT_EQ(Grid->Cells(29, 0), QStringLiteral("[dB(A)]"));
  }
}

TEST_F(MeasureFormTest, OctaveGridShowsEachPointWithOneDecimalAndUnsetLevelsAsDashes) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  // Unset before the page is filled. Band index 8 appears in column 8 + 2 = 10, where the dashes
  // are expected below.
  Entry.MeasurementList()[1].LwSpectrum()[8] = kNoValue;
  TMeasureForm Page(State);
  Page.DisplayItem(&Entry);
  TveskGrid& Grid = GridOf(Page, "ListGrid");
  // Point number, wind speed, nine octaves and the total.
  ASSERT_EQ(Grid.ColCount(), 12);
  EXPECT_EQ(Grid.Cells(10, 0), QStringLiteral("8000Hz"));
  ASSERT_EQ(Grid.RowCount(), 1 + Entry.MeasurementList().Count());
  // Row 0 is the header, so row 2 shows the point at index 1 and numbers it 2.
  EXPECT_EQ(Grid.Cells(0, 2), QStringLiteral("2"));
  EXPECT_EQ(Grid.Cells(1, 2), QStringLiteral("5.0"));
  EXPECT_EQ(Grid.Cells(2, 1), QString::number(Entry.MeasurementList()[0].LwSpectrum()[0], 'f', 1));
  EXPECT_EQ(Grid.Cells(10, 2), QStringLiteral("--"));
  EXPECT_EQ(Grid.Cells(11, 1), QString::number(Entry.MeasurementList()[0].Lw(), 'f', 1));
  EXPECT_EQ(Grid.CellAlignment(5, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The total is computed, the point number fixed.
  EXPECT_FALSE(Grid.CanEditCell(11, 1));
  EXPECT_FALSE(Grid.CanEditCell(0, 1));
  EXPECT_TRUE(Grid.CanEditCell(1, 1));
  EXPECT_TRUE(Grid.CanEditCell(10, 1));

  // Twelve columns share the visible width.
  Page.resize(1000, 300);
  Page.show();
  // Resizing and showing only take full effect once the pending events are handled; before that
  // the column widths could still be the old ones.
  QCoreApplication::processEvents();
  for (const int Col : {0, 5, 11}) {
    // Half a pixel of tolerance, because the visible width need not be divisible by twelve.
    EXPECT_NEAR(Grid.ColWidths(Col), Grid.viewport()->width() / 12.0, 0.5);
  }
}

TEST_F(MeasureFormTest, WindSpeedRangeDiffersBetweenMeasuredAndBackgroundPoints) {
  // 45 m/s lies inside the measured range (0..50) but outside the
  // background range (0..40), so the background grid shows it as "--".
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  Entry.MeasurementList()[0].SetV10(45);
  Entry.BackgroundList()[0].SetV10(45);
  TMeasureForm Measure(State);
  TBackgroundLevelForm Background(State);
  Measure.DisplayItem(&Entry);
  Background.DisplayItem(&Entry);
  EXPECT_EQ(GridOf(Measure, "ListGrid").Cells(1, 1), QStringLiteral("45.0"));
  EXPECT_EQ(GridOf(Background, "BackgroundGrid").Cells(1, 1), QStringLiteral("--"));
}

TEST_F(MeasureFormTest, TypingBandLevelUpdatesTotalAtOnceAndRecalculates) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureForm Page(State);
  const QUndoStack& Edits = State.Document().UndoStack();
  TveskGrid& Grid = GridOf(Page, "ListGrid");
  Page.DisplayItem(&Entry);
  Page.show();

  // Column 6 is band index 4, and row 2 is the point at index 1.
  ASSERT_TRUE(TypeIntoCell(Grid, 6, 2, QStringLiteral("95")));
  // Point is read again after each of the later edits, so it has to refer to the point in the list
  // and not hold a snapshot of it.
  const TConstMeasurementRef Point = Entry.MeasurementList()[1];
  ExpectNear(95.0, Point.LwSpectrum()[4]);
  // The total is worked out again from the bands as they are now, so a total left over from before
  // the edit would not match.
  ExpectNear(TDecibel::Add(Point.LwSpectrum().ToVector()), Point.Lw());
  EXPECT_EQ(Grid.Cells(11, 2), QString::number(Point.Lw(), 'f', 1));
  EXPECT_EQ(Edits.count(), 1);
  EXPECT_EQ(Edits.text(0), QStringLiteral("测量数据"));
  EXPECT_TRUE(CatalogueModified());

  ASSERT_TRUE(TypeIntoCell(Grid, 1, 2, QStringLiteral("6.3")));
  ExpectNear(6.3, Point.V10());
  // Wind speed and band level are separate undo steps, even though they belong to the same point.
  EXPECT_EQ(Edits.count(), 2);

  // Emptying a band ("--") unsets it and leaves it out of the total.
  ASSERT_TRUE(TypeIntoCell(Grid, 6, 2, QStringLiteral("--")));
  // Dashes typed by the user mean the same as dashes shown by the page: the band is stored as
  // kNoValue.
  ExpectNear(kNoValue, Point.LwSpectrum()[4]);
  ExpectNear(TDecibel::Add(Point.LwSpectrum().ToVector()), Point.Lw());
  EXPECT_EQ(Edits.count(), 3);
}

TEST_F(MeasureFormTest, LevelOutsideRangeStaysInTheCellAndNeverReachesTheEntry) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureForm Page(State);
  Page.DisplayItem(&Entry);
  Page.show();
  TveskGrid& Grid = GridOf(Page, "ListGrid");
  // Column 4 minus the two leading columns is band index 2.
  const double Before = Entry.MeasurementList()[0].LwSpectrum()[2];
  TypeIntoCell(Grid, 4, 1, QStringLiteral("250"));
  // The refused text stays in the cell, marked as invalid. The checks below show that neither the
  // entry, the undo stack nor the modified flag took notice.
  EXPECT_FALSE(Grid.IsCellValid(4, 1));
  ExpectNear(Before, Entry.MeasurementList()[0].LwSpectrum()[2]);
  EXPECT_EQ(State.Document().UndoStack().count(), 0);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MeasureFormTest, AddAppendsUnsetPointAsAnEditThatUndoTakesBack) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  const int Before = Entry.MeasurementList().Count();
  TMeasureForm Page(State);
  Page.DisplayItem(&Entry);
  QTest::mouseClick(&ButtonOf(Page, "btnAdd"), Qt::LeftButton);
  TveskGrid& Grid = GridOf(Page, "ListGrid");
  ASSERT_EQ(Entry.MeasurementList().Count(), Before + 1);
  // One row for the header and one for the new point. That point is in row Before + 1, and at
  // index Before in the list.
  ASSERT_EQ(Grid.RowCount(), Before + 2);
  EXPECT_EQ(Grid.Cells(0, Before + 1), QString::number(Before + 1));
  // Covers wind speed, bands and total: a point without any level has no total, and so shows
  // dashes there too.
  for (int Col = 1; Col <= 11; ++Col) EXPECT_EQ(Grid.Cells(Col, Before + 1), QStringLiteral("--"));
  // The bands are unset but present, so the spectrum already has the nine places an octave entry
  // needs and a level can be typed into any of them.
  EXPECT_EQ(Entry.MeasurementList()[Before].LwSpectrum().size(), 9u);
  EXPECT_EQ(State.Document().UndoStack().undoText(), QStringLiteral("增加测量点"));
  EXPECT_TRUE(CatalogueModified());
  // Undo is called on the document, not on the page. The page has to follow by itself, and the
  // catalogue counts as unmodified again since its single edit is gone.
  State.Document().Undo();
  EXPECT_EQ(Entry.MeasurementList().Count(), Before);
  EXPECT_EQ(Grid.RowCount(), Before + 1);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MeasureFormTest, RemoveTakesTheSelectedPointAndNeverTheHeaderRow) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TBackgroundLevelForm Page(State);
  const QUndoStack& Edits = State.Document().UndoStack();
  Page.DisplayItem(&Entry);
  TveskGrid& Grid = GridOf(Page, "BackgroundGrid");
  QPushButton& Remove = ButtonOf(Page, "btnRemove");

  // Nothing selected: nothing happens. The header row cannot be selected.
  Grid.clearSelection();
  QTest::mouseClick(&Remove, Qt::LeftButton);
  EXPECT_EQ(Entry.BackgroundList().Count(), 4);
  EXPECT_FALSE(Grid.SetCurrentCell(3, 0));
  EXPECT_EQ(Edits.count(), 0);

  // The points differ in V10 and levels: the third moves up to second.
  const TBackgroundMeasurement Third(Entry.BackgroundList()[2]);
  // Precondition: if both points had the same wind speed, the comparison after the removal could
  // not tell which of them was taken out.
  ASSERT_NE(TBackgroundMeasurement(Entry.BackgroundList()[1]).V10(), Third.V10());
  // Row 2 is the point at index 1; the column plays no part in which point is removed.
  ASSERT_TRUE(Grid.SetCurrentCell(3, 2));
  QTest::mouseClick(&Remove, Qt::LeftButton);
  ASSERT_EQ(Entry.BackgroundList().Count(), 3);
  const TBackgroundMeasurement Second(Entry.BackgroundList()[1]);
  EXPECT_EQ(Second.V10(), Third.V10());
  EXPECT_EQ(Second.LwSpectrum(), Third.LwSpectrum());
  EXPECT_EQ(Grid.RowCount(), 4);
  // The page shows the entry again after the edit: the rows are numbered anew.
  EXPECT_EQ(Grid.Cells(0, 2), QStringLiteral("2"));
  EXPECT_EQ(Edits.count(), 1);
  EXPECT_TRUE(CatalogueModified());

  // Down to the header row: remove does nothing more.
  while (Grid.RowCount() > 1) {
    // The first point is selected anew each time, since the page is filled again after each
    // removal. Three points are left here, so the loop runs three times.
    ASSERT_TRUE(Grid.SetCurrentCell(1, 1));
    QTest::mouseClick(&Remove, Qt::LeftButton);
  }
  EXPECT_EQ(Entry.BackgroundList().Count(), 0);
  QTest::mouseClick(&Remove, Qt::LeftButton);
  EXPECT_EQ(Grid.RowCount(), 1);
  // One edit for the first removal and three for the loop. The click on the empty list adds none.
  EXPECT_EQ(Edits.count(), 4);
}

TEST_F(MeasureFormTest, LinearResultTypeChangesTotalHeaderOfBothPointGrids) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureForm Measure(State);
  TBackgroundLevelForm Background(State);
  Measure.DisplayItem(&Entry);
  Background.DisplayItem(&Entry);
  Measure.show();
  TveskComboBox& Box = BoxOf(Measure, "cmbResultType");
  // The entry starts out A-weighted, so choosing item 1 below is a real change.
  ASSERT_EQ(Box.currentText(), QStringLiteral("A计权"));

  // The choice is made on the page of measured points alone; the background page has to learn of
  // it through the document.
  ChooseItem(Box, 1);
  EXPECT_EQ(Box.currentText(), QStringLiteral("线性 (Linear)"));
  EXPECT_EQ(Entry.ResultType(), mtLinear);
  // Both pages observe the document and show the entry again.
  EXPECT_EQ(GridOf(Measure, "ListGrid").Cells(11, 0), QStringLiteral("[dB]"));
  EXPECT_EQ(GridOf(Background, "BackgroundGrid").Cells(11, 0), QStringLiteral("[dB]"));

  ChooseItem(Box, 0);
  EXPECT_EQ(Entry.ResultType(), mtAWeighted);
  EXPECT_EQ(GridOf(Background, "BackgroundGrid").Cells(11, 0), QStringLiteral("[dB(A)]"));

  // A linear entry shown later selects item 1 and its header at once.
  TMeasureForm Again(State);
  // Set directly on the entry after the page was built, so that DisplayItem alone has to bring the
  // list and the header into line.
  Entry.SetResultType(mtLinear);
  Again.DisplayItem(&Entry);
  EXPECT_EQ(BoxOf(Again, "cmbResultType").currentIndex(), 1);
  EXPECT_EQ(GridOf(Again, "ListGrid").Cells(11, 0), QStringLiteral("[dB]"));
}

TEST_F(MeasureFormTest, BackgroundCorrectionChoiceIsAnEditThatRecalculates) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  // Stored before the page is filled, as the starting point that both undo steps must lead back
  // to.
  Entry.SetBackgroundCorrectionType(TTurbineMeasurementInformation::kBackgroundCorrection6dB);
  TBackgroundLevelForm Page(State);
  const QUndoStack& Edits = State.Document().UndoStack();
  Page.DisplayItem(&Entry);
  Page.show();
  TveskComboBox& Box = BoxOf(Page, "cmbCorrection");
  EXPECT_EQ(Box.currentText(), QStringLiteral("L测量-L背景>6 dB(IEC)"));
  EXPECT_FALSE(CatalogueModified());

  // The results under the first correction, kept for comparison after the undo.
  const TWindSpeeds Before = Entry.Lw();
  ChooseItem(Box, 1);
  // The item index is the stored correction type: 0 uses all points without correction, 1 is the
  // item chosen here and 2 the 6 dB rule.
  EXPECT_EQ(Entry.BackgroundCorrectionType(), 1);
  EXPECT_EQ(Edits.count(), 1);
  // The results were evaluated with the new correction.
  const TWindSpeeds After = Entry.Lw();
  RecalcMeasurementLw(Entry);
  EXPECT_EQ(After, Entry.Lw());

  ChooseItem(Box, 0);
  EXPECT_EQ(Entry.BackgroundCorrectionType(), 0);
  EXPECT_EQ(Box.currentText(), QStringLiteral("无修正, 使用所有尺寸"));
  EXPECT_EQ(Edits.count(), 2);
  State.Document().Undo();
  State.Document().Undo();
  // The two undo steps take the type from 0 over 1 back to 2. The results have to return with it,
  // not just the choice in the list.
  EXPECT_EQ(Entry.BackgroundCorrectionType(), 2);
  EXPECT_EQ(Before, Entry.Lw());
}

TEST_F(MeasureFormTest, DisabledPageRefusesEditing) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TMeasureForm Page(State);
  Page.DisplayItem(&Entry);
  // The argument says whether editing is allowed: false locks the page and true opens it again.
  Page.SetReadonlyMode(false);
  // A band cell of an existing point, which can be edited on an open page, so the refusal comes
  // from the lock.
  EXPECT_FALSE(GridOf(Page, "ListGrid").CanEditCell(2, 1));
  EXPECT_FALSE(ButtonOf(Page, "btnAdd").isEnabled());
  Page.SetReadonlyMode(true);
  EXPECT_TRUE(GridOf(Page, "ListGrid").CanEditCell(2, 1));
}

}  // namespace
