// The directivity page "方向性": LAeq samples, their editable cells and ΔL.

#include "catalogue/ui/pages/adjust_form.h"

#include "catalogue/calc/laeq_correction.h"
#include "controls/vesk_double_edit.h"
#include "measure_test_catalogue.h"

namespace {

using AdjustFormTest = MeasurePagesTest;

// The child is looked up by its object name and dereferenced at once, so the page must have been
// built with a grid of exactly that name.
TveskGrid& DeltaLGrid(TAdjustForm& Page) {
  return *Page.findChild<TveskGrid*>(QStringLiteral("DeltaLGrid"));
}
TVeskDoubleEdit& DeltaLEdit(TAdjustForm& Page) {
  return *Page.findChild<TVeskDoubleEdit*>(QStringLiteral("edtDeltaL"));
}
TveskComboBox& CountBox(TAdjustForm& Page) {
  return *Page.findChild<TveskComboBox*>(QStringLiteral("cmbNrOfPoints"));
}

// The mean of the differences to sample 1, computed here from the samples.
double ExpectedDeltaL(TTurbineMeasurementInformation& Entry) {
  // Samples refers to the entry's own list, and the corrected levels below are read from it. The
  // background correction therefore has to run before L0 is taken, or a level changed by an edit
  // would be compared with its previous corrected value.
  TDeltaLList& Samples = Entry.DeltaLList();
  CorrectLAeqBG(Samples);
  const double R0 = Samples[0].Distance();
  const double L0 = Samples[0].CorrectedLAeq();
  double Sum = 0;
  for (const auto& Sample : Samples) {
    // The logarithm brings a level measured at Distance() to the distance R0 of sample 1. For 160
    // m against 120 m it adds 20·log10(160/120), about 2.50 dB. Sample 1 contributes 0, since both
    // its terms vanish.
    Sum += Sample.CorrectedLAeq() - L0 + 20 * std::log10(Sample.Distance() / R0);
  }
  // The divisor counts sample 1 although its term is 0: with three samples, two differences are
  // added and divided by 3. The list needs at least one sample, and R0 has to be above 0.
  return Sum / Samples.Count();
}

TEST_F(AdjustFormTest, ThreeSamplesLeaveColumnsFourToSixAndFirstDistanceReadOnly) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TAdjustForm Page(State);
  Page.DisplayItem(&Entry);
  TveskGrid& Grid = DeltaLGrid(Page);
  // Column 0 holds the titles and columns 1 to 6 the samples, so the grid keeps six sample columns
  // even when the entry uses three. Row 0 numbers the samples and rows 1 to 4 hold their values.
  ASSERT_EQ(Grid.ColCount(), 7);
  ASSERT_EQ(Grid.RowCount(), 5);
  const QStringList Titles = {QStringLiteral("点"), QStringLiteral("R [米]"),
                              QStringLiteral("LAeq"), QStringLiteral("背景 LAeq"),
                              QStringLiteral("ΔLi")};
  for (int Row = 0; Row < 5; ++Row) EXPECT_EQ(Grid.Cells(0, Row), Titles[Row]);
  EXPECT_EQ(Grid.Cells(6, 0), QStringLiteral("6"));
  EXPECT_EQ(CountBox(Page).currentText(), QStringLiteral("3"));

  EXPECT_FALSE(Grid.CanEditCell(1, 1));  // R1 is edited on the general page
  EXPECT_TRUE(Grid.CanEditCell(1, 2));
  EXPECT_TRUE(Grid.CanEditCell(3, 1));
  EXPECT_FALSE(Grid.CanEditCell(3, 4));  // ΔLi is computed
  // Columns past the sample count stay in the grid but have no sample behind them, so they must
  // refuse an editor and show dashes instead of a number.
  for (int Col = 4; Col <= 6; ++Col) {
    for (int Row = 1; Row <= 4; ++Row) {
      EXPECT_FALSE(Grid.CanEditCell(Col, Row)) << Col << "," << Row;
      EXPECT_EQ(Grid.Cells(Col, Row), QStringLiteral("--")) << Col << "," << Row;
    }
  }
  // Cells takes the column first, then the row: column 2, row 1 is the distance of sample 2.
  EXPECT_EQ(Grid.Cells(2, 1), QStringLiteral("160.00"));
  EXPECT_EQ(Grid.Cells(3, 2), QStringLiteral("48.10"));
  EXPECT_EQ(Grid.Cells(1, 3), QStringLiteral("38.00"));
  // Sample 1 is the reference, so its own difference is L0 - L0 + 20·log10(1) = 0.
  EXPECT_EQ(Grid.Cells(1, 4), QStringLiteral("0.00"));

  // Selecting the entry set the direction correction, and is no edit.
  const double DeltaL = ExpectedDeltaL(Entry);
  ExpectNear(DeltaL, Entry.DirectionCorrection());
  // The field shows five decimals, while the ΔLi row of the grid shows two.
  EXPECT_EQ(DeltaLEdit(Page).text(), QString::number(DeltaL, 'f', 5));
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(AdjustFormTest, EditingSampleUpdatesDeltaLAndRecalculates) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TAdjustForm Page(State);
  const QUndoStack& Edits = State.Document().UndoStack();
  Page.DisplayItem(&Entry);
  Page.show();
  TveskGrid& Grid = DeltaLGrid(Page);

