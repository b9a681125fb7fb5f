#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/gis/coordinate_system.h"

// Turbines and receivers from the point features of a GIS file (GeoPackage,
// Shapefile, GeoJSON, KML, DXF, CSV with x/y columns: whatever OGR reads),
// reprojected into the layout's coordinate system, their members taken
// from the features' fields as a mapping names them.

enum class TImportKind { ikTurbines, ikReceivers };

struct TPointImport {
  TImportKind Kind = TImportKind::ikTurbines;
  std::string Layer;  // empty: the first layer
  // The system of files that carry none (CSV, DXF), as PROJ names it.
  std::string SourceCrs;
  // CSV: the columns of x and y.
  std::string XField, YField;
  // Member -> field of the features. Members: "name", "hubHeight",
  // "entryName", "entryType", "mode", "elevation" (a field, or "Z" for the
  // points' own Z; a point without Z then has none), "height", "limit". A turbine needs entryName and
  // entryType unless Entry gives them.
  std::map<std::string, std::string> Fields;
  // Member -> a value for every point, read as a field's text would be;
  // a member in Fields takes the field instead.
  std::map<std::string, std::string> Values;
  TEntryReference Entry;  // for every turbine where no field names it
};

struct TImportedPoints {
  std::vector<TLayoutTurbine> Turbines;
  std::vector<TLayoutReceiver> Receivers;
};

// The members a mapping may name for Kind, in the order a form shows them.
std::vector<std::string> ImportMembers(TImportKind Kind);
// The mapping's word for the points' own Z (as the elevation's field).
inline constexpr char kImportPointZ[] = "Z";

// A layer of a file to import from: its name, its fields, whether it names
// a coordinate system.
struct TPointSourceLayer {
  std::string Name;
  std::vector<std::string> Fields;
  bool HasCoordinateSystem = false;
};
// The vector layers of File; EGisError when OGR cannot read it.
std::vector<TPointSourceLayer> ReadPointSourceLayers(const std::string& File);

// Reads File as Import says into points of LayoutCrs (empty: the file's own
// coordinates). Throws EGisError naming the field of a refused mapping (a
// member unknown, a field the layer lacks, a value that is no number), the
// feature, or the file.
TImportedPoints ImportPoints(const std::string& File, const TPointImport& Import,
                             const TCoordinateSystem& LayoutCrs);
