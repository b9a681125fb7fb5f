/*
 * Wraps OGR's spatial references and transformations in classes that own their handles. A system
 * that is not empty goes back to FromDefinition, which sets the axis order to x before y, and
 * copies set it again, so transformations between them take and give x first. A null handle means
 * no system, or for a transform nothing to do, and is checked before OGR is called. Unusable
 * definitions and failed transformations end in EGisError.
 */
#include "catalogue/gis/coordinate_system.h"

#include <cpl_conv.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <utility>
#include <vector>

#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"

namespace {

OGRSpatialReferenceH Srs(void* Handle) {
  return static_cast<OGRSpatialReferenceH>(Handle);
}

// A new reference in the traditional order, or null.
OGRSpatialReferenceH NewTraditional() {
  OGRSpatialReferenceH H = OSRNewSpatialReference(nullptr);
  // Without this, EPSG:4326 would follow its authority's order, latitude first, and x and y would
  // change places.
  OSRSetAxisMappingStrategy(H, OAMS_TRADITIONAL_GIS_ORDER);
  return H;
}

}  // namespace

TCoordinateSystem::TCoordinateSystem() = default;

TCoordinateSystem::~TCoordinateSystem() {
  if (FHandle) OSRRelease(Srs(FHandle));
}

TCoordinateSystem::TCoordinateSystem(const TCoordinateSystem& Other)
    : FDefinition(Other.FDefinition) {
  if (Other.FHandle) {
    FHandle = OSRClone(Srs(Other.FHandle));
    OSRSetAxisMappingStrategy(Srs(FHandle), OAMS_TRADITIONAL_GIS_ORDER);
  }
}

TCoordinateSystem& TCoordinateSystem::operator=(const TCoordinateSystem& Other) {
  // The temporary selects the move assignment, which swaps; the old handle is then released with
  // the temporary. If the copy throws, this object is unchanged.
  if (this != &Other) *this = TCoordinateSystem(Other);
  return *this;
}

// Other is left with a null handle, so its destructor releases nothing and the reference has one
// owner.
TCoordinateSystem::TCoordinateSystem(TCoordinateSystem&& Other) noexcept
    : FHandle(std::exchange(Other.FHandle, nullptr)), FDefinition(std::move(Other.FDefinition)) {}

// Other receives the old handle and releases it when it is destroyed.
TCoordinateSystem& TCoordinateSystem::operator=(TCoordinateSystem&& Other) noexcept {
  std::swap(FHandle, Other.FHandle);
  std::swap(FDefinition, Other.FDefinition);
  return *this;
}

TCoordinateSystem TCoordinateSystem::FromDefinition(const std::string& Definition) {
  EnsureGdal();
  TCoordinateSystem System;
  OGRSpatialReferenceH H = NewTraditional();
  // An empty definition is an error here; FromWkt is the way to get an empty system. H has no
  // owner yet, so it is released by hand before the throw.
  if (Definition.empty() || OSRSetFromUserInput(H, Definition.c_str()) != OGRERR_NONE) {
    OSRRelease(H);
    throw EGisError(gis_texts::UnknownCoordinateSystem(Definition));
  }
  System.FHandle = H;
  System.FDefinition = Definition;
  return System;
}

TCoordinateSystem TCoordinateSystem::FromWkt(const std::string& Wkt) {
  if (Wkt.empty()) return {};
  return FromDefinition(Wkt);
}

TCoordinateSystem TCoordinateSystem::Wgs84() {
  return FromDefinition("EPSG:4326");
}

TCoordinateSystem VectorLayerSystem(const TCoordinateSystem& Crs, const std::string& Driver) {
  if (!Crs.Empty() || Driver != "GPKG") return Crs;
  return TCoordinateSystem::FromWkt("LOCAL_CS[\"Undefined cartesian SRS\"]");
}

bool VectorFormatNeedsSystem(const std::string& Driver) {
  return Driver == "GeoJSON" || Driver == "KML";
}

std::string TCoordinateSystem::Name() const {
  if (!FHandle) return {};
  const char* N = OSRGetName(Srs(FHandle));
  // A reference without a name is shown by the definition it was made from.
  return N ? N : FDefinition;
}

