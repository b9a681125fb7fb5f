#include "catalogue/calc/noise_contours.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

// Edges of the nodes' lattice: horizontal ones join (c, r) and (c + 1, r),
// vertical ones (c, r) and (c, r + 1).
class TEdgeIndex {
 public:
  explicit TEdgeIndex(const TGridFrame& Frame)
      : FColumns(Frame.Columns),
        FHorizontal(static_cast<int64_t>(Frame.Columns - 1) * Frame.Rows) {}
  int64_t Horizontal(int C, int R) const { return static_cast<int64_t>(R) * (FColumns - 1) + C; }
  int64_t Vertical(int C, int R) const {
    return FHorizontal + static_cast<int64_t>(R) * FColumns + C;
  }
  int64_t HorizontalCount() const { return FHorizontal; }

 private:
  int FColumns;
  int64_t FHorizontal;
};

// One step of a line through one cell: from the crossing of edge From to
// that of edge To.
struct TSegment {
  int64_t From;
  int64_t To;
};

struct TCorner {
  int C, R;
};

class TTracer {
 public:
  TTracer(const TGridFrame& Frame, std::span<const float> Plane)
      : FFrame(Frame), FPlane(Plane), FEdges(Frame) {}

  void Trace(double Level, std::vector<TContourLine>& Out);

 private:
  double Value(int C, int R) const {
    return FPlane[static_cast<size_t>(R) * static_cast<size_t>(FFrame.Columns) +
                  static_cast<size_t>(C)];
  }
  bool Inside(int C, int R) const {
    const float V = FPlane[static_cast<size_t>(R) * static_cast<size_t>(FFrame.Columns) +
                           static_cast<size_t>(C)];
    return V != kGridNoData && V >= FLevel;
  }
  // Where the level crosses an edge (one end inside, one outside), from the
  // edge's own nodes so that both cells of the edge compute the same point.
  TContourPoint EdgePoint(int64_t EdgeId) const;
  int64_t EdgeOf(TCorner A, TCorner B) const {
    if (A.R == B.R) return FEdges.Horizontal(std::min(A.C, B.C), A.R);
    return FEdges.Vertical(A.C, std::min(A.R, B.R));
  }
  void CellSegments(int C, int R);

  const TGridFrame& FFrame;
  std::span<const float> FPlane;
  TEdgeIndex FEdges;
  double FLevel = 0.0;
  std::vector<TSegment> FSegments;
};

TContourPoint TTracer::EdgePoint(int64_t EdgeId) const {
  TCorner A, B;
  if (EdgeId < FEdges.HorizontalCount()) {
    const int Width = FFrame.Columns - 1;
    A = {static_cast<int>(EdgeId % Width), static_cast<int>(EdgeId / Width)};
    B = {A.C + 1, A.R};
  } else {
    const int64_t Id = EdgeId - FEdges.HorizontalCount();
    A = {static_cast<int>(Id % FFrame.Columns), static_cast<int>(Id / FFrame.Columns)};
    B = {A.C, A.R + 1};
  }
  const double Va = Value(A.C, A.R);
  const double Vb = Value(B.C, B.R);
  // An edge to a node without a level is crossed half-way.
  double T = 0.5;
  if (Va != kGridNoData && Vb != kGridNoData) T = std::clamp((FLevel - Va) / (Vb - Va), 0.0, 1.0);
  const double Xa = FFrame.NodeX(A.C), Ya = FFrame.NodeY(A.R);
  const double Xb = FFrame.NodeX(B.C), Yb = FFrame.NodeY(B.R);
  return {Xa + T * (Xb - Xa), Ya + T * (Yb - Ya)};
}