  // Column 3 is sample 3, which is index 2 in the list; row 2 is its LAeq.
  ASSERT_TRUE(TypeIntoCell(Grid, 3, 2, QStringLiteral("50.5")));
  ExpectNear(50.5, Entry.DeltaLList()[2].LAeq());
  const double DeltaL = ExpectedDeltaL(Entry);
  // The results were evaluated with the new correction.
  ExpectNear(DeltaL, Entry.DirectionCorrection());
  // The results are kept before the explicit recalculation. If the edit had left them at the old
  // correction, recalculating would change them and the comparison would fail.
  const TWindSpeeds Evaluated = Entry.Lw();
  RecalcMeasurementLw(Entry);
  EXPECT_EQ(Evaluated, Entry.Lw());
  EXPECT_EQ(DeltaLEdit(Page).text(), QString::number(DeltaL, 'f', 5));
  // This is the ΔLi of sample 3 alone, without the mean: the level difference to sample 1 plus
  // about 4.44 dB for 200 m against 120 m. It relies on ExpectedDeltaL having corrected the levels
  // above.
  const double D3 = Entry.DeltaLList()[2].CorrectedLAeq() - Entry.DeltaLList()[0].CorrectedLAeq() +
                    20 * std::log10(200.0 / 120.0);
  EXPECT_EQ(Grid.Cells(3, 4), QString::number(D3, 'f', 2));
  EXPECT_EQ(Edits.count(), 1);
  EXPECT_EQ(Edits.text(0), QStringLiteral("方向修正"));
  EXPECT_TRUE(CatalogueModified());

  ASSERT_TRUE(TypeIntoCell(Grid, 2, 1, QStringLiteral("170")));
  ExpectNear(170.0, Entry.DeltaLList()[1].Distance());
  ASSERT_TRUE(TypeIntoCell(Grid, 2, 3, QStringLiteral("45")));
  ExpectNear(45.0, Entry.DeltaLList()[1].BGLAeq());
  // Each accepted cell is its own undo step: one level, one distance and one background level make
  // three.
  EXPECT_EQ(Edits.count(), 3);
  // Read-only cells open no editor.
  EXPECT_FALSE(TypeIntoCell(Grid, 1, 1, QStringLiteral("99")));
  // Column 4 lies beyond the three samples, so it is refused for another reason than R1, which has
  // a sample but is edited elsewhere.
  EXPECT_FALSE(TypeIntoCell(Grid, 4, 2, QStringLiteral("60")));
  ExpectNear(120.0, Entry.DeltaLList()[0].Distance());
}

TEST_F(AdjustFormTest, ChangingNumberOfSamplesResizesListAndMarksCatalogue) {
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount);
  TAdjustForm Page(State);
  const QUndoStack& Edits = State.Document().UndoStack();
  Page.DisplayItem(&Entry);
  Page.show();
  TveskGrid& Grid = DeltaLGrid(Page);

  // The list offers counts from 1, so item 4 stands for five samples.
  ChooseItem(CountBox(Page), 4);  // "5", one step at a time
  EXPECT_EQ(Entry.NrOfPoints(), 5);
  ASSERT_EQ(Entry.DeltaLList().Count(), 5);
  EXPECT_TRUE(CatalogueModified());
  EXPECT_TRUE(Grid.CanEditCell(5, 2));
  EXPECT_FALSE(Grid.CanEditCell(6, 2));
  EXPECT_EQ(Grid.Cells(5, 2), QStringLiteral("--"));
  // A sample gained by raising the count starts with an unset level, which the grid shows as
  // dashes and not as 0.
  ExpectNear(kNoValue, Entry.DeltaLList()[4].LAeq());

  // Fewer samples: the dropped ones' columns hold no data any more.
  ChooseItem(CountBox(Page), 1);  // "2"
  ASSERT_EQ(Entry.DeltaLList().Count(), 2);
  EXPECT_EQ(Grid.Cells(3, 2), QStringLiteral("--"));
  // Shrinking cuts from the end, so sample 2 keeps its level.
  EXPECT_EQ(Grid.Cells(2, 2), QStringLiteral("49.80"));
  // ΔL is the mean over the samples, so the results follow the count: one
  // edit per step of the list (3, 4, then 4, 3, 2).
  ExpectNear(ExpectedDeltaL(Entry), Entry.DirectionCorrection());
  EXPECT_EQ(Edits.count(), 5);
}

TEST_F(AdjustFormTest, NoReferenceGivesDeltaLZeroShownAsDashes) {
  // A new entry has one sample without distance and level.
  TTurbineMeasurementInformation& Entry = NewEntry(kOctaveBandCount, false);
  // A correction other than 0 is stored first, so that the 0 expected below can only come from
  // showing the entry.
  Entry.SetDirectionCorrection(3.0);
  State.Document().SelectEntry(&Entry);
  TAdjustForm Page(State);
  Page.DisplayItem(&Entry);
  // With distance 0 there is no ratio to take a logarithm of. The correction then becomes 0 in the
  // entry, while the page shows dashes to tell "not computable" from a computed zero.
  ExpectNear(0.0, Entry.DirectionCorrection());
  EXPECT_EQ(DeltaLEdit(Page).text(), QStringLiteral("--"));
  EXPECT_EQ(DeltaLGrid(Page).Cells(1, 1), QStringLiteral("--"));  // distance 0
  EXPECT_EQ(DeltaLGrid(Page).Cells(1, 4), QStringLiteral("--"));
  EXPECT_TRUE(DeltaLEdit(Page).ReadOnly());
  EXPECT_EQ(DeltaLEdit(Page).focusPolicy(), Qt::NoFocus);
}

}  // namespace
