/*
 * Checks a grid whose cells are edited, pasted, cleared and copied through mouse, keyboard and
 * clipboard, with an edit link per column deciding how text is parsed, formatted and judged. Typed
 * or pasted text that breaks a limit is stored and marked as an error, and the selection and focus
 * are then held on that cell until it is corrected. Values written by the program take another
 * path: numbers out of range become the empty text and unacceptable text is ignored. Further tests
 * cover cells whose objects differ, the registering of modifications and the signal that reports a
 * user action with its changes.
 */
#include "controls/vesk_grid.h"

#include <QClipboard>
#include <vector>

#include "controls/vesk_double_edit.h"
#include "controls/vesk_string_edit.h"
#include "tests/controls/widget_test_fixture.h"

namespace {

// A grid like the pages' point grids: column 1 real numbers (0 to 200,
// 1 decimal, empty -200 as "--"), column 2 integers (0 to 99999, empty
// -200 as "--"), column 3 names that must be filled, column 4 free text.
class TGridTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    FGrid = Add(new TveskGrid);
    FOther = Add(new QLineEdit);
    FDouble = new TveskGridDoubleEdit(FGrid);
    FDouble->SetMinValue(0);
    FDouble->SetMaxValue(200);
    FDouble->SetEmptyValue(-200);
    FDouble->SetEmptyString(QStringLiteral("--"));
    FDouble->SetNumberOfDecimals(1);
    FInteger = new TveskGridIntegerEdit(FGrid);
    FInteger->SetMinValue(0);
    FInteger->SetMaxValue(99999);
    FInteger->SetEmptyValue(-200);
    FInteger->SetEmptyString(QStringLiteral("--"));
    FString = new TveskGridStringEdit(FGrid);
    FString->SetMustBeFilled(true);
    // Columns 0 and 4 get no link, so their text is stored as given, without a check or
    // reformatting.
    FGrid->OnGetEditLink = [this](int ACol, int) -> TveskGridEditLink* {
      switch (ACol) {
        case 1:
          return FDouble;
        case 2:
          return FInteger;
        case 3:
          return FString;
        default:
          return nullptr;
      }
    };
    FGrid->SetEditing(true);
    // Row 0 is the fixed header. The links must be in place before this loop, because SetCells
    // formats through them: "10" is stored as "10.0" in column 1. Column 4 stays empty.
    for (int Row = 1; Row < FGrid->RowCount(); ++Row) {
      FGrid->SetCells(1, Row, QStringLiteral("10"));
      FGrid->SetCells(2, Row, QStringLiteral("100"));
      FGrid->SetCells(3, Row, QStringLiteral("Mode"));
    }
  }

  // Takes the column first, while the model index wants the row first. The point is in viewport
  // coordinates, so mouse events for it must go to the viewport, not to the grid.
  QPoint CellCentre(int ACol, int ARow) const {
    return FGrid->visualRect(FGrid->model()->index(ARow, ACol)).center();
  }

  void ClickCell(int ACol, int ARow) {
    QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(ACol, ARow));
    ProcessEvents();
  }

  // Selects the cell, types Keys into its editor and confirms with Enter.
  void TypeIntoCell(int ACol, int ARow, const QString& Keys) {
    // If an invalid cell holds the selection, this click cannot move it, and the keys then go to
    // the held cell instead of the requested one.
    ClickCell(ACol, ARow);
    // The first key opens the editor, which then has the focus.
    for (const QChar Key : Keys) QTest::keyClicks(QApplication::focusWidget(), QString(Key));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ProcessEvents();
  }

  // The grid changes this colour in its own palette while the current cell is invalid, so it is
  // read from the grid and not from the application.
  QColor Highlight() const { return FGrid->palette().color(QPalette::Active, QPalette::Highlight); }

  TveskGrid* FGrid = nullptr;
  // A focus target outside the grid, for the tests that try to leave it.
  QLineEdit* FOther = nullptr;
  TveskGridDoubleEdit* FDouble = nullptr;
  TveskGridIntegerEdit* FInteger = nullptr;
  TveskGridStringEdit* FString = nullptr;
};

