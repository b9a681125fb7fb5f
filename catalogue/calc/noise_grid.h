#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"

// The immission level on a regular grid of points around a layout: a noise
// map. Every node is evaluated like a receiver at the node's place and
// height, with the same arithmetic (PathTransmission, PathEnergy and the
// same turbine and band order), so a node's level is the level a receiver
// there gets, rounded to float.
//
// Nodes lie on whole multiples of the spacing, x = column index × spacing
// (east), y = row index × spacing (north), indices counted from the
// coordinate origin, so that a part of a map (a tile of whole rows) computes
// the very same coordinates as the whole map. Row 0 of a grid is its
// northernmost row, as rasters store them.

// The nodes of a map or of a part of it. Coordinates in m.
struct TGridFrame {
  double Spacing = 10.0;    // m between neighbouring nodes
  int64_t FirstColumn = 0;  // global index of the westernmost column
  int64_t TopRow = 0;       // global index of the northernmost row
  int Columns = 0;
  int Rows = 0;

  double NodeX(int Column) const { return static_cast<double>(FirstColumn + Column) * Spacing; }
  double NodeY(int Row) const { return static_cast<double>(TopRow - Row) * Spacing; }
  // The raster's corner: the first node less half a spacing (west, north).
  double OriginX() const { return NodeX(0) - 0.5 * Spacing; }
  double OriginY() const { return NodeY(0) + 0.5 * Spacing; }
  int64_t NodeCount() const { return static_cast<int64_t>(Columns) * Rows; }
  bool operator==(const TGridFrame&) const = default;
};

// The smallest frame whose nodes cover X0..X1 × Y0..Y1 (m): the extent's
// edges snap outwards to multiples of Spacing. Throws std::invalid_argument
// for a spacing not above 0, an empty or reversed extent, or more nodes than
// a raster holds (2^31 - 1 per side).
TGridFrame GridFrameOfExtent(double X0, double Y0, double X1, double Y1, double Spacing);

// The frame around the turbines of Layout with Margin (m) on every side.
// Throws std::invalid_argument for a layout without turbines.
TGridFrame GridFrameAroundTurbines(const TImmissionLayout& Layout, double Margin, double Spacing);

// The frame of a map of the whole farm when the user names no grid (the
// layout window's map, the report's map page): a margin of 1000 m around
// the turbines and a spacing of 1, 2 or 5 × 10^n m that gives about Nodes
// nodes on the longer side. Throws like GridFrameAroundTurbines.
TGridFrame AutomaticNoiseMapFrame(const TImmissionLayout& Layout, int Nodes = 200);

// Part K (1..N) of a frame split into N bands of whole rows, north first:
// the rows are shared out as evenly as they go (the first bands one row
// more). Throws std::invalid_argument for K outside 1..N or more bands than rows.
TGridFrame GridTile(const TGridFrame& Frame, int K, int N);

// No level at a node (no turbine reaches it), as stored in the grid.
inline constexpr float kGridNoData = -9999.0f;

// Levels of the chosen speeds, dB(A) as float; a plane per speed, rows north
// first, columns west first.
class TNoiseGrid {
 public:
  TNoiseGrid() = default;
  TNoiseGrid(TGridFrame Frame, std::vector<int> Speeds);

  const TGridFrame& Frame() const { return FFrame; }
  const std::vector<int>& Speeds() const { return FSpeeds; }
  // The plane of Speeds()[Index].
  std::span<const float> Plane(int Index) const;
  std::span<float> Plane(int Index);
  float Level(int Index, int Row, int Column) const {
    return Plane(Index)[static_cast<size_t>(Row) * static_cast<size_t>(FFrame.Columns) +
                        static_cast<size_t>(Column)];
  }

 private:
  TGridFrame FFrame;
  std::vector<int> FSpeeds;
  std::vector<float> FLevels;  // speed-major planes
};

// Ground elevation (m above the common datum) of the nodes of one row of a
// frame: Out has the frame's column count. Called from the worker threads at
// once, each row once, so it must be safe to call concurrently. It throws
// where it has no elevation; the evaluation then stops and rethrows.
using TRowElevations = std::function<void(const TGridFrame& Frame, int Row, std::span<double> Out)>;

struct TNoiseGridRequest {
  TGridFrame Frame;
  double Height = kDefaultReceiverHeight;  // m above the local ground
  std::vector<int> Speeds;                 // m/s, each in 1..25; all 25 when empty
  TRowElevations Elevations;               // ground at 0 m when empty
  int Threads = 0;                         // 0: one per processor
  // Rows done of the frame's rows; called by the worker that finished a
  // row, one call at a time, in rising counts.
  std::function<void(int RowsDone, int Rows)> Progress;
  // Set from elsewhere to stop; the evaluation then throws ENoiseGridCancelled.
  const std::atomic<bool>* Cancel = nullptr;
};

struct ENoiseGridCancelled {};

// The grid of Request over Layout with the sound power of each of its
// turbines (Sources in turbine order, as for EvaluateImmission). Rows are
// handed to a fixed pool of threads; each node is computed by one of them
// with the same summation order, so the result does not depend on the
// number of threads or on how the frame is split.
TNoiseGrid EvaluateNoiseGrid(const TImmissionLayout& Layout,
                             std::span<const TTurbineSoundPower> Sources,
                             const TNoiseGridRequest& Request);