void TTracer::CellSegments(int C, int R) {
  // Corners counter-clockwise on the map (x east, y north; rows run south).
  const std::array<TCorner, 4> Corner = {
      TCorner{C, R + 1}, TCorner{C + 1, R + 1}, TCorner{C + 1, R}, TCorner{C, R}};
  std::array<bool, 4> In;
  int InsideCount = 0;
  for (size_t I = 0; I < 4; ++I) {
    In[I] = Inside(Corner[I].C, Corner[I].R);
    InsideCount += In[I] ? 1 : 0;
  }
  if (InsideCount == 0 || InsideCount == 4) return;
  // Crossings along the boundary in counter-clockwise order: an entry where
  // edge I runs from outside to inside, an exit where it runs out.
  std::array<int, 4> Edge{};
  std::array<bool, 4> Entry{};
  int Count = 0;
  for (int I = 0; I < 4; ++I) {
    const int J = (I + 1) % 4;
    if (In[static_cast<size_t>(I)] == In[static_cast<size_t>(J)]) continue;
    Edge[static_cast<size_t>(Count)] = I;
    Entry[static_cast<size_t>(Count)] = In[static_cast<size_t>(J)];
    ++Count;
  }
  auto EdgeId = [&](int K) {
    const int I = Edge[static_cast<size_t>(K)];
    return EdgeOf(Corner[static_cast<size_t>(I)], Corner[static_cast<size_t>((I + 1) % 4)]);
  };
  // An entry joins the exit after it (cutting off the inside arc between
  // them) or, in a saddle whose centre is inside, the exit before it
  // (cutting off the outside arc): either way the inside stays on the right.
  bool JoinNext = true;
  if (Count == 4) {
    double Mean = 0.0;
    for (const TCorner& K : Corner) {
      const double V = Value(K.C, K.R);
      Mean += V == kGridNoData ? FLevel - 1.0 : V;
    }
    JoinNext = !(Mean / 4.0 >= FLevel);
  }
  for (int K = 0; K < Count; ++K) {
    if (!Entry[static_cast<size_t>(K)]) continue;
    const int Other = JoinNext ? (K + 1) % Count : (K + Count - 1) % Count;
    FSegments.push_back({EdgeId(K), EdgeId(Other)});
  }
}

void TTracer::Trace(double Level, std::vector<TContourLine>& Out) {
  FLevel = Level;
  FSegments.clear();
  for (int R = 0; R + 1 < FFrame.Rows; ++R)
    for (int C = 0; C + 1 < FFrame.Columns; ++C) CellSegments(C, R);
  if (FSegments.empty()) return;

  // Each crossed edge starts at most one segment and ends at most one:
  // the segments sorted by the edge they start at find their successors.
  std::vector<size_t> Order(FSegments.size());
  for (size_t I = 0; I < Order.size(); ++I) Order[I] = I;
  std::sort(Order.begin(), Order.end(),
            [&](size_t A, size_t B) { return FSegments[A].From < FSegments[B].From; });
  auto StartingAt = [&](int64_t EdgeId) -> int64_t {
    auto It = std::lower_bound(Order.begin(), Order.end(), EdgeId,
                               [&](size_t S, int64_t E) { return FSegments[S].From < E; });
    if (It == Order.end() || FSegments[*It].From != EdgeId) return -1;
    return static_cast<int64_t>(*It);
  };
  std::vector<char> HasPredecessor(FSegments.size(), 0);
  for (const TSegment& S : FSegments)
    if (const int64_t Next = StartingAt(S.To); Next >= 0)
      HasPredecessor[static_cast<size_t>(Next)] = 1;

  std::vector<char> Used(FSegments.size(), 0);
  auto Follow = [&](size_t First) {
    TContourLine Line;
    Line.Level = Level;
    Line.Points.push_back(EdgePoint(FSegments[First].From));
    int64_t S = static_cast<int64_t>(First);
    while (S >= 0 && !Used[static_cast<size_t>(S)]) {
      Used[static_cast<size_t>(S)] = 1;
      const int64_t To = FSegments[static_cast<size_t>(S)].To;
      Line.Points.push_back(EdgePoint(To));
      S = StartingAt(To);
    }
    Line.Closed = S == static_cast<int64_t>(First);
    Out.push_back(std::move(Line));
  };
  // Open lines first (they start on the grid's edge), then the closed ones.
  for (size_t S = 0; S < FSegments.size(); ++S)
    if (!HasPredecessor[S]) Follow(S);
  for (size_t S = 0; S < FSegments.size(); ++S)
    if (!Used[S]) Follow(S);
}

}  // namespace

std::vector<TContourLine> TraceContours(const TGridFrame& Frame, std::span<const float> Plane,
                                        std::span<const double> Levels) {
  if (Plane.size() != static_cast<size_t>(Frame.NodeCount()))
    throw std::invalid_argument("the plane does not match the grid");
  std::vector<TContourLine> Lines;
  if (Frame.Columns < 2 || Frame.Rows < 2) return Lines;
  TTracer Tracer(Frame, Plane);
  for (double Level : Levels) Tracer.Trace(Level, Lines);
  return Lines;
}

std::vector<double> DefaultContourLevels(std::span<const double> Extra) {
  std::vector<double> Levels;
  for (int L = 30; L <= 60; L += 5) Levels.push_back(L);
  for (double L : Extra)
    if (std::find(Levels.begin(), Levels.end(), L) == Levels.end()) Levels.push_back(L);
  std::sort(Levels.begin(), Levels.end());
  return Levels;
}