TEST_F(TGridTest, TypedValueOutOfRangeIsPaintedInErrorColourWithRangeText) {
  Show();
  TypeIntoCell(1, 1, QStringLiteral("250"));
  // The refused text stays exactly as typed; it does not become "250.0", as a valid entry would.
  EXPECT_EQ(QStringLiteral("250"), FGrid->Cells(1, 1));
  EXPECT_EQ(FGrid, QApplication::focusWidget());
  QString ErrorStr;
  EXPECT_FALSE(FGrid->IsCellValid(1, 1, ErrorStr));
  // The limits are written with the column's one decimal, hence 0.0 and 200.0.
  EXPECT_EQ(QString::fromUtf8("0.0 <= 值 <= 200.0"), ErrorStr);
  EXPECT_EQ(ErrorStr, FGrid->Hint());
  EXPECT_EQ(ErrorColor(), FGrid->CellBackground(1, 1));
  // The cell is red on screen, selected or not.
  FGrid->clearFocus();
  ProcessEvents();
  const QImage Picture = FGrid->viewport()->grab().toImage();
  const QPoint Centre = CellCentre(1, 1);
  // Sampled away from the centre, where a digit of the cell's text could cover the background.
  EXPECT_EQ(ErrorColor(), Picture.pixelColor(Centre.x() - 8, Centre.y() - 6));
}

TEST_F(TGridTest, ValidTypedValueTakesTheCanonicalForm) {
  Show();
  // 12.34 is cut to the column's one decimal, and 007 is read as an integer and written back
  // without its zeros.
  TypeIntoCell(1, 2, QStringLiteral("12.34"));
  EXPECT_EQ(QStringLiteral("12.3"), FGrid->Cells(1, 2));
  TypeIntoCell(2, 2, QStringLiteral("007"));
  EXPECT_EQ(QStringLiteral("7"), FGrid->Cells(2, 2));
  EXPECT_TRUE(FGrid->IsValid());
  EXPECT_TRUE(FGrid->Hint().isEmpty());
}

TEST_F(TGridTest, TabInAValidEditorMovesOnAndOpensTheNextCell) {
  Show();
  ClickCell(1, 1);
  QTest::keyClicks(FGrid, QStringLiteral("5"));
  // Tab goes to the open editor, not to the grid: it stores 5 as "5.0", moves to column 2 and
  // opens the integer editor, which must then have the focus.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("5.0"), FGrid->Cells(1, 1));
  EXPECT_EQ(2, FGrid->Col());
  ASSERT_NE(nullptr, FInteger->GetEditControl());
  EXPECT_EQ(FInteger->GetEditControl(), QApplication::focusWidget());
}

TEST_F(TGridTest, ReportsColumnWidthChanges) {
  int Changes = 0;
  FGrid->OnColWidthsChanged = [&Changes] { ++Changes; };
  FGrid->SetColWidths(1, 112);
  EXPECT_EQ(1, Changes);
  EXPECT_EQ(112, FGrid->ColWidths(1));
}

