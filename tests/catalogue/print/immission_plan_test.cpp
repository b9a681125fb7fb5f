#include "catalogue/print/immission_plan.h"

#include <gtest/gtest.h>

#include "lib/text.h"
#include "tests/catalogue/print/fake_surface.h"

namespace {

bool Overlap(const TPrintRect& A, const TPrintRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

TEST(PlanScale, IsTheRoundScaleAtWhichTheExtentFits) {
  const struct {
    double Metres, Centimetres, Scale;
  } Cases[] = {
      {2000, 10, 20000},  // exactly
      {2001, 10, 25000},
      {3472, 17, 25000},
      {9000, 12, 100000},
      {10, 10, 100},  // never larger than 1:100
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(PlanScale(Case.Metres, Case.Centimetres), Case.Scale) << Case.Metres;
}

// Labels of 10 pixels per character and 10 pixels high, symbols of 3 pixels.
std::vector<TPlacedLabel> Place(const std::vector<TPlanLabel>& Labels, const TPrintRect& Bounds,
                                const std::vector<TPrintRect>& Obstacles = {}) {
  return PlacePlanLabels(
      Labels, [](const std::u16string& Text) { return static_cast<int>(Text.size()) * 10; }, 10,
      3, Bounds, Obstacles);
}

TEST(PlacePlanLabels, NoLabelOverlapsAnotherASymbolOrAnObstacle) {
  // A row of symbols 40 pixels apart: each 30-pixel name fits to the right
  // only for the last one, the others go above and below.
  std::vector<TPlanLabel> Labels;
  for (int i = 0; i < 6; ++i) Labels.push_back({u"T" + FromUtf8(std::to_string(i)) + u"x", 100 + 40 * i, 200});
  Labels.push_back({u"R1", 300, 220});
  const TPrintRect Bounds{0, 0, 600, 400};
  const TPrintRect Obstacle{330, 180, 400, 215};
  const auto Placed = Place(Labels, Bounds, {Obstacle});
  ASSERT_EQ(Placed.size(), Labels.size());
  for (size_t i = 0; i < Placed.size(); ++i) {
    EXPECT_FALSE(Placed[i].Numbered) << i;
    EXPECT_FALSE(Overlap(Placed[i].Box, Obstacle)) << i;
    for (size_t j = 0; j < Labels.size(); ++j) {
      const TPrintRect Symbol{Labels[j].X - 3, Labels[j].Y - 3, Labels[j].X + 3, Labels[j].Y + 3};
      EXPECT_FALSE(Overlap(Placed[i].Box, Symbol)) << i << " on symbol " << j;
      if (j != i) {
        EXPECT_FALSE(Overlap(Placed[i].Box, Placed[j].Box)) << i << " on " << j;
      }
    }
  }
}

TEST(PlacePlanLabels, WhereNoSideIsFreeTheSymbolGetsANumberOrNoLabel) {
  // Five symbols on top of each other: the names take the four sides and the
  // fifth finds no room for its name nor its number.
  std::vector<TPlanLabel> Stacked(5, TPlanLabel{u"Receiver", 100, 100});
  const auto Crowded = Place(Stacked, {0, 0, 400, 400});
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Crowded[i].Numbered || Crowded[i].Hidden) << i;
  EXPECT_TRUE(Crowded[4].Hidden);
  // A long name hemmed in: above, below and to the left blocked, to the
  // right room for 40 pixels only - enough for its number, not its name.
  const std::vector<TPrintRect> Walls{{0, 0, 400, 92}, {0, 108, 400, 400}, {0, 92, 96, 108},
                                      {150, 92, 400, 108}};
  const auto Hemmed = Place({{u"Long name", 100, 100}, {u"Other", 100, 100}}, {0, 0, 400, 400}, Walls);
  EXPECT_TRUE(Hemmed[0].Numbered);
  EXPECT_FALSE(Hemmed[0].Hidden);
  EXPECT_EQ(Hemmed[0].Number, 1);
  for (const TPrintRect& Wall : Walls) EXPECT_FALSE(Overlap(Hemmed[0].Box, Wall));
  // The number took the only room: the second symbol's label is hidden.
  EXPECT_TRUE(Hemmed[1].Hidden);
}

// Two turbines at the north edge of the plan, their receivers far to the
// south: the distance rings around the turbines run out of the plan's frame
// at its top, where a ring label would be cut by the frame's clip. Every
// ring label that is drawn lies wholly inside the frame.
TEST(PrintImmissionPlan, DrawsOnlyRingLabelsThatFitInsideTheFrame) {
  TImmissionLayout Layout;
  for (const double X : {0.0, 100.0})
    Layout.InsertTurbine(Layout.TurbineCount(), TLayoutTurbine{u"T", X, 0, 0, {u"E", u"V"}, 1,
                                                               std::nullopt, false, std::nullopt});
  for (const double Y : {-1500.0, -700.0})
    Layout.InsertReceiver(Layout.ReceiverCount(), TLayoutReceiver{u"R", 50, Y, 4, 0, 40.0, {}});
  TFakePrinter Printer;
  TPrintJob Job(Printer);
  PrintImmissionPlan(Layout, Job, TPrintFont{});
  Job.EndJob();
  // Distances are the rings' labels, except the scale bar's, which stands on
  // the baseline of the bar's "0".
  const auto Zero = Printer.Surface().Find("0");
  ASSERT_EQ(Zero.size(), 1u);
  int RingLabels = 0;
  for (const TFakeSurface::TText& Text : Printer.Surface().Texts) {
    const bool Distance = Text.Text.ends_with(" m") || Text.Text.ends_with(" km");
    if (!Distance || Text.y == Zero.front()->y) continue;
    ++RingLabels;
    EXPECT_TRUE(Text.Visible) << Text.Text << " at " << Text.x << "," << Text.y;
  }
  EXPECT_GE(RingLabels, 1);
}

}  // namespace
