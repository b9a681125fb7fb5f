#pragma once

#include <span>
#include <string>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"
#include "catalogue/print/print_job.h"

// What the report's map page shows: one speed of a noise grid and its
// contour lines, with the coordinate reference system named.
struct TImmissionMap {
  const TNoiseGrid& Grid;
  int SpeedIndex = 0;
  std::span<const TContourLine> Lines;
  std::string CoordinateSystem;  // "EPSG:25832"; empty: local metres
};

// The map page, on a page of its own, drawn as lines and text only (so the
// map stays vector graphics in a PDF): the 5 dB bands as cell rows of wide
// lines, the contour lines as polylines, the turbines and receivers, a
// north arrow (the grid's y axis points north), a scale bar, the legend of
// the bands, the scale 1:N and the coordinate reference system.
void PrintImmissionMap(const TImmissionLayout& ALayout, const TImmissionMap& AMap, TPrintJob& AJob,
                       const TPrintFont& AFont);