TEST_F(TGridTest, SelectionStaysOnTheInvalidCell) {
  Show();
  // 999999 is above the limit of 99999. Click, arrow key, Tab and a call from the program are then
  // tried in turn, and none may move the selection.
  TypeIntoCell(2, 3, QStringLiteral("999999"));
  ASSERT_EQ(2, FGrid->Col());
  ASSERT_EQ(3, FGrid->Row());
  ClickCell(1, 1);
  EXPECT_EQ(2, FGrid->Col());
  EXPECT_EQ(3, FGrid->Row());
  EXPECT_EQ(QString::fromUtf8("0 <= 值 <= 99999"), FGrid->Hint());
  EXPECT_EQ(ErrorColor(), Highlight());
  QTest::keyClick(FGrid, Qt::Key_Up);
  EXPECT_EQ(3, FGrid->Row());
  QTest::keyClick(FGrid, Qt::Key_Tab);
  EXPECT_EQ(2, FGrid->Col());
  EXPECT_FALSE(FGrid->SetCurrentCell(1, 1));

  // Corrected, the selection moves freely and gets its colour back.
  const QColor Original = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // The selection is still held on this cell, so clicking it is allowed and the 5 replaces the bad
  // text.
  TypeIntoCell(2, 3, QStringLiteral("5"));
  ClickCell(1, 1);
  EXPECT_EQ(1, FGrid->Col());
  EXPECT_EQ(1, FGrid->Row());
  EXPECT_TRUE(FGrid->Hint().isEmpty());
  EXPECT_EQ(Original, Highlight());
}

TEST_F(TGridTest, LeavingAnInvalidEditorByTabOrClickKeepsTheCellCurrent) {
  Show();
  ClickCell(1, 1);
  // TypeIntoCell would confirm with Enter, but here the editor must still be open when Tab
  // arrives. The focus widget is looked up for every key because the first one moves the focus
  // from the grid to the editor.
  for (const QChar Key : QStringLiteral("250")) {
    QTest::keyClicks(QApplication::focusWidget(), QString(Key));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("250"), FGrid->Cells(1, 1));
  EXPECT_EQ(1, FGrid->Col());
  EXPECT_EQ(FGrid, QApplication::focusWidget());  // no editor opened on the next cell

  ClickCell(1, 1);
  QTest::keyClick(FGrid, Qt::Key_F2);
  ProcessEvents();
  ASSERT_NE(nullptr, FDouble->GetEditControl());
  FDouble->GetEditControl()->selectAll();
  QTest::keyClicks(FDouble->GetEditControl(), QStringLiteral("300"));
  // The click ends the editor and stores 300, yet the selection stays, since 300 is above 200.
  ClickCell(2, 2);
  EXPECT_EQ(QStringLiteral("300"), FGrid->Cells(1, 1));
  EXPECT_EQ(1, FGrid->Col());
  EXPECT_EQ(1, FGrid->Row());
}

TEST_F(TGridTest, LeavingTheGridFromAnOpenEditorBringsTheFocusBack) {
  Show();
  ClickCell(1, 1);
  QTest::keyClicks(FGrid, QStringLiteral("9"));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
  // Makes sure an editor is really open; otherwise the next step would test the grid's own loss of
  // focus, which has a separate test.
  ASSERT_NE(FGrid, QApplication::focusWidget());
  Focus(FOther);
  EXPECT_EQ(QStringLiteral("999"), FGrid->Cells(1, 1));
  EXPECT_EQ(FGrid, QApplication::focusWidget());
}

TEST_F(TGridTest, LeavingTheGridWithAnInvalidCellBringsTheFocusBack) {
  Show();
  ClickCell(3, 2);
  // Makes the cell invalid without opening an editor, as column 3 must be filled. The grid itself
  // has the focus when it is left.
  FGrid->CommitCellText(3, 2, QString());
  ASSERT_FALSE(FGrid->IsValid());
  Focus(FOther);
  EXPECT_EQ(FGrid, QApplication::focusWidget());
  // A string column has no limits to name, so the hint is the general text.
  EXPECT_EQ(QString::fromUtf8("值无效"), FGrid->Hint());
}

