/*
 * Checks the layout that the immission evaluation reads: its editing operations, the limit lookup
 * of a receiver and the list of unusable values with their texts. An edit hands back the record it
 * replaced or removed, so a caller can undo it by putting that record back at the same row.
 * LayoutProblems inspects a finished layout, and LayoutProblemText turns a problem kind into a
 * text through the global translator.
 */
#include "catalogue/calc/immission_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lib/translation.h"

namespace {

// Builds a record that differs between calls only in name and X, so that whole records can be
// compared after an undo.
TLayoutTurbine Turbine(const char16_t* Name, double X) {
  TLayoutTurbine T;
  T.Name = Name;
  T.X = X;
  T.Entry = {u"E", u"T"};
  return T;
}

class ImmissionLayoutOperations : public ::testing::Test {
 protected:
  TImmissionLayout Layout;
};

TEST_F(ImmissionLayoutOperations, EachOperationReturnsWhatItReplacedSoThatItCanBeUndone) {
  Layout.InsertTurbine(0, Turbine(u"A", 1));
  Layout.InsertTurbine(1, Turbine(u"C", 3));
  // Inserting at row 1 pushes C to row 2. A row equal to the count appends, as in the two
  // insertions before.
  Layout.InsertTurbine(1, Turbine(u"B", 2));
  ASSERT_EQ(Layout.TurbineCount(), 3);
  EXPECT_EQ(Layout.Turbine(1).Name, u"B");

  // A drag: set with new coordinates, undone by setting the old record.
  TLayoutTurbine Moved = Layout.Turbine(1);
  Moved.X = 250;
  const TLayoutTurbine Old = Layout.SetTurbine(1, Moved);
  EXPECT_EQ(Old.X, 2);
  Layout.SetTurbine(1, Old);
  EXPECT_EQ(Layout.Turbine(1), Turbine(u"B", 2));

  // A removal, undone by inserting the removed record at its row.
  const TLayoutTurbine Removed = Layout.RemoveTurbine(0);
  EXPECT_EQ(Removed.Name, u"A");
  EXPECT_EQ(Layout.Turbine(0).Name, u"B");
  Layout.InsertTurbine(0, Removed);
  EXPECT_EQ(Layout.Turbine(0).Name, u"A");

  const TImmissionConditions Before = Layout.Conditions();
  TImmissionConditions Changed = Before;
  Changed.Air.Temperature = 15;
  EXPECT_EQ(Layout.SetConditions(Changed), Before);
  // The old value comes back here too; a new layout has an empty file name.
  EXPECT_EQ(Layout.SetCatalogueFile("/data/a.wt"), "");
  EXPECT_EQ(Layout.SetCatalogueFile("/data/b.wt"), "/data/a.wt");
}

TEST_F(ImmissionLayoutOperations, RowsOutsideTheListAreRefused) {
  // The list is empty, so row 0 would be the only valid place to insert, and no row exists to
  // remove or set.
  EXPECT_THROW(Layout.InsertReceiver(1, TLayoutReceiver{}), std::out_of_range);
  EXPECT_THROW(Layout.RemoveReceiver(0), std::out_of_range);
  EXPECT_THROW(Layout.SetTurbine(0, Turbine(u"A", 0)), std::out_of_range);
  // A refused operation must leave no partly added row behind.
  EXPECT_EQ(Layout.TurbineCount(), 0);
  EXPECT_EQ(Layout.ReceiverCount(), 0);
}

TEST_F(ImmissionLayoutOperations, AssignCopiesTheContent) {
  TImmissionLayout Other;
  Other.InsertReceiver(0, TLayoutReceiver{u"R", 1, 2, 4, 0, 35.0, {}});
  Other.SetCatalogueFile("/x.wt");
  EXPECT_FALSE(Layout.SameContent(Other));
  Layout.Assign(Other);
  EXPECT_TRUE(Layout.SameContent(Other));
}

TEST(ReceiverLimit, TheLastSpeedLimitAtOrBelowTheSpeedReplacesTheLimit) {
  TLayoutReceiver R;
  EXPECT_FALSE(ReceiverLimit(R, 5).has_value());
  R.Limit = 40;
  // At 8 m/s the entry for 6 still applies, since the next starts at 9. Below 6 the general limit
  // counts, or none if that is unset.
  R.SpeedLimits = {{6, 42}, {9, 45}};
  EXPECT_EQ(*ReceiverLimit(R, 5), 40);
  EXPECT_EQ(*ReceiverLimit(R, 6), 42);
  EXPECT_EQ(*ReceiverLimit(R, 8), 42);
  EXPECT_EQ(*ReceiverLimit(R, 25), 45);
  R.Limit.reset();
  EXPECT_FALSE(ReceiverLimit(R, 5).has_value());
}

TEST(LayoutProblems, NamesEveryValueTheEvaluationCannotUse) {
  TImmissionLayout Layout;
  EXPECT_TRUE(LayoutProblems(Layout).empty());
  TImmissionConditions C;
  C.Air.RelativeHumidity = 120;
  C.Ground.Middle = -0.1;
  Layout.SetConditions(C);
  TLayoutTurbine T = Turbine(u"T", 0);
  T.HubHeight = 0.0;
  Layout.InsertTurbine(0, T);
  TLayoutReceiver R;
  R.Height = -1;
  Layout.InsertReceiver(0, R);
  // The height is made valid again, so that row 1 reports its NaN coordinate alone.
  R.Height = 4;
  R.X = std::numeric_limits<double>::quiet_NaN();
  Layout.InsertReceiver(1, R);
  // The order is part of the comparison: conditions first, with row -1 as they belong to no row,
  // then turbines, then receivers by row.
  const std::vector<TLayoutProblem> Expected = {
      {TLayoutProblemKind::lpHumidity, -1},         {TLayoutProblemKind::lpGroundFactor, -1},
      {TLayoutProblemKind::lpTurbineHubHeight, 0},  {TLayoutProblemKind::lpReceiverHeight, 0},
      {TLayoutProblemKind::lpReceiverNotFinite, 1},
  };
  EXPECT_EQ(LayoutProblems(Layout), Expected);
}

}  // namespace

// The problem texts come through the translation hook of the Qt-free
// layers, under the context of the immission texts.
TEST(LayoutProblemText, ComesThroughTheTranslator) {
  // The prefix is added for the expected context only, so a lookup under another context would
  // return the bare source text and fail.
  SetTranslator([](const char* Context, const char* Source, int) {
    return std::string(Context) == "ImmissionTexts" ? std::string("EN ") + Source
                                                    : std::string(Source);
  });
  const std::u16string translated = LayoutProblemText(TLayoutProblemKind::lpPressure);
  // The translator is global. Resetting it before the checks keeps it from later tests and lets
  // the last check see the untranslated text.
  SetTranslator(nullptr);
  EXPECT_EQ(translated, u"EN 气压必须大于 0");
  EXPECT_EQ(LayoutProblemText(TLayoutProblemKind::lpPressure), u"气压必须大于 0");
}
