/*
 * Writes a layout's turbines and receivers as point features through GDAL's vector interface.
 * WriteLayoutPoints settles the format and the coordinate system, then has WriteStaged run Write
 * on a staging path. Write creates the layers, then their fields, then the features, and closes
 * the dataset with CloseWritten. GeoPackage gets two layers; GeoJSON gets one, where both kinds
 * share the fields and "kind" tells them apart. Errors name the target file, which is why both
 * paths are passed down.
 */
#include "catalogue/gis/layout_vector.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <memory>

#include "catalogue/gis/gdal_handles.h"
#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"
#include "catalogue/gis/staged_output.h"
#include "lib/text.h"

namespace {

struct TFeatureDestroy {
  void operator()(void* F) const { OGR_F_Destroy(static_cast<OGRFeatureH>(F)); }
};

// Takes the reason from errno and GDAL's last error, so it has to be called before other work can
// change them.
[[noreturn]] void Failed(const std::string& File) {
  throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
}

// The layer copies the definition, so it is destroyed before the result is checked and a throw
// leaks nothing.
void AddField(OGRLayerH Layer, const std::string& Name, OGRFieldType Type, const std::string& File) {
  OGRFieldDefnH Field = OGR_Fld_Create(Name.c_str(), Type);
  const OGRErr Made = OGR_L_CreateField(Layer, Field, TRUE);
  OGR_Fld_Destroy(Field);
  if (Made != OGRERR_NONE) Failed(File);
}

std::string SpeedField(const char* Prefix, int V) {
  return std::string(Prefix) + std::to_string(V);
}

// A level, or null for none.
void SetLevel(OGRFeatureH F, const std::string& Field, double Level) {
  // Anything not above kNoValue becomes null, and so does NaN, for which the comparison is false.
  const int I = OGR_F_GetFieldIndex(F, Field.c_str());
  if (Level > kNoValue)
    OGR_F_SetFieldDouble(F, I, Level);
  else
    OGR_F_SetFieldNull(F, I);
}

// A layer together with the file name for its errors. The layer belongs to the dataset and must
// not be used once that is closed.
class TLayerWriter {
 public:
  TLayerWriter(GDALDatasetH Dataset, const char* Name, const TCoordinateSystem& Crs, bool Kind,
               const std::string& File)
      : FFile(File) {
    FLayer = GDALDatasetCreateLayer(Dataset, Name, static_cast<OGRSpatialReferenceH>(Crs.Handle()),
                                    wkbPoint, nullptr);
    if (!FLayer) Failed(File);
    if (Kind) AddField(FLayer, "kind", OFTString, File);
  }
  OGRLayerH Layer() const { return FLayer; }
  void Field(const std::string& Name, OGRFieldType Type) { AddField(FLayer, Name, Type, FFile); }
  // A new feature at (X, Y) of the layer.
  std::unique_ptr<void, TFeatureDestroy> Feature(double X, double Y) const {
    // The feature takes its fields from the layer's definition, so all fields must exist before
    // the first feature is made.
    std::unique_ptr<void, TFeatureDestroy> F(OGR_F_Create(OGR_L_GetLayerDefn(FLayer)));
    OGRGeometryH G = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(G, 0, X, Y);
    // The feature takes over the geometry, which therefore must not be destroyed here.
    OGR_F_SetGeometryDirectly(static_cast<OGRFeatureH>(F.get()), G);
    return F;
  }
  // Adding leaves the feature with the caller, whose unique_ptr destroys it.
  void Add(void* F) const {
    if (OGR_L_CreateFeature(FLayer, static_cast<OGRFeatureH>(F)) != OGRERR_NONE) Failed(FFile);
  }