TEST_F(TGridTest, ErrorTextWritesLimitsThatAreTheEmptyValueAsEmptyString) {
  struct TCase {
    double EmptyValue;
    const char* Expected;
  };
  // With an empty value of 0 the minimum of 0 equals it and is written as "--". With -200 neither
  // limit matches, so both appear as numbers.
  const TCase Cases[] = {{-200, "0.0 <= 值 <= 200.0"}, {0, "-- <= 值 <= 200.0"}};
  for (const TCase& Case : Cases) {
    FDouble->SetEmptyValue(Case.EmptyValue);
    FGrid->CommitCellText(1, 1, QStringLiteral("250"));
    QString ErrorStr;
    EXPECT_FALSE(FGrid->IsCellValid(1, 1, ErrorStr));
    EXPECT_EQ(QString::fromUtf8(Case.Expected), ErrorStr);
  }
  FDouble->SetEmptyValue(-200);
  FDouble->SetMinValue(-200);
  QString ErrorStr;
  // The cell still holds 250 from the loop, so an error text is produced. The minimum now equals
  // the empty value and is again written as "--".
  FGrid->IsCellValid(1, 1, ErrorStr);
  EXPECT_TRUE(ErrorStr.startsWith(QStringLiteral("--"))) << ErrorStr.toStdString();
}

TEST_F(TGridTest, NumbersWrittenThroughTheLinksAreCanonicalOrEmpty) {
  FGrid->SetFloats(1, 1, 12.345);
  EXPECT_EQ(QStringLiteral("12.3"), FGrid->Cells(1, 1));
  // 500 is above 200. A number set by the program is not kept and marked like a typed one; the
  // cell becomes empty and reads back as -200.
  FGrid->SetFloats(1, 2, 500);
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(1, 2));
  EXPECT_DOUBLE_EQ(-200.0, FGrid->Floats(1, 2));
  FGrid->SetInts(2, 1, -5);
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(2, 1));
  EXPECT_EQ(-200, FGrid->Ints(2, 1));
  FGrid->SetInts(2, 2, 1500);
  EXPECT_EQ(1500, FGrid->Ints(2, 2));
  // Unacceptable text leaves a number cell unchanged.
  FGrid->SetCells(1, 3, QStringLiteral("abc"));
  // One above the maximum of 99999. The cell keeps the "100" from SetUp.
  FGrid->SetCells(2, 3, QStringLiteral("100000"));
  EXPECT_EQ(QStringLiteral("10.0"), FGrid->Cells(1, 3));
  EXPECT_EQ(QStringLiteral("100"), FGrid->Cells(2, 3));
  // Free and fixed cells keep what they are given and are always valid.
  FGrid->SetCells(4, 1, QStringLiteral("abc"));
  // Row 0 is fixed, so the number link of column 1 does not apply to its header text.
  FGrid->SetCells(1, 0, QStringLiteral("V10 [m/s]"));
  EXPECT_EQ(QStringLiteral("abc"), FGrid->Cells(4, 1));
  EXPECT_EQ(QStringLiteral("V10 [m/s]"), FGrid->Cells(1, 0));
  EXPECT_TRUE(FGrid->IsCellValid(4, 1));
  FGrid->SetFloats(4, 2, 0.5);
  EXPECT_DOUBLE_EQ(0.5, FGrid->Floats(4, 2));
  // The cell holds "abc", which is no integer and reads as 0.
  EXPECT_EQ(0, FGrid->Ints(4, 1));
  EXPECT_EQ(Qt::AlignRight | Qt::AlignVCenter, FGrid->CellAlignment(1, 1));
  EXPECT_EQ(Qt::AlignLeft | Qt::AlignVCenter, FGrid->CellAlignment(4, 1));
}

