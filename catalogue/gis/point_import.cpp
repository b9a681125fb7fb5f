/*
 * Turns the point features of a GIS layer into layout turbines or receivers, and lists a file's
 * layers so that a mapping can be made for them. ImportPoints first checks the mapping's member
 * names, opens the file, and resolves each mapped member to a field index or a marker for a
 * point's Z or a fixed value. It then settles the coordinate systems and walks the features, where
 * a TFeatureValues reads each member through that shared index. The first refusal throws
 * EGisError, so no partial result is returned.
 */
#include "catalogue/gis/point_import.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "catalogue/gis/gdal_handles.h"
#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"
#include "lib/text.h"

namespace {

// These lists are both the vocabulary KnownMember accepts and the order ImportMembers returns, so
// a new member goes in here and is then read in ImportPoints.
constexpr const char* kTurbineMembers[] = {"name",      "hubHeight", "entryName",
                                           "entryType", "mode",      "elevation"};
constexpr const char* kReceiverMembers[] = {"name", "elevation", "height", "limit"};

// Field indices of the members that are no field of the layer.
constexpr int kPointZIndex = -1;
// Both markers are negative because OGR's field indices start at 0. OGR's own -1 for a missing
// field never gets into the index, since ImportPoints refuses it first.
constexpr int kFixedValue = -2;

struct TFeatureDestroy {
  void operator()(void* F) const { OGR_F_Destroy(static_cast<OGRFeatureH>(F)); }
};

// The lambda is generic because the two arrays differ in length. "hubHeight" is known for turbines
// only, "limit" for receivers only, "name" for both.
bool KnownMember(TImportKind Kind, const std::string& Member) {
  const auto Has = [&](const auto& List) {
    return std::find_if(std::begin(List), std::end(List),
                        [&](const char* M) { return Member == M; }) != std::end(List);
  };
  return Kind == TImportKind::ikTurbines ? Has(kTurbineMembers) : Has(kReceiverMembers);
}

// One feature's values by member.
class TFeatureValues {
 public:
  // Keeps references to the index, the fixed values and the file name, and borrows the feature, so
  // an object must not outlive the loop pass that made it.
  TFeatureValues(OGRFeatureH Feature, const std::map<std::string, int>& Index,
                 const std::map<std::string, std::string>& Values, double Z, bool HasZ,
                 const std::string& File, long long Number)
      : FFeature(Feature), FIndex(Index), FValues(Values), FZ(Z), FHasZ(HasZ), FFile(File),
        FNumber(Number) {}

  // Tells whether the mapping gives the member, not whether this feature has a value for it.
  bool Has(const std::string& Member) const { return FIndex.contains(Member); }
  // Needs Has(Member), as at() throws otherwise. It does not handle kPointZIndex, which only
  // "elevation" can carry and which Number reads.
  std::u16string Text(const std::string& Member) const {
    const int I = FIndex.at(Member);
    return FromUtf8(I == kFixedValue ? FValues.at(Member) : OGR_F_GetFieldAsString(FFeature, I));
  }
  // Gives no value for an unmapped member, a null field or empty text, and throws for text that is
  // not wholly a finite number: "12.5" gives 12.5, "12 m" is refused. Field serves only the
  // message.
  std::optional<double> Number(const std::string& Member, const std::string& Field) const {
    if (!Has(Member)) return std::nullopt;
    const int I = FIndex.at(Member);
    if (I == kPointZIndex) {  // the point's Z; a point without one leaves it to the terrain
      if (!FHasZ) return std::nullopt;
      return FZ;
    }
    if (I != kFixedValue && !OGR_F_IsFieldSetAndNotNull(FFeature, I)) return std::nullopt;
    const char* Text =
        I == kFixedValue ? FValues.at(Member).c_str() : OGR_F_GetFieldAsString(FFeature, I);
    if (*Text == '\0') return std::nullopt;  // an empty cell of a table
    char* End = nullptr;
    // strtod sets errno on overflow but does not clear it, so a value left from an earlier call
    // would refuse a good number.
    errno = 0;
    const double V = std::strtod(Text, &End);
    // The tests catch, in order, text with no number at its start, trailing characters, a range
    // error such as 1e999, and the words "inf" and "nan", which strtod accepts.
    if (End == Text || *End != '\0' || errno != 0 || !std::isfinite(V))
      throw EGisError(gis_texts::ImportNotANumber(FFile, Field, FNumber, Text));
    return V;
  }

