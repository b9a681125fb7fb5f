#pragma once

#include <span>
#include <vector>

#include "catalogue/calc/noise_grid.h"

// Lines of equal level through a plane of a noise grid, by marching squares
// with linear interpolation along the cell edges.
//
// A node at or above a level counts as inside it; a node without a level
// (kGridNoData) as outside every level. A line crosses each cell edge whose
// ends lie on different sides once, at the point where the straight line
// between the two nodes' levels reaches the level. In a saddle cell (inside
// and outside nodes on alternate corners) the mean of the four corners
// decides: when it is inside, the inside corners are joined across the
// cell. So lines of one level never cross or touch, and lines of two levels
// never cross either. Each line is closed (its last point repeats its first)
// or ends on the grid's edge; the inside lies on its right, walking along it.

struct TContourPoint {
  double X = 0.0;  // m
  double Y = 0.0;
  bool operator==(const TContourPoint&) const = default;
};

struct TContourLine {
  double Level = 0.0;  // dB(A)
  bool Closed = false;
  std::vector<TContourPoint> Points;
};

// The lines of every level of Levels through Plane (Frame's nodes, rows
// north first), level by level in the order given.
std::vector<TContourLine> TraceContours(const TGridFrame& Frame, std::span<const float> Plane,
                                        std::span<const double> Levels);

// The levels of the default contours: every 5 dB from 30 to 60 dB(A), and
// each of Extra (for example the receivers' limits) not among them, ascending.
std::vector<double> DefaultContourLevels(std::span<const double> Extra);
