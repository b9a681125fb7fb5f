/*
 * Writes contour lines to a vector file through GDAL. The extension picks a row of a format table,
 * whose flags decide the coordinate system and whether a line carries its level in a field or as
 * its height. WriteContours checks format and system first, then passes Write to WriteStaged,
 * which supplies the path to fill; messages name the file the caller asked for.
 */
#include "catalogue/gis/contour_vector.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "catalogue/gis/gdal_handles.h"
#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"
#include "catalogue/gis/staged_output.h"

namespace {

struct TVectorFormat {
  const char* Extension;
  const char* Driver;
  bool Wgs84;      // coordinates always in WGS 84
  bool LevelInZ;   // no fields: the level as Z and the layer name
};

// FormatOf compares these with a lower-case extension, so an entry is written in lower case and
// with its dot. The driver names must be GDAL's own short names.
constexpr TVectorFormat kFormats[] = {
    {".gpkg", "GPKG", false, false},   {".shp", "ESRI Shapefile", false, false},
    {".geojson", "GeoJSON", false, false}, {".json", "GeoJSON", false, false},
    {".kml", "KML", true, false},      {".dxf", "DXF", false, true},
};

const TVectorFormat* FormatOf(const std::string& File) {
  const std::string Extension = LowerExtension(File);
  for (const TVectorFormat& F : kFormats)
    if (Extension == F.Extension) return &F;
  return nullptr;
}

// Lets a unique_ptr own the feature, so it is also destroyed when an exception leaves the loop.
struct TFeatureDestroy {
  void operator()(void* F) const { OGR_F_Destroy(static_cast<OGRFeatureH>(F)); }
};

void Write(std::span<const TSpeedContours> Contours, const TCoordinateSystem& Crs,
           const TVectorFormat& Format, const std::string& Path, const std::string& File) {
  const TCoordinateSystem Target = Format.Wgs84 ? TCoordinateSystem::Wgs84() : Crs;
  const TCoordinateTransform Transform(Crs, Target);
  const TCoordinateSystem LayerSystem = VectorLayerSystem(Target, Format.Driver);
  // Clears GDAL's last error, so that one left by an earlier call is not taken for a failure of
  // this write.
  CPLErrorReset();
  TGdalDataset Dataset(GDALCreate(GDALGetDriverByName(Format.Driver), Path.c_str(), 0, 0, 0,
                                  GDT_Unknown, nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  OGRLayerH Layer = GDALDatasetCreateLayer(
      Ds(Dataset), "contours", static_cast<OGRSpatialReferenceH>(LayerSystem.Handle()),
      Format.LevelInZ ? wkbLineString25D : wkbLineString, nullptr);
  if (!Layer) throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  if (!Format.LevelInZ) {
    for (const auto& [Name, Type] : {std::pair{"level", OFTReal}, std::pair{"speed", OFTInteger}}) {
      OGRFieldDefnH Field = OGR_Fld_Create(Name, Type);
      const OGRErr Made = OGR_L_CreateField(Layer, Field, TRUE);
      OGR_Fld_Destroy(Field);
      if (Made != OGRERR_NONE)
        throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
    }
  }
  // FALSE asks for no emulated transaction. A driver without transactions refuses, which is no
  // error here: the features are then written without one and the commit below is skipped. Where
  // there is one, as in a GeoPackage, it spares a commit per feature.
  const bool Transaction = GDALDatasetStartTransaction(Ds(Dataset), FALSE) == OGRERR_NONE;
  std::vector<double> X, Y;
  for (const TSpeedContours& Speed : Contours)
  for (const TContourLine& Line : Speed.Lines) {
    X.clear();
    Y.clear();
    for (const TContourPoint& P : Line.Points) {
      X.push_back(P.X);
      Y.push_back(P.Y);
    }
    // Works in place on copies of the coordinates, so the caller's contours stay as they are. A
    // point that cannot be transformed throws and ends the write.
    Transform.Transform(X, Y);
    std::unique_ptr<void, TFeatureDestroy> Feature(OGR_F_Create(OGR_L_GetLayerDefn(Layer)));
    OGRFeatureH F = static_cast<OGRFeatureH>(Feature.get());
    // The DXF driver defines the field "Layer" itself and takes the drawing layer's name from it,
    // which is why no field was created above.
    if (Format.LevelInZ)
      OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "Layer"),
                           ContourLayerName(Line.Level, Speed.WindSpeed).c_str());
    else {
      OGR_F_SetFieldDouble(F, OGR_F_GetFieldIndex(F, "level"), Line.Level);
      OGR_F_SetFieldInteger(F, OGR_F_GetFieldIndex(F, "speed"), Speed.WindSpeed);
    }
    OGRGeometryH Geometry = OGR_G_CreateGeometry(Format.LevelInZ ? wkbLineString25D : wkbLineString);
    for (size_t I = 0; I < X.size(); ++I) {
      if (Format.LevelInZ)
        OGR_G_AddPoint(Geometry, X[I], Y[I], Line.Level);
      else
        OGR_G_AddPoint_2D(Geometry, X[I], Y[I]);
    }
    // Hands the geometry over to the feature, which destroys it; it must not be destroyed here as
    // well.
    OGR_F_SetGeometryDirectly(F, Geometry);
    if (OGR_L_CreateFeature(Layer, F) != OGRERR_NONE)
      throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  }
  if (Transaction && GDALDatasetCommitTransaction(Ds(Dataset)) != OGRERR_NONE)
    throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  // Drivers may hold data back until the dataset is closed, so the write is not finished before
  // this.
  CloseWritten(Dataset, File);
}

}  // namespace

std::string ContourLayerName(double Level, int WindSpeed) {
  char Buffer[48];
  // %g drops trailing zeros and keeps six significant digits: 47.50 at 6 m/s gives "L47.5_V6".
  std::snprintf(Buffer, sizeof Buffer, "L%g_V%d", Level, WindSpeed);
  return Buffer;
}

void WriteContours(std::span<const TSpeedContours> Contours, const TCoordinateSystem& Crs,
                   const std::string& File) {
  EnsureGdal();
  const TVectorFormat* Format = FormatOf(File);
  if (!Format) throw EGisError(gis_texts::UnknownFormat(File));
  // Checked before anything is written: an empty Crs stops .geojson, .json and .kml, while .gpkg,
  // .shp and .dxf go on.
  if (VectorFormatNeedsSystem(Format->Driver) && Crs.Empty()) throw EGisError(gis_texts::NeedsCoordinateSystem(File));
  WriteStaged(File, [&](const std::string& Path) { Write(Contours, Crs, *Format, Path, File); });
}
