/*
 * Checks the noise grid from its frame to its values. A frame places nodes on whole multiples of
 * the spacing, rows counted from the north, and can be cut into tiles; EvaluateNoiseGrid then
 * gives one plane of float levels per speed. The receiver evaluation serves as the reference for
 * single nodes, and a run on one thread as the reference for other thread counts and for tiles.
 * The last tests cover nodes without a level, ground elevations from a callback, and how errors
 * and a cancel reach the caller.
 */
#include "catalogue/calc/noise_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "tests/catalogue/calc/noise_grid_support.h"

namespace {

TEST(GridFrameOfExtent, SnapsTheExtentOutwardsToMultiplesOfTheSpacing) {
  struct TCase {
    double X0, Y0, X1, Y1, Spacing;
    int64_t FirstColumn, TopRow;
    int Columns, Rows;
    double OriginX, OriginY;
  };
  // First case, spacing 10: -15 snaps to column -2 and 42 to column 5, which makes 8 columns; 57
  // snaps to row 6 and 3 to row 0, which makes 7 rows. The origin lies half a spacing outside the
  // north-west node: (-2 - 0.5) x 10 = -25 and (6 + 0.5) x 10 = 65.
  const TCase Cases[] = {
      {-15, 3, 42, 57, 10, -2, 6, 8, 7, -25, 65},      // every edge snaps out
      {0, 0, 100, 50, 25, 0, 2, 5, 3, -12.5, 62.5},    // edges on nodes stay
      {7, 7, 7, 7, 5, 1, 2, 2, 2, 2.5, 12.5},          // a point: the cell around it
      {-100, -100, -90, -90, 10, -10, -9, 2, 2, -105, -85},
  };
  for (const TCase& C : Cases) {
    const TGridFrame F = GridFrameOfExtent(C.X0, C.Y0, C.X1, C.Y1, C.Spacing);
    EXPECT_EQ(F.FirstColumn, C.FirstColumn) << C.X0;
    EXPECT_EQ(F.TopRow, C.TopRow) << C.X0;
    EXPECT_EQ(F.Columns, C.Columns) << C.X0;
    EXPECT_EQ(F.Rows, C.Rows) << C.X0;
    EXPECT_EQ(F.OriginX(), C.OriginX) << C.X0;
    EXPECT_EQ(F.OriginY(), C.OriginY) << C.X0;
    EXPECT_LE(F.NodeX(0), C.X0);
    EXPECT_GE(F.NodeX(F.Columns - 1), C.X1);
    EXPECT_GE(F.NodeY(0), C.Y1);
    EXPECT_LE(F.NodeY(F.Rows - 1), C.Y0);
  }
}

TEST(GridFrameOfExtent, RefusesWhatIsNoGrid) {
  EXPECT_THROW(GridFrameOfExtent(0, 0, 10, 10, 0), std::invalid_argument);
  EXPECT_THROW(GridFrameOfExtent(0, 0, 10, 10, -1), std::invalid_argument);
  EXPECT_THROW(GridFrameOfExtent(10, 0, 0, 10, 1), std::invalid_argument);
  // NaN compares false with everything, so a check for swapped edges alone would let it through.
  EXPECT_THROW(GridFrameOfExtent(0, 0, NAN, 10, 1), std::invalid_argument);
  // 1e12 / 1e-3 makes 1e15 columns, more than an int column count can hold.
  EXPECT_THROW(GridFrameOfExtent(0, 0, 1e12, 1, 1e-3), std::invalid_argument);
}

TEST(GridTile, SplitsTheRowsIntoBandsThatCoverTheFrameOnce) {
  const TGridFrame Frame = GridFrameOfExtent(0, 0, 40, 90, 10);  // 10 rows
  ASSERT_EQ(Frame.Rows, 10);
  // 10 rows in 4 tiles are 2 each with 2 left over, and the first tiles take one more apiece. The
  // top rows are then 9, 6, 3 and 1.
  const int Expected[] = {3, 3, 2, 2};
  int64_t NextTop = Frame.TopRow;
  for (int K = 1; K <= 4; ++K) {
    const TGridFrame Tile = GridTile(Frame, K, 4);
    EXPECT_EQ(Tile.Rows, Expected[K - 1]) << K;
    EXPECT_EQ(Tile.TopRow, NextTop) << K;
    EXPECT_EQ(Tile.Columns, Frame.Columns);
    EXPECT_EQ(Tile.FirstColumn, Frame.FirstColumn);
    NextTop -= Tile.Rows;
  }
  EXPECT_EQ(NextTop, Frame.TopRow - Frame.Rows);
  EXPECT_EQ(GridTile(Frame, 1, 1), Frame);
  // Tiles count from 1, and there may not be more of them than rows.
  EXPECT_THROW(GridTile(Frame, 0, 4), std::invalid_argument);
  EXPECT_THROW(GridTile(Frame, 5, 4), std::invalid_argument);
  EXPECT_THROW(GridTile(Frame, 1, 11), std::invalid_argument);
}

// Two turbines of different hub heights and elevations, the margin and LA90
// on: every node is the float of the level a receiver there gets.
TEST(EvaluateNoiseGrid, ANodeIsTheFloatOfTheLevelOfAReceiverThere) {
  TImmissionLayout Layout = TwoTurbineLayout();
  TImmissionConditions Conditions = Layout.Conditions();
  Conditions.UncertaintyMargin = 1.5;
  Conditions.ReportLA90 = true;
  Conditions.C0 = 1.0;
  // Has to precede TestSoundPowers, which reads the margin from the layout's conditions.
  Layout.SetConditions(Conditions);
  const auto Sources = TestSoundPowers(Layout);
  TNoiseGridRequest Request;
  Request.Frame = GridFrameOfExtent(-150, -120, 720, 260, 60);  // contains T1's foot
  Request.Height = 5.0;
  Request.Speeds = {3, 8, 25};
  Request.Threads = 3;
  const TNoiseGrid Grid = EvaluateNoiseGrid(Layout, Sources, Request);
  ASSERT_EQ(Grid.Speeds(), Request.Speeds);

  // Receivers are appended row by row in the order of the nodes, and the layout starts without
  // any; the index R x Columns + C below rests on that.
  TImmissionLayout Receivers = Layout;
  for (int R = 0; R < Request.Frame.Rows; ++R)
    for (int C = 0; C < Request.Frame.Columns; ++C)
      Receivers.InsertReceiver(Receivers.ReceiverCount(),
                               GridReceiver(u"n", Request.Frame.NodeX(C), Request.Frame.NodeY(R), 5.0));
  const TImmissionResult Result = EvaluateImmission(Receivers, Sources);
  // Counts nodes exactly on T1's foot, where the horizontal distance is zero, so that a changed
  // frame cannot lose this case unnoticed.
  int Foot = 0;
  for (int R = 0; R < Request.Frame.Rows; ++R) {
    for (int C = 0; C < Request.Frame.Columns; ++C) {
      const int Receiver = R * Request.Frame.Columns + C;
      if (Request.Frame.NodeX(C) == 0.0 && Request.Frame.NodeY(R) == 0.0) ++Foot;
      for (int S = 0; S < 3; ++S) {
        const double Level = Result.Level(Receiver, Request.Speeds[static_cast<size_t>(S)]);
        ASSERT_GT(Level, 0.0);
        EXPECT_EQ(Grid.Level(S, R, C), static_cast<float>(Level)) << R << " " << C << " " << S;
      }
    }
  }
  EXPECT_EQ(Foot, 1);
}

TEST(EvaluateNoiseGrid, ThreadsAndTilesGiveTheSameBits) {
  const TImmissionLayout Layout = TwoTurbineLayout();
  const auto Sources = TestSoundPowers(Layout);
  TNoiseGridRequest Request;
  Request.Frame = GridFrameOfExtent(-400, -300, 900, 300, 25);
  Request.Threads = 1;
  const TNoiseGrid One = EvaluateNoiseGrid(Layout, Sources, Request);
  // Speeds were left unset, which gives all 25; plane S then belongs to S + 1 m/s, and plane 6 is
  // the 7 m/s the tiles are compared with.
  ASSERT_EQ(One.Speeds().size(), 25u);
  Request.Threads = 4;
  const TNoiseGrid Four = EvaluateNoiseGrid(Layout, Sources, Request);
  for (int S = 0; S < 25; ++S)
    ASSERT_EQ(std::memcmp(One.Plane(S).data(), Four.Plane(S).data(), One.Plane(S).size_bytes()),
              0)
        << S;
  // Tiles of 3 computed alone: their rows are the whole grid's rows.
  const TGridFrame Whole = Request.Frame;
  int Row = 0;
  for (int K = 1; K <= 3; ++K) {
    Request.Frame = GridTile(Whole, K, 3);
    Request.Threads = K;
    Request.Speeds = {7};
    const TNoiseGrid Tile = EvaluateNoiseGrid(Layout, Sources, Request);
    for (int R = 0; R < Request.Frame.Rows; ++R, ++Row)
      for (int C = 0; C < Whole.Columns; ++C)
        ASSERT_EQ(std::memcmp(&Tile.Plane(0)[static_cast<size_t>(R * Whole.Columns + C)],
                              &One.Plane(6)[static_cast<size_t>(Row * Whole.Columns + C)],
                              sizeof(float)),
                  0)
            << K << " " << R << " " << C;
  }
  EXPECT_EQ(Row, Whole.Rows);
}

TEST(EvaluateNoiseGrid, ASpeedWithoutLevelIsNoDataAndTheGroundFollowsTheElevations) {
  const TImmissionLayout Layout = TwoTurbineLayout();
  auto Sources = TestSoundPowers(Layout);
  for (auto& Bands : Sources[0].BandLw) Bands.fill(kNoValue);  // T1 silent
  Sources[1].BandLw[1].fill(kNoValue);                          // T2 silent at 2 m/s
  TNoiseGridRequest Request;
  Request.Frame = GridFrameOfExtent(0, 0, 100, 100, 50);
  Request.Speeds = {2, 9};
  // For the node at (50, 100), row 0 and column 1, this gives 0.1 x 50 + 100 = 105, the elevation
  // of the receiver it is compared with.
  Request.Elevations = [](const TGridFrame& F, int Row, std::span<double> Out) {
    for (size_t C = 0; C < Out.size(); ++C) Out[C] = 0.1 * F.NodeX(static_cast<int>(C)) + F.NodeY(Row);
  };
  const TNoiseGrid Grid = EvaluateNoiseGrid(Layout, Sources, Request);
  TImmissionLayout One = Layout;
  One.InsertReceiver(0, GridReceiver(u"r", 50, 100, 4.0, 0.1 * 50 + 100));
  const TImmissionResult Result = EvaluateImmission(One, Sources);
  for (int R = 0; R < 3; ++R)
    for (int C = 0; C < 3; ++C) EXPECT_EQ(Grid.Level(0, R, C), kGridNoData);
  EXPECT_EQ(Grid.Level(1, 0, 1), static_cast<float>(Result.Level(0, 9)));
  EXPECT_NE(Grid.Level(1, 0, 1), Grid.Level(1, 0, 0));

  // An exception from the callback must reach the caller with its type kept.
  Request.Elevations = [](const TGridFrame&, int Row, std::span<double>) {
    if (Row == 2) throw std::runtime_error("no ground under row 2");
  };
  EXPECT_THROW(EvaluateNoiseGrid(Layout, Sources, Request), std::runtime_error);
}

TEST(EvaluateNoiseGrid, ACancelStopsIt) {
  const TImmissionLayout Layout = TwoTurbineLayout();
  const auto Sources = TestSoundPowers(Layout);
  std::atomic<bool> Cancel{false};
  TNoiseGridRequest Request;
  Request.Frame = GridFrameOfExtent(0, 0, 1000, 1000, 10);
  Request.Speeds = {8};
  Request.Threads = 2;
  Request.Cancel = &Cancel;
  // A plain int, so the test relies on Progress calls that do not overlap.
  int Last = 0;
  Request.Progress = [&](int Done, int Rows) {
    EXPECT_GT(Done, Last);
    EXPECT_EQ(Rows, 101);
    Last = Done;
    if (Done == 5) Cancel = true;
  };
  EXPECT_THROW(EvaluateNoiseGrid(Layout, Sources, Request), ENoiseGridCancelled);
  // Rows under way when the flag is set may still finish, so the end is only bounded: 5 or more,
  // but not all 101.
  EXPECT_LT(Last, 101);
  EXPECT_GE(Last, 5);
}

}  // namespace