TEST_F(TGridTest, DifferingStringCellHidesTextAndTypingCountsAsModified) {
  // Needed before CellModified may be asked; without it that call throws.
  FGrid->StartRegisteringModifications();
  // Equal to the stored text, so no difference arises, but the grid enters multi-edit mode all the
  // same.
  FGrid->AddMultiEditValue(3, 1, QStringLiteral("Mode"));
  EXPECT_FALSE(FGrid->DifferentValues(3, 1));
  EXPECT_TRUE(FGrid->InMultiEditMode());
  FGrid->AddMultiEditValue(3, 1, QStringLiteral("Other"));
  ASSERT_TRUE(FGrid->DifferentValues(3, 1));
  EXPECT_EQ(DifferenceColor(), FGrid->CellTextColor(3, 1));
  EXPECT_EQ(DifferenceColor(), FGrid->CellBackground(3, 2));
  // A difference between objects is not yet a change by the user.
  EXPECT_FALSE(FGrid->CellModified(3, 1));

  Show();
  ClickCell(3, 1);
  QTest::keyClick(FGrid, Qt::Key_F2);
  ProcessEvents();
  TValidateEdit* Editor = FString->GetEditControl();
  ASSERT_NE(nullptr, Editor);
  EXPECT_EQ(Editor, QApplication::focusWidget());
  EXPECT_TRUE(Editor->DifferentValues());
  Editor->selectAll();
  // Types the very text the cell already holds. The user has chosen it for all objects, so the
  // difference must end and the cell must count as modified although its text is unchanged.
  QTest::keyClicks(Editor, QStringLiteral("Mode"));
  QTest::keyClick(Editor, Qt::Key_Return);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("Mode"), FGrid->Cells(3, 1));
  EXPECT_FALSE(FGrid->DifferentValues(3, 1));
  EXPECT_TRUE(FGrid->CellModified(3, 1));
  EXPECT_FALSE(FGrid->CellModified(3, 2));
}

TEST_F(TGridTest, DifferingNumberCellOpensItsEditorInTheDifferingState) {
  // The cell holds 10.0, so 11.0 makes it differ, while the 100 added to column 2 equals what is
  // stored there.
  FGrid->AddMultiEditValue(1, 2, 11.0);
  ASSERT_TRUE(FGrid->DifferentValues(1, 2));
  FGrid->AddMultiEditValue(2, 2, int32_t{100});
  EXPECT_FALSE(FGrid->DifferentValues(2, 2));
  Show();
  ClickCell(1, 2);
  QTest::keyClick(FGrid, Qt::Key_F2);
  ProcessEvents();
  ASSERT_NE(nullptr, FDouble->GetEditControl());
  EXPECT_TRUE(FDouble->GetEditControl()->DifferentValues());
  // Closed untouched, the cell keeps its flag.
  QTest::keyClick(FDouble->GetEditControl(), Qt::Key_Escape);
  ProcessEvents();
  EXPECT_TRUE(FGrid->DifferentValues(1, 2));
  FGrid->ResetDifferentValues();
  EXPECT_FALSE(FGrid->InMultiEditMode());
  EXPECT_FALSE(FGrid->DifferentValues(1, 2));
}

TEST_F(TGridTest, CellModifiedOutsideTheRegisteredAreaIsAProgrammerError) {
  // Caught by hand instead of with EXPECT_THROW because the message is checked too.
  try {
    FGrid->CellModified(1, 1);
    FAIL() << "no exception";
  } catch (const EVeskGridException& Error) {
    EXPECT_STREQ("Programmer Error: grid not properly prepared to register modifications",
                 Error.what());
  }
  FGrid->StartRegisteringModifications();
  FGrid->SetCells(1, 1, QStringLiteral("20"));
  EXPECT_TRUE(FGrid->CellModified(1, 1));
  // The registered area covers the rows present when registering started. A row added afterwards
  // lies outside it, and asking about it throws.
  FGrid->SetRowCount(FGrid->RowCount() + 1);
  EXPECT_THROW(FGrid->CellModified(1, FGrid->RowCount() - 1), EVeskGridException);
}

