/*
 * Places the nodes of a noise map and computes the levels at them. The frame functions snap an
 * extent outwards to whole multiples of the spacing, take that extent from the turbines, or cut a
 * frame into bands of rows that keep their global indices. The evaluation allocates the grid, lets
 * worker threads draw rows from a shared counter, and sums the turbines' energy per node and speed
 * before converting it to a level. Workers write to separate rows, so the lock guards only the
 * progress count and the first exception.
 */
#include "catalogue/calc/noise_grid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr double kMaxSide = static_cast<double>(std::numeric_limits<int>::max());

int ThreadCount(int Asked, int Rows) {
  // hardware_concurrency may return 0, which the clamp raises to 1. More threads than rows would
  // find nothing to do.
  int Count = Asked > 0 ? Asked : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(Count, 1, std::max(Rows, 1));
}

}  // namespace

TGridFrame GridFrameOfExtent(double X0, double Y0, double X1, double Y1, double Spacing) {
  // The negated comparison also rejects NaN.
  if (!(Spacing > 0.0) || !std::isfinite(Spacing))
    throw std::invalid_argument("the grid spacing must be above 0");
  if (!std::isfinite(X0) || !std::isfinite(Y0) || !std::isfinite(X1) || !std::isfinite(Y1) ||
      !(X0 <= X1) || !(Y0 <= Y1))
    throw std::invalid_argument("the extent must run from the south-west to the north-east corner");
  const double West = std::floor(X0 / Spacing);
  const double East = std::ceil(X1 / Spacing);
  const double South = std::floor(Y0 / Spacing);
  const double North = std::ceil(Y1 / Spacing);
  // Checked while still double, because converting a value beyond int's range is undefined.
  if (East - West + 1.0 > kMaxSide || North - South + 1.0 > kMaxSide)
    throw std::invalid_argument("the grid has too many nodes");
  TGridFrame Frame;
  Frame.Spacing = Spacing;
  Frame.FirstColumn = static_cast<int64_t>(West);
  Frame.TopRow = static_cast<int64_t>(North);
  // Both edges are nodes, hence the 1: X from 12 to 38 at spacing 10 gives indices 1 to 4, so 4
  // columns at 10, 20, 30 and 40 m.
  Frame.Columns = static_cast<int>(East - West) + 1;
  Frame.Rows = static_cast<int>(North - South) + 1;
  return Frame;
}

TGridFrame GridFrameAroundTurbines(const TImmissionLayout& Layout, double Margin, double Spacing) {
  if (Layout.TurbineCount() == 0)
    throw std::invalid_argument("a grid around the turbines needs turbines");
  if (!(Margin >= 0.0)) throw std::invalid_argument("the margin must not be below 0");
  // The extent starts inverted, so the first turbine sets all four edges.
  double X0 = std::numeric_limits<double>::infinity(), Y0 = X0;
  double X1 = -X0, Y1 = -X0;
  for (const TLayoutTurbine& T : Layout.Turbines()) {
    X0 = std::min(X0, T.X);
    Y0 = std::min(Y0, T.Y);
    X1 = std::max(X1, T.X);
    Y1 = std::max(Y1, T.Y);
  }
  return GridFrameOfExtent(X0 - Margin, Y0 - Margin, X1 + Margin, Y1 + Margin, Spacing);
}

TGridFrame AutomaticNoiseMapFrame(const TImmissionLayout& Layout, int Nodes) {
  constexpr double kMargin = 1000.0;  // m
  // At a spacing of 1 m the node counts give the sides in metres, plus one.
  const TGridFrame Unit = GridFrameAroundTurbines(Layout, kMargin, 1.0);
  const double Side = std::max(Unit.Columns, Unit.Rows);
  const double Wanted = std::max(1.0, Side / Nodes);
  const double Decade = std::pow(10.0, std::floor(std::log10(Wanted)));
  // Applies when Wanted exceeds 5 decades, as 60 does, giving 100. A longer side of 5001 nodes
  // shared among 200 wants 25.005, so the decade is 10 and the step 5 gives 50 m.
  double Spacing = 10.0 * Decade;
  for (double Step : {1.0, 2.0, 5.0})
    if (Step * Decade >= Wanted) {
      Spacing = Step * Decade;
      break;
    }
  return GridFrameAroundTurbines(Layout, kMargin, Spacing);
}


TGridFrame GridTile(const TGridFrame& Frame, int K, int N) {
  if (N < 1 || K < 1 || K > N) throw std::invalid_argument("a tile K/N needs 1 <= K <= N");
  if (N > Frame.Rows) throw std::invalid_argument("more tiles than the grid has rows");
  const int Base = Frame.Rows / N;
  const int Extra = Frame.Rows % N;
  // Each earlier band with an extra row shifts the start by one: 10 rows in 3 bands give 4, 3 and
  // 3 rows, starting at rows 0, 4 and 7.
  const int First = (K - 1) * Base + std::min(K - 1, Extra);
  TGridFrame Tile = Frame;
  // Global row indices fall towards the south, so the offset is subtracted.
  Tile.TopRow = Frame.TopRow - First;
  Tile.Rows = Base + (K <= Extra ? 1 : 0);
  return Tile;
}