std::string TCoordinateSystem::Wkt() const {
  if (!FHandle) return {};
  char* Text = nullptr;
  const char* Options[] = {"FORMAT=WKT2_2018", nullptr};
  // OGR allocates Text, so it is freed with CPLFree on both ways out, after its copy into Result.
  if (OSRExportToWktEx(Srs(FHandle), &Text, Options) != OGRERR_NONE) {
    CPLFree(Text);
    return {};
  }
  std::string Result = Text ? Text : "";
  CPLFree(Text);
  return Result;
}

bool TCoordinateSystem::IsProjected() const {
  return FHandle && OSRIsProjected(Srs(FHandle));
}

bool TCoordinateSystem::IsGeographic() const {
  return FHandle && OSRIsGeographic(Srs(FHandle));
}

double TCoordinateSystem::LinearUnitMetres() const {
  if (!FHandle) return 1.0;
  return OSRGetLinearUnits(Srs(FHandle), nullptr);
}

std::string TCoordinateSystem::LinearUnitName() const {
  if (!FHandle) return {};
  char* Name = nullptr;
  // Name points into the reference itself: it is copied, not freed.
  OSRGetLinearUnits(Srs(FHandle), &Name);
  return Name ? Name : "";
}

bool TCoordinateSystem::SameAs(const TCoordinateSystem& Other) const {
  // With at least one handle null, the comparison is true only if both are: two empty systems are
  // the same, an empty and a filled one are not.
  if (!FHandle || !Other.FHandle) return FHandle == Other.FHandle;
  return OSRIsSame(Srs(FHandle), Srs(Other.FHandle));
}

TCoordinateSystem CalculationCoordinateSystem(const std::string& Definition) {
  TCoordinateSystem System = TCoordinateSystem::FromDefinition(Definition);
  if (!System.IsProjected()) throw EGisError(gis_texts::NotProjected(Definition, System.Name()));
  // The tolerance admits rounding only. A system in feet has 0.3048 metres per unit, is off by
  // 0.6952 and is refused.
  if (std::fabs(System.LinearUnitMetres() - 1.0) > 1e-12)
    throw EGisError(gis_texts::NotInMetres(Definition, System.Name(), System.LinearUnitName()));
  return System;
}

TCoordinateTransform::TCoordinateTransform(const TCoordinateSystem& From,
                                           const TCoordinateSystem& To) {
  // An empty system on either side also leaves the handle null, so coordinates without a known
  // system pass through unchanged and Identity is true.
  if (From.Empty() || To.Empty() || From.SameAs(To)) return;
  FHandle = OCTNewCoordinateTransformation(Srs(From.Handle()), Srs(To.Handle()));
  if (!FHandle)
    throw EGisError(gis_texts::NoTransformation(From.Definition(), To.Definition()));
}

TCoordinateTransform::~TCoordinateTransform() {
  if (FHandle) OCTDestroyCoordinateTransformation(static_cast<OGRCoordinateTransformationH>(FHandle));
}

void TCoordinateTransform::Transform(std::span<double> X, std::span<double> Y,
                                     std::span<double> Z) const {
  if (!FHandle || X.empty()) return;
  // The transformation overwrites X and Y, so the originals are kept for the message, which names
  // the point as the caller gave it.
  const std::vector<double> X0(X.begin(), X.end()), Y0(Y.begin(), Y.end());
  std::vector<int> Success(X.size(), 0);
  const int Ok = OCTTransformEx(static_cast<OGRCoordinateTransformationH>(FHandle),
                                static_cast<int>(X.size()), X.data(), Y.data(),
                                Z.empty() ? nullptr : Z.data(), Success.data());
  // A point must be reported as transformed and also be finite. When this throws, X and Y have
  // already been overwritten, so a caller that catches the error must not go on using them.
  for (size_t I = 0; I < Success.size(); ++I)
    if (!Ok || !Success[I] || !std::isfinite(X[I]) || !std::isfinite(Y[I]))
      throw EGisError(gis_texts::PointNotTransformed(X0[I], Y0[I]));
}