TEST_F(TGridTest, PastedCellsAreStoredLikeTypedOnesAndReported) {
  std::vector<std::pair<int, int>> Done;
  FGrid->OnEditCellDone = [&Done](int ACol, int ARow) { Done.emplace_back(ACol, ARow); };
  FGrid->OnCanEditCell = [](int ACol, int) { return ACol != 4; };
  Show();
  ClickCell(1, 1);
  // Both line endings separate rows. The empty field after 300 becomes "--" in the number column,
  // the third line's empty field clears the name, 9 meets the locked column 4, and 10 falls beyond
  // the last column.
  QApplication::clipboard()->setText(QStringLiteral("1.26\t5\r\n300\t\n7\t8\t\t9\t10\n"));
  QTest::keyClick(FGrid, Qt::Key_V, Qt::ControlModifier);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("1.3"), FGrid->Cells(1, 1));
  EXPECT_EQ(QStringLiteral("5"), FGrid->Cells(2, 1));
  // 300 is above 200 but is stored and marked in the error colour, just as if typed.
  EXPECT_EQ(QStringLiteral("300"), FGrid->Cells(1, 2));
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(2, 2));
  EXPECT_EQ(QString(), FGrid->Cells(3, 3));
  EXPECT_EQ(QString(), FGrid->Cells(4, 3));  // not editable
  EXPECT_EQ(ErrorColor(), FGrid->CellBackground(1, 2));
  // Cells are reported row by row as column and row. The locked cell is missing; the cell that
  // received an empty field is included.
  const std::vector<std::pair<int, int>> Expected = {{1, 1}, {2, 1}, {1, 2}, {2, 2},
                                                     {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(Expected, Done);
}

TEST_F(TGridTest, PastingIntoDifferingCellsGivesTheValueToAllObjects) {
  FGrid->StartRegisteringModifications();
  FGrid->AddMultiEditValue(1, 1, 11.0);
  FGrid->AddMultiEditValue(2, 1, int32_t{7});
  ASSERT_TRUE(FGrid->DifferentValues(1, 1));
  ASSERT_TRUE(FGrid->DifferentValues(2, 1));
  Show();
  ClickCell(1, 1);
  // The same texts as the cells hold: only the flags tell the change.
  QApplication::clipboard()->setText(QStringLiteral("10\t100\n"));
  QTest::keyClick(FGrid, Qt::Key_V, Qt::ControlModifier);
  ProcessEvents();
  for (const int Col : {1, 2}) {
    EXPECT_FALSE(FGrid->DifferentValues(Col, 1)) << Col;
    EXPECT_TRUE(FGrid->CellModified(Col, 1)) << Col;
    EXPECT_NE(DifferenceColor(), FGrid->CellTextColor(Col, 1)) << Col;
  }
  EXPECT_FALSE(FGrid->CellModified(1, 2));
}

TEST_F(TGridTest, CellsThatCannotBeEditedOpenNoEditor) {
  // Locks row 2 as a whole, so the typed keys stay with the grid and change nothing.
  FGrid->OnCanEditCell = [](int, int ARow) { return ARow != 2; };
  Show();
  ClickCell(1, 2);
  QTest::keyClicks(FGrid, QStringLiteral("55"));
  ProcessEvents();
  EXPECT_EQ(FGrid, QApplication::focusWidget());
  EXPECT_EQ(QStringLiteral("10.0"), FGrid->Cells(1, 2));
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), FGrid->CellBackground(1, 2));
  EXPECT_EQ(ComponentVisualizer().ReadOnlyColor(), FGrid->CellBackground(0, 1));
}

// Every CellsChanged the grid emits, in order.
struct TRecordedAction {
  TCellsAction Action;
  // Held by value, because the list passed to the slot is a reference that need not outlive the
  // call.
  QList<TCellChange> Changes;
};

