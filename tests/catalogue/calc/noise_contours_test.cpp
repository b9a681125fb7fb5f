#include "catalogue/calc/noise_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/catalogue/calc/noise_grid_support.h"

namespace {

// A frame of Columns x Rows nodes 1 m apart, its south-west node at (0, 0).
TGridFrame UnitFrame(int Columns, int Rows) {
  TGridFrame F;
  F.Spacing = 1.0;
  F.FirstColumn = 0;
  F.TopRow = Rows - 1;
  F.Columns = Columns;
  F.Rows = Rows;
  return F;
}

// Twice the signed area of a closed line: negative when it runs clockwise.
double SignedArea(const TContourLine& Line) {
  double A = 0;
  for (size_t I = 0; I + 1 < Line.Points.size(); ++I)
    A += Line.Points[I].X * Line.Points[I + 1].Y - Line.Points[I + 1].X * Line.Points[I].Y;
  return A;
}

bool OnEdge(const TGridFrame& F, const TContourPoint& P) {
  return P.X == F.NodeX(0) || P.X == F.NodeX(F.Columns - 1) || P.Y == F.NodeY(0) ||
         P.Y == F.NodeY(F.Rows - 1);
}

// Whether segments AB and CD cross or touch.
bool Intersect(TContourPoint A, TContourPoint B, TContourPoint C, TContourPoint D) {
  auto Cross = [](TContourPoint O, TContourPoint P, TContourPoint Q) {
    return (P.X - O.X) * (Q.Y - O.Y) - (P.Y - O.Y) * (Q.X - O.X);
  };
  const double D1 = Cross(C, D, A), D2 = Cross(C, D, B), D3 = Cross(A, B, C), D4 = Cross(A, B, D);
  return ((D1 > 0) != (D2 > 0) || D1 == 0 || D2 == 0) && ((D3 > 0) != (D4 > 0) || D3 == 0 || D4 == 0) &&
         std::min(A.X, B.X) <= std::max(C.X, D.X) && std::min(C.X, D.X) <= std::max(A.X, B.X) &&
         std::min(A.Y, B.Y) <= std::max(C.Y, D.Y) && std::min(C.Y, D.Y) <= std::max(A.Y, B.Y);
}

// One cell (rows north first): the saddle's mean decides which corners join.
TEST(TraceContours, ASaddleCellJoinsTheCornersItsMeanSides) {
  struct TCase {
    std::vector<float> Plane;  // NW, NE, SW, SE
    bool InsideJoined;
  };
  const TCase Cases[] = {
      {{1.0f, 0.0f, 0.0f, 1.0f}, true},    // mean 0.5: at the level counts as inside
      {{1.0f, 0.0f, 0.0f, 0.9f}, false},   // mean 0.475
      {{0.0f, 1.0f, 1.0f, 0.2f}, true},    // mean 0.55
      {{0.0f, 0.6f, 0.6f, 0.0f}, false},   // mean 0.3
  };
  const TGridFrame F = UnitFrame(2, 2);
  for (const TCase& C : Cases) {
    const double Level = 0.5;
    const auto Lines = TraceContours(F, C.Plane, std::vector<double>{Level});
    ASSERT_EQ(Lines.size(), 2u);
    for (const TContourLine& L : Lines) {
      ASSERT_EQ(L.Points.size(), 2u);
      EXPECT_FALSE(L.Closed);
      // The corner cut off lies on the line's left (outside) when the
      // inside corners join, on its right (inside) when they do not.
      const TContourPoint A = L.Points[0], B = L.Points[1];
      const TContourPoint Mid{(A.X + B.X) / 2, (A.Y + B.Y) / 2};
      const TContourPoint Corner{std::round(Mid.X), std::round(Mid.Y)};
      const float Value = C.Plane[static_cast<size_t>((1 - Corner.Y) * 2 + Corner.X)];
      const double Side = (B.X - A.X) * (Corner.Y - A.Y) - (B.Y - A.Y) * (Corner.X - A.X);
      EXPECT_EQ(Value >= Level, Side < 0) << Value;
      EXPECT_EQ(C.InsideJoined, Value < Level);
    }
  }
}

TEST(TraceContours, ANodeAtTheLevelCountsAsInside) {
  // One peak node at exactly the level: the line passes through it.
  const TGridFrame F = UnitFrame(3, 3);
  const std::vector<float> Plane = {0, 0, 0, 0, 2, 0, 0, 0, 0};
  const auto At = TraceContours(F, Plane, std::vector<double>{2.0});
  ASSERT_EQ(At.size(), 1u);
  EXPECT_TRUE(At[0].Closed);
  for (const TContourPoint& P : At[0].Points) EXPECT_EQ(P, (TContourPoint{1, 1}));
  EXPECT_TRUE(TraceContours(F, Plane, std::vector<double>{2.001}).empty());
}

TEST(TraceContours, ALineEndsOnTheGridEdgeAndNoneForALevelNotReached) {
  // Level rising to the east: the 2.5 line runs from north to south edge.
  const TGridFrame F = UnitFrame(5, 4);
  std::vector<float> Plane;
  for (int R = 0; R < 4; ++R)
    for (int C = 0; C < 5; ++C) Plane.push_back(static_cast<float>(C + 0.1 * R));
  const auto Lines = TraceContours(F, Plane, std::vector<double>{2.5, 9.0, -1.0});
  ASSERT_EQ(Lines.size(), 1u);
  const TContourLine& L = Lines[0];
  EXPECT_FALSE(L.Closed);
  ASSERT_EQ(L.Points.size(), 4u);  // one point per row
  EXPECT_TRUE(OnEdge(F, L.Points.front()));
  EXPECT_TRUE(OnEdge(F, L.Points.back()));
  for (const TContourPoint& P : L.Points) {
    const int Row = 3 - static_cast<int>(P.Y);
    EXPECT_NEAR(P.X, 2.5 - 0.1 * Row, 1e-6);
  }
  // The inside (east) on the right: the line runs north.
  EXPECT_LT(L.Points.front().Y, L.Points.back().Y);
}

TEST(TraceContours, ANodeWithoutLevelIsOutside) {
  const TGridFrame F = UnitFrame(3, 1 + 2);
  const std::vector<float> Plane = {5, 5, 5, 5, kGridNoData, 5, 5, 5, 5};
  const auto Lines = TraceContours(F, Plane, std::vector<double>{4.0});
  ASSERT_EQ(Lines.size(), 1u);
  EXPECT_TRUE(Lines[0].Closed);
  EXPECT_GT(SignedArea(Lines[0]), 0.0);  // a hole: runs counter-clockwise
}

// A single turbine on hard and on porous ground, its foot on a node: every
// point of a contour at least four spacings from the foot lies where the
// point calculation gives the contour's level, within a tenth of a spacing;
// the lines are closed, run clockwise around the turbine and do not cross.
TEST(TraceContours, ContoursOfOneTurbineLieWhereTheReceiversHaveTheirLevel) {
  constexpr double kSpacing = 20.0;
  for (const double G : {0.0, 1.0}) {
    TImmissionLayout Layout;
    Layout.InsertTurbine(0, GridTurbine(u"T", 0, 0));
    TImmissionConditions Conditions;
    Conditions.Ground = {G, G, G};
    Layout.SetConditions(Conditions);
    const std::vector<TTurbineSoundPower> Sources = {TestSoundPower(100.0, 105.0)};
    TNoiseGridRequest Request;
    Request.Frame = GridFrameOfExtent(-1400, -1400, 1400, 1400, kSpacing);
    Request.Speeds = {10};
    const TNoiseGrid Grid = EvaluateNoiseGrid(Layout, Sources, Request);
    const std::vector<double> Levels = {35, 40, 45};
    const auto Lines = TraceContours(Grid.Frame(), Grid.Plane(0), Levels);
    ASSERT_EQ(Lines.size(), 3u) << G;

    // The level at distance D east of the foot, by the receivers' evaluation.
    auto LevelAt = [&](double D) {
      TImmissionLayout One = Layout;
      One.InsertReceiver(0, GridReceiver(u"r", D, 0, 4.0));
      return EvaluateImmission(One, Sources).Level(0, 10);
    };
    for (const TContourLine& L : Lines) {
      EXPECT_TRUE(L.Closed);
      EXPECT_LT(SignedArea(L), 0.0);
      double Near = 4 * kSpacing, Far = 1400;  // the level falls with distance
      ASSERT_GT(LevelAt(Near), L.Level);
      ASSERT_LT(LevelAt(Far), L.Level);
      for (int I = 0; I < 60; ++I) {
        const double Mid = (Near + Far) / 2;
        (LevelAt(Mid) >= L.Level ? Near : Far) = Mid;
      }
      int Checked = 0;
      for (const TContourPoint& P : L.Points) {
        const double D = std::hypot(P.X, P.Y);
        if (D < 4 * kSpacing) continue;
        ++Checked;
        EXPECT_NEAR(D, Near, kSpacing / 10) << G << " " << L.Level;
      }
      EXPECT_GT(Checked, 50);
    }
    for (size_t A = 0; A < Lines.size(); ++A)
      for (size_t B = A + 1; B < Lines.size(); ++B)
        for (size_t I = 0; I + 1 < Lines[A].Points.size(); ++I)
          for (size_t J = 0; J + 1 < Lines[B].Points.size(); ++J)
            ASSERT_FALSE(Intersect(Lines[A].Points[I], Lines[A].Points[I + 1], Lines[B].Points[J],
                                   Lines[B].Points[J + 1]));
  }
}

// Two turbines: lines of neighbouring levels close to each other never cross
// or touch, and a level no node reaches has no line.
TEST(TraceContours, LinesOfTwoTurbinesDoNotCross) {
  const TImmissionLayout Layout = TwoTurbineLayout();
  const auto Sources = TestSoundPowers(Layout);
  TNoiseGridRequest Request;
  Request.Frame = GridFrameOfExtent(-300, -300, 900, 300, 30);
  Request.Speeds = {12};
  const TNoiseGrid Grid = EvaluateNoiseGrid(Layout, Sources, Request);
  const std::vector<double> Levels = {50.0, 50.05, 52, 200};
  const auto Lines = TraceContours(Grid.Frame(), Grid.Plane(0), Levels);
  ASSERT_FALSE(Lines.empty());
  for (const TContourLine& L : Lines) {
    EXPECT_NE(L.Level, 200.0);
    if (!L.Closed) {
      EXPECT_TRUE(OnEdge(Grid.Frame(), L.Points.front()));
      EXPECT_TRUE(OnEdge(Grid.Frame(), L.Points.back()));
    }
  }
  for (size_t A = 0; A < Lines.size(); ++A)
    for (size_t B = A + 1; B < Lines.size(); ++B)
      for (size_t I = 0; I + 1 < Lines[A].Points.size(); ++I)
        for (size_t J = 0; J + 1 < Lines[B].Points.size(); ++J)
          ASSERT_FALSE(Intersect(Lines[A].Points[I], Lines[A].Points[I + 1], Lines[B].Points[J],
                                 Lines[B].Points[J + 1]))
              << Lines[A].Level << " " << Lines[B].Level;
}

TEST(DefaultContourLevels, EveryFiveDecibelsAndTheLimits) {
  const std::vector<double> Limits = {40.0, 42.0, 42.0, 61.5};
  EXPECT_EQ(DefaultContourLevels(Limits),
            (std::vector<double>{30, 35, 40, 42, 45, 50, 55, 60, 61.5}));
}

}  // namespace
