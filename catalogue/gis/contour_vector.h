#pragma once

#include <span>
#include <string>

#include "catalogue/calc/noise_contours.h"
#include "catalogue/gis/coordinate_system.h"

// The contour lines of one wind speed of a map.
struct TSpeedContours {
  int WindSpeed = 0;  // m/s
  std::vector<TContourLine> Lines;
};

// Contour lines to a vector file, the format chosen by the extension:
// GeoPackage (.gpkg), Shapefile (.shp), GeoJSON (.geojson, .json) with the
// fields "level" (dB(A)) and "speed" (m/s) per line in Crs; KML (.kml) the
// same in WGS 84, as KML always is; DXF (.dxf), which has no fields, with
// the level as the lines' Z and level and speed in the layer's name
// ("L45_V8", "L42.5_V10"). Written through ReplaceFile. Throws EGisError
// (extension, KML without a system, GDAL's failure) or what ReplaceFile
// throws; the old file then stays.
void WriteContours(std::span<const TSpeedContours> Contours, const TCoordinateSystem& Crs,
                   const std::string& File);

// The DXF layer name of a level at a wind speed.
std::string ContourLayerName(double Level, int WindSpeed);
