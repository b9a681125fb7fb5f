#pragma once

#include <memory>
#include <span>
#include <string>

// Coordinate reference systems through PROJ (OGR's spatial references), in
// the traditional GIS axis order everywhere: x east (or longitude) first,
// y north (or latitude) second, whatever order the system's definition
// names.

class TCoordinateSystem {
 public:
  // Any definition PROJ reads ("EPSG:25832", WKT, a PROJ string). Throws
  // EGisError naming Definition when PROJ does not know it.
  static TCoordinateSystem FromDefinition(const std::string& Definition);
  // The system of a WKT as GDAL files carry it; empty WKT gives an empty system.
  static TCoordinateSystem FromWkt(const std::string& Wkt);
  // WGS 84, longitude and latitude in degrees.
  static TCoordinateSystem Wgs84();

  TCoordinateSystem();
  ~TCoordinateSystem();
  TCoordinateSystem(const TCoordinateSystem& Other);
  TCoordinateSystem& operator=(const TCoordinateSystem& Other);
  TCoordinateSystem(TCoordinateSystem&&) noexcept;
  TCoordinateSystem& operator=(TCoordinateSystem&&) noexcept;

  bool Empty() const { return FHandle == nullptr; }
  const std::string& Definition() const { return FDefinition; }
  // Its name, for example "ETRS89 / UTM zone 32N".
  std::string Name() const;
  std::string Wkt() const;
  bool IsProjected() const;
  bool IsGeographic() const;
  // Metres per unit of a projected system's axes.
  double LinearUnitMetres() const;
  std::string LinearUnitName() const;
  // Whether both describe the same system.
  bool SameAs(const TCoordinateSystem& Other) const;

  void* Handle() const { return FHandle; }  // OGRSpatialReferenceH

 private:
  void* FHandle = nullptr;
  std::string FDefinition;
};

// The system a layout names for its calculation: a projected system in
// metres. Throws EGisError with the reason (geographic, not in metres,
// unknown) otherwise.
TCoordinateSystem CalculationCoordinateSystem(const std::string& Definition);

// The system a vector layer written by the GDAL driver Driver carries for
// the layout's Crs: Crs itself or, for an empty Crs in a GeoPackage, the
// format's "Undefined Cartesian SRS" (GDAL would file no system as its
// undefined geographic one, degrees).
TCoordinateSystem VectorLayerSystem(const TCoordinateSystem& Crs, const std::string& Driver);
// Whether readers of Driver's files take coordinates that name no system as
// WGS 84 degrees (GeoJSON, KML): such a file needs the layout's system.
bool VectorFormatNeedsSystem(const std::string& Driver);

// Points from one system into another.
class TCoordinateTransform {
 public:
  TCoordinateTransform(const TCoordinateSystem& From, const TCoordinateSystem& To);
  ~TCoordinateTransform();
  TCoordinateTransform(const TCoordinateTransform&) = delete;
  TCoordinateTransform& operator=(const TCoordinateTransform&) = delete;

  // Transforms X and Y (and Z when given) in place. Throws EGisError when a
  // point cannot be transformed (outside the systems' area).
  void Transform(std::span<double> X, std::span<double> Y, std::span<double> Z = {}) const;
  // Whether the two systems are the same (the transform changes nothing).
  bool Identity() const { return FHandle == nullptr; }

 private:
  void* FHandle = nullptr;  // OGRCoordinateTransformationH; null for the identity
};