 private:
  OGRLayerH FLayer = nullptr;
  // A reference, so the string must outlive the writer.
  const std::string& FFile;
};

void Write(const TImmissionLayout& Layout, const std::vector<TTurbineSoundPower>& Sources,
           const TImmissionResult& Result, const TCoordinateSystem& Crs, bool OneLayer,
           const char* Driver, const std::string& Path, const std::string& File) {
  // CloseWritten judges by GDAL's last error; one left from earlier work would make a good file
  // count as failed.
  CPLErrorReset();
  TGdalDataset Dataset(
      GDALCreate(GDALGetDriverByName(Driver), Path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!Dataset) Failed(File);
  TLayerWriter Turbines(Ds(Dataset), OneLayer ? "layout" : "turbines", Crs, OneLayer, File);
  // One layer holds the members of both kinds.
  TLayerWriter* ReceiverLayer = &Turbines;
  std::unique_ptr<TLayerWriter> Receivers;
  if (!OneLayer) {
    Receivers = std::make_unique<TLayerWriter>(Ds(Dataset), "receivers", Crs, false, File);
    ReceiverLayer = Receivers.get();
  }
  for (const char* Name : {"name"}) Turbines.Field(Name, OFTString);
  Turbines.Field("entry_name", OFTString);
  Turbines.Field("entry_type", OFTString);
  Turbines.Field("mode", OFTInteger);
  Turbines.Field("hub_height", OFTReal);
  Turbines.Field("elevation", OFTReal);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Turbines.Field(SpeedField("lw_", V), OFTReal);
  // In the single layer "name" and "elevation" exist already from the turbines; adding them again
  // would duplicate the fields.
  if (!OneLayer) {
    ReceiverLayer->Field("name", OFTString);
    ReceiverLayer->Field("elevation", OFTReal);
  }
  ReceiverLayer->Field("height", OFTReal);
  ReceiverLayer->Field("limit", OFTReal);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    ReceiverLayer->Field(SpeedField("level_", V), OFTReal);

  // One transaction spares GeoPackage a commit per feature. FALSE accepts no emulation; where the
  // driver offers none, the features are written without one.
  const bool Transaction = GDALDatasetStartTransaction(Ds(Dataset), FALSE) == OGRERR_NONE;
  for (int T = 0; T < Layout.TurbineCount(); ++T) {
    const TLayoutTurbine& Turbine = Layout.Turbine(T);
    // Sources runs parallel to the turbines and is indexed unchecked: it needs at least
    // TurbineCount() entries in the same order.
    const TTurbineSoundPower& Source = Sources[static_cast<size_t>(T)];
    auto Feature = Turbines.Feature(Turbine.X, Turbine.Y);
    OGRFeatureH F = static_cast<OGRFeatureH>(Feature.get());
    if (OneLayer) OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "kind"), "turbine");
    OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "name"), ToUtf8(Turbine.Name).c_str());
    OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "entry_name"), ToUtf8(Turbine.Entry.Name).c_str());
    OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "entry_type"), ToUtf8(Turbine.Entry.Type).c_str());
    OGR_F_SetFieldInteger(F, OGR_F_GetFieldIndex(F, "mode"), Turbine.Mode);
    // A hub height of 0 or less counts as unknown and is written as null.
    SetLevel(F, "hub_height", Source.HubHeight > 0.0 ? Source.HubHeight : kNoValue);
    // An absent elevation is written as 0, unlike an absent limit, which becomes null.
    OGR_F_SetFieldDouble(F, OGR_F_GetFieldIndex(F, "elevation"), Turbine.Elevation.value_or(0.0));
    // Lw is indexed by the wind speed itself, not by its distance from kMinWindSpeed.
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) SetLevel(F, SpeedField("lw_", V), Source.Lw[V]);
    Turbines.Add(F);
  }
  for (int R = 0; R < Layout.ReceiverCount(); ++R) {
    const TLayoutReceiver& Receiver = Layout.Receiver(R);
    auto Feature = ReceiverLayer->Feature(Receiver.X, Receiver.Y);
    OGRFeatureH F = static_cast<OGRFeatureH>(Feature.get());
    if (OneLayer) OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "kind"), "receiver");
    OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, "name"), ToUtf8(Receiver.Name).c_str());
    OGR_F_SetFieldDouble(F, OGR_F_GetFieldIndex(F, "elevation"), Receiver.Elevation.value_or(0.0));
    OGR_F_SetFieldDouble(F, OGR_F_GetFieldIndex(F, "height"), Receiver.Height);
    SetLevel(F, "limit", Receiver.Limit.value_or(kNoValue));
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
      SetLevel(F, SpeedField("level_", V), Result.Level(R, V));
    ReceiverLayer->Add(F);
  }
  // The commit must come before closing, while the dataset can still report its failure.
  if (Transaction && GDALDatasetCommitTransaction(Ds(Dataset)) != OGRERR_NONE) Failed(File);
  CloseWritten(Dataset, File);
}

}  // namespace

void WriteLayoutPoints(const TImmissionLayout& Layout,
                       const std::vector<TTurbineSoundPower>& Sources,
                       const TImmissionResult& Result, const TCoordinateSystem& Crs,
                       const std::string& File) {
  EnsureGdal();
  const std::string Extension = LowerExtension(File);
  const bool Gpkg = Extension == ".gpkg";
  // Extension and system are checked before WriteStaged, so a refused request starts no output.
  if (!Gpkg && Extension != ".geojson" && Extension != ".json")
    throw EGisError(gis_texts::UnknownFormat(File));
  const char* Driver = Gpkg ? "GPKG" : "GeoJSON";
  if (VectorFormatNeedsSystem(Driver) && Crs.Empty())
    throw EGisError(gis_texts::NeedsCoordinateSystem(File));
  const TCoordinateSystem LayerSystem = VectorLayerSystem(Crs, Driver);
  WriteStaged(File, [&](const std::string& Path) {
    Write(Layout, Sources, Result, LayerSystem, !Gpkg, Driver, Path, File);
  });
}
