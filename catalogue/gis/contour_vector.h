#pragma once

#include <span>
#include <string>

#include "catalogue/calc/noise_contours.h"
#include "catalogue/gis/coordinate_system.h"

// Contour lines to a vector file, the format chosen by the extension:
// GeoPackage (.gpkg), Shapefile (.shp), GeoJSON (.geojson, .json) with a
// field "level" (dB(A)) per line in Crs; KML (.kml) the same in WGS 84, as
// KML always is; DXF (.dxf), which has no fields, with the level as the
// lines' Z and in the layer's name ("L45", "L42.5"). Written through
// ReplaceFile. Throws EGisError (extension, KML without a system, GDAL's
// failure) or what ReplaceFile throws; the old file then stays.
void WriteContours(std::span<const TContourLine> Lines, const TCoordinateSystem& Crs,
                   const std::string& File);

// The DXF layer name of a level.
std::string ContourLayerName(double Level);