TEST_F(TGridTest, ShiftSelectsABlockThatCopiesAsTabSeparatedLines) {
  FGrid->SetCells(4, 2, QStringLiteral("free"));
  Show();
  ClickCell(1, 1);
  QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 2));
  ProcessEvents();
  EXPECT_EQ(4, FGrid->selectionModel()->selectedIndexes().size());
  EXPECT_EQ(QStringLiteral("10.0\t100\n10.0\t100"), FGrid->SelectedText());
  // Shift and the arrows grow the block from the cell the selection began at.
  QTest::keyClick(FGrid, Qt::Key_Right, Qt::ShiftModifier);
  // The block started at (1, 1) and reached (2, 2). Two steps right and one down take it to column
  // 4 and row 3, so three lines of four cells are copied.
  QTest::keyClick(FGrid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(FGrid, Qt::Key_Down, Qt::ShiftModifier);
  ProcessEvents();
  // Emptied first, so that an earlier text cannot pass for the result of the copy.
  QApplication::clipboard()->clear();
  QTest::keyClick(FGrid, Qt::Key_C, Qt::ControlModifier);
  // An empty cell in column 4 still gets its tab, which leaves a tab at the end of the line, and
  // no line break follows the last row.
  EXPECT_EQ(QStringLiteral("10.0\t100\tMode\t\n10.0\t100\tMode\tfree\n10.0\t100\tMode\t"),
            QApplication::clipboard()->text());
  // What is copied pastes back as it was.
  ClickCell(1, 4);
  // Row 4 is the last one, so the first of the three copied lines lands there and the other two
  // fall past the end.
  QTest::keyClick(FGrid, Qt::Key_V, Qt::ControlModifier);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("Mode"), FGrid->Cells(3, 4));
  // Ctrl+A takes every cell but the fixed ones.
  QTest::keyClick(FGrid, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(FGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("10.0\t100\tMode\t\n10.0\t100\tMode\tfree\n"
                           "10.0\t100\tMode\t\n10.0\t100\tMode\t"),
            QApplication::clipboard()->text())
      << QApplication::clipboard()->text().toStdString();
  // A single cell copies alone; a cell whose objects differ copies empty.
  ClickCell(2, 3);
  // The cell holds 100, so adding 7 makes it differ. Copying 100 would present one object's value
  // as that of all.
  FGrid->AddMultiEditValue(2, 3, int32_t{7});
  QTest::keyClick(FGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QString(), QApplication::clipboard()->text());
  ClickCell(1, 3);
  QTest::keyClick(FGrid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("10.0"), QApplication::clipboard()->text());
}

TEST_F(TGridTest, NoBlockReachesTheFixedCellsOrLeavesAnInvalidCell) {
  Show();
  ClickCell(1, 1);
  // From (1, 1) these two steps would reach the header row and the fixed column.
  QTest::keyClick(FGrid, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(FGrid, Qt::Key_Left, Qt::ShiftModifier);
  ProcessEvents();
  for (const QModelIndex& Index : FGrid->selectionModel()->selectedIndexes()) {
    EXPECT_FALSE(FGrid->IsFixedCell(Index.column(), Index.row()))
        << Index.column() << "," << Index.row();
  }
  TypeIntoCell(2, 2, QStringLiteral("999999"));
  // Shift-click, Shift with an arrow and Ctrl+A would each grow the selection, which must stay at
  // the invalid cell alone.
  QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(3, 3));
  QTest::keyClick(FGrid, Qt::Key_Down, Qt::ShiftModifier);
  ProcessEvents();
  QTest::keyClick(FGrid, Qt::Key_A, Qt::ControlModifier);
  ProcessEvents();
  const QModelIndexList Selected = FGrid->selectionModel()->selectedIndexes();
  ASSERT_EQ(1, Selected.size());
  EXPECT_EQ(2, Selected.front().column());
  EXPECT_EQ(2, Selected.front().row());
  EXPECT_EQ(QString::fromUtf8("0 <= 值 <= 99999"), FGrid->Hint());
}