 private:
  OGRFeatureH FFeature;
  const std::map<std::string, int>& FIndex;
  const std::map<std::string, std::string>& FValues;
  double FZ;
  bool FHasZ;
  const std::string& FFile;
  long long FNumber;
};

}  // namespace

std::vector<std::string> ImportMembers(TImportKind Kind) {
  if (Kind == TImportKind::ikTurbines)
    return {std::begin(kTurbineMembers), std::end(kTurbineMembers)};
  return {std::begin(kReceiverMembers), std::end(kReceiverMembers)};
}

std::vector<TPointSourceLayer> ReadPointSourceLayers(const std::string& File) {
  EnsureGdal();
  // GDAL keeps its last error until it is reset, and an old one could otherwise end up in the
  // message below.
  CPLErrorReset();
  TGdalDataset Dataset(
      GDALOpenEx(File.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  std::vector<TPointSourceLayer> Layers;
  for (int L = 0; L < GDALDatasetGetLayerCount(Ds(Dataset)); ++L) {
    // The layer and its definition belong to the dataset, so they are not released here and their
    // names are copied into Entry.
    OGRLayerH Layer = GDALDatasetGetLayer(Ds(Dataset), L);
    OGRFeatureDefnH Definition = OGR_L_GetLayerDefn(Layer);
    TPointSourceLayer Entry;
    Entry.Name = OGR_L_GetName(Layer);
    for (int F = 0; F < OGR_FD_GetFieldCount(Definition); ++F)
      Entry.Fields.push_back(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(Definition, F)));
    Entry.HasCoordinateSystem = OGR_L_GetSpatialRef(Layer) != nullptr;
    Layers.push_back(std::move(Entry));
  }
  return Layers;
}

TImportedPoints ImportPoints(const std::string& File, const TPointImport& Import,
                             const TCoordinateSystem& LayoutCrs) {
  EnsureGdal();
  // The member names are checked before the file is opened, so a bad mapping is reported whatever
  // state the file is in.
  for (const auto& [Member, Field] : Import.Fields)
    if (!KnownMember(Import.Kind, Member))
      throw EGisError(gis_texts::ImportUnknownMember(Member));
  for (const auto& [Member, Value] : Import.Values)
    if (!KnownMember(Import.Kind, Member))
      throw EGisError(gis_texts::ImportUnknownMember(Member));
  std::vector<std::string> OpenOptions;
  if (!Import.XField.empty()) OpenOptions.push_back("X_POSSIBLE_NAMES=" + Import.XField);
  if (!Import.YField.empty()) OpenOptions.push_back("Y_POSSIBLE_NAMES=" + Import.YField);
  // Takes the coordinate columns out of the layer's fields, so a mapping cannot name them as the
  // source of a member.
  if (!OpenOptions.empty()) OpenOptions.push_back("KEEP_GEOM_COLUMNS=NO");
  std::vector<const char*> Options;
  // Options points into the strings of OpenOptions, which must therefore not change before
  // GDALOpenEx has run. GDAL wants the list closed by a null pointer.
  for (const std::string& O : OpenOptions) Options.push_back(O.c_str());
  Options.push_back(nullptr);
  CPLErrorReset();
  TGdalDataset Dataset(GDALOpenEx(File.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                  Options.data(), nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  OGRLayerH Layer = Import.Layer.empty()
                        ? GDALDatasetGetLayer(Ds(Dataset), 0)
                        : GDALDatasetGetLayerByName(Ds(Dataset), Import.Layer.c_str());
  if (!Layer) throw EGisError(gis_texts::ImportNoLayer(File, Import.Layer));

  // The fields of the mapping in the layer.
  OGRFeatureDefnH Definition = OGR_L_GetLayerDefn(Layer);
  std::map<std::string, int> Index;
  for (const auto& [Member, Field] : Import.Fields) {
    // For the elevation, "Z" means the point's own Z even if the layer has a field of that name.
    if (Member == "elevation" && Field == kImportPointZ) {
      Index[Member] = kPointZIndex;
      continue;
    }
    const int I = OGR_FD_GetFieldIndex(Definition, Field.c_str());
    if (I < 0) throw EGisError(gis_texts::ImportNoField(File, Field, Member));
    Index[Member] = I;
  }
  // Runs after the fields so that a field wins over a fixed value for the same member.
  for (const auto& [Member, Value] : Import.Values)
    if (!Index.contains(Member)) Index[Member] = kFixedValue;
  if (Import.Kind == TImportKind::ikTurbines &&
      ((!Index.contains("entryName") && Import.Entry.Name.empty()) ||
       (!Index.contains("entryType") && Import.Entry.Type.empty())))
    throw EGisError(gis_texts::ImportNeedsEntry());

  // The file's system, or the one named for a file without one.
  TCoordinateSystem Source;
  // A SourceCrs given in the import is used even when the layer carries a system of its own.
  if (!Import.SourceCrs.empty()) {
    Source = TCoordinateSystem::FromDefinition(Import.SourceCrs);
  } else if (OGRSpatialReferenceH S = OGR_L_GetSpatialRef(Layer)) {
    char* Wkt = nullptr;
    OSRExportToWkt(S, &Wkt);
    Source = TCoordinateSystem::FromWkt(Wkt ? Wkt : "");
    CPLFree(Wkt);
  }
  // Without a source system the points can only be taken as they are, which is accepted when the
  // layout has no system either.
  if (Source.Empty() && !LayoutCrs.Empty())
    throw EGisError(gis_texts::ImportNeedsSourceCrs(File));
  const TCoordinateTransform Transform(Source, LayoutCrs);

  TImportedPoints Result;
  OGR_L_ResetReading(Layer);
  long long Number = 0;
  for (std::unique_ptr<void, TFeatureDestroy> Feature(OGR_L_GetNextFeature(Layer)); Feature;
       Feature.reset(OGR_L_GetNextFeature(Layer))) {
    // Counts features from 1 in reading order. It is not OGR's feature id, and it serves both the
    // messages and the names of unnamed points: the third becomes "3".
    ++Number;
    OGRFeatureH F = static_cast<OGRFeatureH>(Feature.get());
    OGRGeometryH G = OGR_F_GetGeometryRef(F);
    // wkbFlatten drops the Z flag, so points with and without Z pass, while a multipoint or a
    // feature without geometry is refused.
    if (!G || wkbFlatten(OGR_G_GetGeometryType(G)) != wkbPoint)
      throw EGisError(gis_texts::ImportNotAPoint(File, Number));
    double X = OGR_G_GetX(G, 0), Y = OGR_G_GetY(G, 0);
    const double Z = OGR_G_GetZ(G, 0);
    const bool HasZ = OGR_G_Is3D(G) != 0;
    // X and Y are overwritten in place with layout coordinates. Z is left out and keeps the file's
    // value.
    Transform.Transform({&X, 1}, {&Y, 1});
    const TFeatureValues V(F, Index, Import.Values, Z, HasZ, File, Number);
    const std::u16string Name =
        V.Has("name") ? V.Text("name") : FromUtf8(std::to_string(Number));
    // What a refusal names: the field, or the member of a fixed value.
    const auto Field = [&](const char* Member) {
      return Import.Fields.contains(Member) ? Import.Fields.at(Member) : std::string(Member);
    };
    if (Import.Kind == TImportKind::ikTurbines) {
      TLayoutTurbine T;
      T.Name = Name;
      T.X = X;
      T.Y = Y;
      T.Elevation = V.Number("elevation", Field("elevation"));
      T.Entry.Name = V.Has("entryName") ? V.Text("entryName") : Import.Entry.Name;
      T.Entry.Type = V.Has("entryType") ? V.Text("entryType") : Import.Entry.Type;
      if (const auto Mode = V.Number("mode", Field("mode"))) {
        // Checked before the cast to int: 3 passes, while 0, 2.5 and 1001 are refused. Without a
        // value the turbine keeps its default mode.
        if (*Mode < 1 || *Mode != std::floor(*Mode) || *Mode > 1000)
          throw EGisError(gis_texts::ImportNotANumber(File, Field("mode"), Number,
                                                      gis_texts::Number(*Mode)));
        T.Mode = static_cast<int>(*Mode);
      }
      T.HubHeight = V.Number("hubHeight", Field("hubHeight"));
      Result.Turbines.push_back(std::move(T));
    } else {
      TLayoutReceiver R;
      R.Name = Name;
      R.X = X;
      R.Y = Y;
      R.Elevation = V.Number("elevation", Field("elevation"));
      // Height is not optional in a receiver, so a missing value leaves the default standing.
      if (const auto H = V.Number("height", Field("height"))) R.Height = *H;
      R.Limit = V.Number("limit", Field("limit"));
      Result.Receivers.push_back(std::move(R));
    }
  }
  return Result;
}