// The level count reads the members, not the parameters, since Speeds has been moved from by then;
// this relies on FLevels being declared last.
TNoiseGrid::TNoiseGrid(TGridFrame Frame, std::vector<int> Speeds)
    : FFrame(Frame),
      FSpeeds(std::move(Speeds)),
      FLevels(static_cast<size_t>(FFrame.NodeCount()) * FSpeeds.size(), kGridNoData) {}

std::span<const float> TNoiseGrid::Plane(int Index) const {
  const size_t Size = static_cast<size_t>(FFrame.NodeCount());
  return std::span<const float>(FLevels).subspan(static_cast<size_t>(Index) * Size, Size);
}

std::span<float> TNoiseGrid::Plane(int Index) {
  const size_t Size = static_cast<size_t>(FFrame.NodeCount());
  return std::span<float>(FLevels).subspan(static_cast<size_t>(Index) * Size, Size);
}

TNoiseGrid EvaluateNoiseGrid(const TImmissionLayout& Layout,
                             std::span<const TTurbineSoundPower> Sources,
                             const TNoiseGridRequest& Request) {
  if (Sources.size() != static_cast<size_t>(Layout.TurbineCount()))
    throw std::invalid_argument("one sound power per turbine is needed");
  std::vector<int> Speeds = Request.Speeds;
  if (Speeds.empty())
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Speeds.push_back(V);
  for (int V : Speeds)
    if (V < kMinWindSpeed || V > kMaxWindSpeed)
      throw std::invalid_argument("a wind speed of the grid lies outside 1..25 m/s");
  const TGridFrame& Frame = Request.Frame;
  TNoiseGrid Grid(Frame, Speeds);
  if (Frame.NodeCount() == 0) return Grid;

  const TImmissionEvaluator Evaluator(Layout, Sources);
  // The turbines that radiate, in turbine order: the receivers skip the
  // others alike.
  std::vector<int> Active;
  for (int T = 0; T < Evaluator.TurbineCount(); ++T)
    if (Evaluator.Radiates(T)) Active.push_back(T);

  std::atomic<int> NextRow{0};
  std::mutex ProgressLock;
  int RowsDone = 0;
  std::exception_ptr Failure;
  std::atomic<bool> Failed{false};
  const size_t Columns = static_cast<size_t>(Frame.Columns);
  const size_t PlaneSize = static_cast<size_t>(Frame.NodeCount());
  // Taken once before the threads start; each worker writes only the elements of its own rows, so
  // no lock is needed.
  float* const Levels = Grid.Plane(0).data();

  auto Work = [&] {
    // Buffers belong to one worker and are reused for its rows. Elevation stays 0 when the request
    // gives no elevations.
    std::vector<double> Elevation(Columns, 0.0);
    std::vector<double> Total(Speeds.size());
    TLayoutReceiver Node;
    Node.Height = Request.Height;
    try {
      // The atomic increment gives each row to one worker. After a failure the others finish their
      // current row and stop.
      for (int Row = NextRow++; Row < Frame.Rows && !Failed; Row = NextRow++) {
        if (Request.Cancel && Request.Cancel->load()) throw ENoiseGridCancelled{};
        if (Request.Elevations) Request.Elevations(Frame, Row, Elevation);
        Node.Y = Frame.NodeY(Row);
        const size_t RowStart = static_cast<size_t>(Row) * Columns;
        for (size_t C = 0; C < Columns; ++C) {
          Node.X = Frame.NodeX(static_cast<int>(C));
          Node.Elevation = Elevation[C];
          std::fill(Total.begin(), Total.end(), 0.0);
          for (const int T : Active) {
            // The transmission does not depend on the wind speed, so it is computed once per
            // turbine and node.
            const TBandLevels Transmission = Evaluator.Transmission(Evaluator.Path(T, Node));
            for (size_t S = 0; S < Total.size(); ++S)
              Total[S] += Evaluator.SpeedEnergy(T, Speeds[S], Transmission);
          }
          for (size_t S = 0; S < Total.size(); ++S) {
            const double Level = Evaluator.Level(Total[S]);
            Levels[S * PlaneSize + RowStart + C] =
                Level > kNoValue ? static_cast<float>(Level) : kGridNoData;
          }
        }
        if (Request.Progress) {
          std::lock_guard Lock(ProgressLock);
          // Counting under the lock keeps the reported numbers rising.
          Request.Progress(++RowsDone, Frame.Rows);
        }
      }
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is carried to the
      // caller. A lock held around Progress is already released here by unwinding.
      std::lock_guard Lock(ProgressLock);
      if (!Failure) Failure = std::current_exception();
      Failed = true;
    }
  };

  const int Threads = ThreadCount(Request.Threads, Frame.Rows);
  std::vector<std::thread> Pool;
  // Starts at 1 because the calling thread works as well.
  for (int I = 1; I < Threads; ++I) Pool.emplace_back(Work);
  Work();
  for (std::thread& T : Pool) T.join();
  // Failure can be read without the lock once all workers are joined.
  if (Failure) std::rethrow_exception(Failure);
  return Grid;
}