TEST_F(TGridTest, DeleteAndBackspaceClearTheSelectedCellsToTheirEmptyTextAsOneAction) {
  std::vector<TRecordedAction> Actions;
  QObject::connect(FGrid, &TveskGrid::CellsChanged,
                   [&Actions](TCellsAction Action, const QList<TCellChange>& Changes) {
                     Actions.push_back({Action, Changes});
                   });
  std::vector<std::pair<int, int>> Done;
  FGrid->OnEditCellDone = [&Done](int ACol, int ARow) { Done.emplace_back(ACol, ARow); };
  FGrid->OnCanEditCell = [](int ACol, int ARow) { return !(ACol == 2 && ARow == 2); };
  // The slot is already connected, yet the count below is 1 after Delete: text set by the program
  // is not reported as an action.
  FGrid->SetCells(4, 1, QStringLiteral("note"));
  Show();
  ClickCell(1, 1);
  QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 2));
  QTest::keyClick(FGrid, Qt::Key_Delete);
  ProcessEvents();
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(1, 1));
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(2, 1));
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(1, 2));
  EXPECT_EQ(QStringLiteral("100"), FGrid->Cells(2, 2));  // cannot be edited
  EXPECT_DOUBLE_EQ(-200.0, FGrid->Floats(1, 1));
  EXPECT_TRUE(FGrid->IsValid());
  ASSERT_EQ(1u, Actions.size());
  EXPECT_EQ(TCellsAction::caClear, Actions[0].Action);
  // A change holds column, row, old text and new text. The locked cell (2, 2) was selected but has
  // no entry, as nothing happened to it.
  const QList<TCellChange> Expected = {{1, 1, QStringLiteral("10.0"), QStringLiteral("--")},
                                       {2, 1, QStringLiteral("100"), QStringLiteral("--")},
                                       {1, 2, QStringLiteral("10.0"), QStringLiteral("--")}};
  EXPECT_EQ(Expected, Actions[0].Changes);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}}), Done);

  // Backspace on a free cell empties it; on a string cell that must be
  // filled the cell becomes invalid, as an emptied editor makes it.
  ClickCell(4, 1);
  QTest::keyClick(FGrid, Qt::Key_Backspace);
  EXPECT_EQ(QString(), FGrid->Cells(4, 1));
  ClickCell(3, 3);
  QTest::keyClick(FGrid, Qt::Key_Backspace);
  EXPECT_FALSE(FGrid->IsCellValid(3, 3));
  // One action for Delete and one for each Backspace.
  ASSERT_EQ(3u, Actions.size());
  EXPECT_EQ((QList<TCellChange>{{4, 1, QStringLiteral("note"), QString()}}), Actions[1].Changes);

  // A paste and a confirmed editor are one action each.
  FGrid->CommitCellText(3, 3, QStringLiteral("Mode"));
  ClickCell(1, 3);
  QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
  QTest::keyClick(FGrid, Qt::Key_V, Qt::ControlModifier);
  ProcessEvents();
  ASSERT_EQ(5u, Actions.size());
  EXPECT_EQ(TCellsAction::caEdit, Actions[3].Action);
  EXPECT_EQ(TCellsAction::caPaste, Actions[4].Action);
  EXPECT_EQ(4, Actions[4].Changes.size());
  // Changes are listed row by row, so the paste of two rows and two columns from (1, 3) ends with
  // (2, 4).
  EXPECT_EQ((TCellChange{2, 4, QStringLiteral("100"), QStringLiteral("4")}),
            Actions[4].Changes.back());
}

TEST_F(TGridTest, NumberCellEditorLeftEmptyStoresTheEmptyText) {
  Show();
  ClickCell(1, 2);
  QTest::keyClick(FGrid, Qt::Key_F2);
  ProcessEvents();
  TValidateEdit* Editor = FDouble->GetEditControl();
  ASSERT_NE(nullptr, Editor);
  Editor->selectAll();
  QTest::keyClick(Editor, Qt::Key_Delete);
  QTest::keyClick(Editor, Qt::Key_Return);
  ProcessEvents();
  // A number field on its own refuses to be left empty when it has an empty string. In a grid cell
  // the same action is accepted and stored as "--", which counts as valid.
  EXPECT_EQ(QStringLiteral("--"), FGrid->Cells(1, 2));
  EXPECT_TRUE(FGrid->IsCellValid(1, 2));
}

}  // namespace
