#pragma once

#include <span>
#include <string>

#include "catalogue/calc/noise_grid.h"
#include "catalogue/gis/coordinate_system.h"

// The noise map as a raster: GeoTIFF (Float32, one band per wind speed,
// described "<v> m/s", the coordinate system, the geotransform of the
// nodes as pixel centres, kGridNoData as nodata) or ESRI ASCII grid (one
// speed per file), chosen by the file's extension (.tif/.tiff, .asc).
//
// A map computed in tiles (whole rows of a larger map) carries the frame of
// the whole map in its metadata, so that the tiles can be put together again
// and checked for gaps, overlaps and strangers.

struct TNoiseRaster {
  TNoiseGrid Grid;
  TGridFrame Whole;  // the whole map's frame; Grid.Frame() itself for a whole map
  TCoordinateSystem Crs;  // empty for local coordinates
};

// Writes Raster to File through ReplaceFile. Throws EGisError (unknown
// extension, a second speed for an ASCII grid, GDAL's failure) or what
// ReplaceFile throws; the old file then stays.
void WriteNoiseRaster(const TNoiseRaster& Raster, const std::string& File);

// Reads a GeoTIFF written by WriteNoiseRaster. Throws EGisError.
TNoiseRaster ReadNoiseRaster(const std::string& File);

// The whole map from its tiles (in any order): refuses (EGisError, naming
// the file) tiles of different maps (frame, spacing, speeds or system),
// tiles that overlap and rows that no tile has.
TNoiseRaster MosaicNoiseRasters(std::span<const std::string> Files);
