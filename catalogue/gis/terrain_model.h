#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/noise_grid.h"
#include "catalogue/gis/coordinate_system.h"

// An elevation model (any raster GDAL reads, in any coordinate system; its
// first band, in m) sampled at points of a layout: each point is transformed
// into the model's system (the raster is never warped) and its elevation
// interpolated bilinearly between the four pixel centres around it. A
// point outside the pixel centres' area, or where one of the pixels it
// needs has no value, is refused by name, not guessed.
class TTerrainModel {
 public:
  // Reads File's first band into memory (at most kMaxTerrainPixels pixels).
  // Points come in PointCrs; an empty system means the model's own
  // coordinates. Throws EGisError naming the file.
  TTerrainModel(const std::string& File, const TCoordinateSystem& PointCrs);
  ~TTerrainModel();

  // The elevations at the points (X, Y in PointCrs), m. Throws EGisError
  // naming Subject (for example "receiver R1") and the point. Safe to call
  // from several threads at once.
  void Sample(std::span<const double> X, std::span<const double> Y, std::span<double> Out,
              const std::string& Subject) const;

  // The ground of the nodes of a grid's row, as TNoiseGridRequest::Elevations wants it.
  TRowElevations RowElevations() const;

  const std::string& File() const { return FFile; }

 private:
  std::string FFile;
  int FWidth = 0;
  int FHeight = 0;
  double FTransform[6] = {};
  std::vector<float> FValues;  // rows north first as stored
  bool FHasNoData = false;
  double FNoData = 0.0;
  std::unique_ptr<TCoordinateTransform> FToModel;  // null: the same system
  mutable std::mutex FTransformLock;  // PROJ's transformations are not shared between threads
};

inline constexpr long long kMaxTerrainPixels = 256LL << 20;

// Fills in the elevation of every turbine and receiver of Layout that has
// none from Terrain; the elevations the layout gives stay. Throws EGisError
// naming the first point the model has no elevation for.
void ApplyTerrain(TImmissionLayout& Layout, const TTerrainModel& Terrain);
