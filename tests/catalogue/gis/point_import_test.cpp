/*
 * Imports turbines and receivers from point files and compares them with known places and
 * attributes. The first test writes the same three points with OGR in five formats and expects the
 * same turbines from each, so the formats' differences in fields and coordinate systems have to
 * vanish in ImportPoints. The second works on CSV text and covers mapped columns, fixed values,
 * empty cells and the mappings that are refused. TPointImport carries all choices of an import,
 * and the expected places come from ExpectedPlaces, which transforms the WGS 84 positions itself.
 */
#include "catalogue/gis/point_import.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <string>
#include <vector>

#include "catalogue/gis/gis_error.h"
#include "lib/text.h"
#include "tests/catalogue/gis/gis_test_support.h"

namespace {

struct TFixturePoint {
  const char* Name;
  double Lon, Lat, Z;
  double Hub;
};
// The hub heights have exact binary values, so the test can compare them for equality after the
// file has been read.
const TFixturePoint kPoints[] = {
    {"WEA 1", 9.0, 48.70, 412.5, 120},
    {"WEA 2", 9.01, 48.705, 418.0, 99.5},
    {"WEA 3", 8.995, 48.69, 401.25, 135},
};

// The fixture points written with OGR: in WGS 84 where the format carries a
// system, else already in EPSG:25832 (Projected); name and hub height as
// fields where the format has fields (NameField names the name's field).
void WriteFixture(const std::string& File, const char* Driver, bool Projected,
                  const char* NameField, bool HubField) {
  GDALAllRegister();
  GDALDatasetH D =
      GDALCreate(GDALGetDriverByName(Driver), File.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(D, nullptr) << Driver;
  OGRSpatialReferenceH S = OSRNewSpatialReference(nullptr);
  OSRSetFromUserInput(S, Projected ? "EPSG:25832" : "EPSG:4326");
  // EPSG defines 4326 with latitude first. Without this strategy the longitude given as x would be
  // taken for a latitude.
  OSRSetAxisMappingStrategy(S, OAMS_TRADITIONAL_GIS_ORDER);
  // A projected file gets no system at all, so the import depends on SourceCrs for it. S still
  // serves as the target of the transform below.
  OGRLayerH L = GDALDatasetCreateLayer(D, "points", Projected ? nullptr : S, wkbPoint25D, nullptr);
  ASSERT_NE(L, nullptr) << Driver;
  // For DXF and KML no name field is created. The name goes into a field the driver's layer has
  // already, "Layer" or "Name", which NameField has to match.
  if (std::string(Driver) != "DXF" && std::string(Driver) != "KML") {
    OGRFieldDefnH F = OGR_Fld_Create("wea_name", OFTString);
    OGR_L_CreateField(L, F, TRUE);
    OGR_Fld_Destroy(F);
  }
  if (HubField) {
    OGRFieldDefnH F = OGR_Fld_Create("nabenhoehe", OFTReal);
    OGR_L_CreateField(L, F, TRUE);
    OGR_Fld_Destroy(F);
  }
  OGRSpatialReferenceH Wgs = OSRNewSpatialReference(nullptr);
  OSRSetFromUserInput(Wgs, "EPSG:4326");
  OSRSetAxisMappingStrategy(Wgs, OAMS_TRADITIONAL_GIS_ORDER);
  OGRCoordinateTransformationH T = OCTNewCoordinateTransformation(Wgs, S);
  for (const TFixturePoint& P : kPoints) {
    OGRFeatureH F = OGR_F_Create(OGR_L_GetLayerDefn(L));
    OGR_F_SetFieldString(F, OGR_F_GetFieldIndex(F, NameField), P.Name);
    if (HubField) OGR_F_SetFieldDouble(F, OGR_F_GetFieldIndex(F, "nabenhoehe"), P.Hub);
    double X = P.Lon, Y = P.Lat, Z = P.Z;
    // The null in place of the heights leaves Z out of the transform, so the file holds the
    // fixture's elevation unchanged.
    if (Projected) OCTTransform(T, 1, &X, &Y, nullptr);
    OGRGeometryH G = OGR_G_CreateGeometry(wkbPoint25D);
    OGR_G_SetPoint(G, 0, X, Y, Z);
    // The feature takes ownership of the geometry here. G must not be destroyed separately, as
    // OGR_F_Destroy frees it with the feature.
    OGR_F_SetGeometryDirectly(F, G);
    ASSERT_EQ(OGR_L_CreateFeature(L, F), OGRERR_NONE) << Driver;
    OGR_F_Destroy(F);
  }
  OCTDestroyCoordinateTransformation(T);
  OSRRelease(Wgs);
  OSRRelease(S);
  // Closing writes out what the driver still holds; before that the file may be incomplete for a
  // reader.
  GDALClose(D);
}

// The fixture points in EPSG:25832.
std::vector<std::pair<double, double>> ExpectedPlaces() {
  TCoordinateTransform T(TCoordinateSystem::Wgs84(), TCoordinateSystem::FromDefinition("EPSG:25832"));
  std::vector<std::pair<double, double>> Places;
  for (const TFixturePoint& P : kPoints) {
    // Vectors of one element, because Transform works on whole vectors and leaves its results in
    // them.
    std::vector<double> X = {P.Lon}, Y = {P.Lat};
    T.Transform(X, Y);
    Places.push_back({X[0], Y[0]});
  }
  return Places;
}

TEST(ImportPoints, EachFormatGivesTheTurbinesInTheLayoutsSystem) {
  struct TCase {
    const char* Name;
    const char* Driver;
    bool Projected;     // the file has no system: EPSG:25832 is named
    const char* NameField;
    bool HubField;
  };
  const TCase Cases[] = {
      {"t.gpkg", "GPKG", false, "wea_name", true},
      {"t.shp", "ESRI Shapefile", false, "wea_name", true},
      {"t.geojson", "GeoJSON", false, "wea_name", true},
      {"t.kml", "KML", false, "Name", false},
      {"t.dxf", "DXF", true, "Layer", false},
  };
  const TCoordinateSystem Utm = TCoordinateSystem::FromDefinition("EPSG:25832");
  const auto Places = ExpectedPlaces();
  for (const TCase& C : Cases) {
    TScratchDirectory Dir;
    const std::string File = Dir.File(C.Name);
    WriteFixture(File, C.Driver, C.Projected, C.NameField, C.HubField);
    TPointImport Import;
    // No field called Z is written, so this mapping has to find the third coordinate of the point.
    Import.Fields = {{"name", C.NameField}, {"elevation", "Z"}};
    if (C.HubField) Import.Fields["hubHeight"] = "nabenhoehe";
    // The files say nothing about the turbine's catalogue entry, so the one given here goes to all
    // imported turbines.
    Import.Entry = {u"NW 3.6-136", u"NW136/3600"};
    if (C.Projected) Import.SourceCrs = "EPSG:25832";
    const TImportedPoints Got = ImportPoints(File, Import, Utm);
    // A wrong count ends the test here, before the loop indexes the turbines.
    ASSERT_EQ(Got.Turbines.size(), 3u) << C.Name;
    for (size_t I = 0; I < 3; ++I) {
      const TLayoutTurbine& T = Got.Turbines[I];
      EXPECT_EQ(T.Name, FromUtf8(kPoints[I].Name)) << C.Name;
      EXPECT_NEAR(T.X, Places[I].first, 1e-3) << C.Name;
      EXPECT_NEAR(T.Y, Places[I].second, 1e-3) << C.Name;
      ASSERT_TRUE(T.Elevation) << C.Name;
      EXPECT_NEAR(*T.Elevation, kPoints[I].Z, 1e-6) << C.Name;
      EXPECT_EQ(T.Entry.Type, u"NW136/3600");
      if (C.HubField) {
        ASSERT_TRUE(T.HubHeight) << C.Name;
        EXPECT_EQ(*T.HubHeight, kPoints[I].Hub);
      }
    }
  }
}

TEST(ImportPoints, CsvColumnsGiveReceiversAndARefusedMappingNamesTheField) {
  TScratchDirectory Dir;
  const std::string File = Dir.File("houses.csv");
  // The second row leaves the limit and the height empty. The limit then stays unset, while the
  // height takes the default, since a receiver always has one.
  WriteWhole(File, "haus,ost,nord,grenze,hoehe\nHof,500100.5,5400200,40,5\nSchule,500300,5400050.25,,\n");
  TPointImport Import;
  Import.Kind = TImportKind::ikReceivers;
  // A CSV file has no geometry, so two columns are named as coordinates. Source and target system
  // are the same, which lets the coordinates be compared exactly.
  Import.XField = "ost";
  Import.YField = "nord";
  Import.SourceCrs = "EPSG:25832";
  Import.Fields = {{"name", "haus"}, {"limit", "grenze"}, {"height", "hoehe"}};
  const TImportedPoints Got =
      ImportPoints(File, Import, TCoordinateSystem::FromDefinition("EPSG:25832"));
  ASSERT_EQ(Got.Receivers.size(), 2u);
  EXPECT_EQ(Got.Receivers[0].Name, u"Hof");
  EXPECT_EQ(Got.Receivers[0].X, 500100.5);
  EXPECT_EQ(Got.Receivers[1].Y, 5400050.25);
  EXPECT_EQ(Got.Receivers[0].Limit, 40.0);
  EXPECT_EQ(Got.Receivers[0].Height, 5.0);
  EXPECT_FALSE(Got.Receivers[1].Limit);
  EXPECT_EQ(Got.Receivers[1].Height, kDefaultReceiverHeight);

  // A fixed value holds for every point; a mapped field wins over it.
  TPointImport Fixed = Import;
  Fixed.Fields.erase("limit");
  // The limit is no longer mapped, so 38.5 applies to both rows. The height is still mapped, so
  // its fixed 9 is used for neither row, not even for the one with an empty cell.
  Fixed.Values = {{"limit", "38.5"}, {"height", "9"}, {"elevation", "312"}};
  const TImportedPoints WithFixed =
      ImportPoints(File, Fixed, TCoordinateSystem::FromDefinition("EPSG:25832"));
  ASSERT_EQ(WithFixed.Receivers.size(), 2u);
  for (const TLayoutReceiver& R : WithFixed.Receivers) {
    EXPECT_EQ(R.Limit, 38.5);
    EXPECT_EQ(R.Elevation, 312.0);
  }
  EXPECT_EQ(WithFixed.Receivers[0].Height, 5.0);                    // the field "hoehe"
  EXPECT_EQ(WithFixed.Receivers[1].Height, kDefaultReceiverHeight);  // its cell is empty

  WriteWhole(Dir.File("bad.csv"), "haus,ost,nord,grenze\nHof,1,2,laut\n");
  struct TCase {
    std::string File;
    std::map<std::string, std::string> Fields;
    std::string SourceCrs;
    const char* Named;
    // Last and with a default, so that the rows without fixed values can leave it out.
    std::map<std::string, std::string> Values = {};
  };
  // Named is what the message must contain. For a bad cell that is the column, "grenze", which the
  // user can find in the file; for a bad fixed value, which has no column, it is the member,
  // "limit".
  const TCase Cases[] = {
      {File, {{"name", "hausname"}}, "EPSG:25832", "hausname"},
      {File, {{"hubHeight", "haus"}}, "EPSG:25832", "hubHeight"},  // not a receiver's member
      {Dir.File("bad.csv"), {{"limit", "grenze"}}, "EPSG:25832", "grenze"},
      {File, {{"name", "haus"}}, "", "没有坐标系"},
      {File, {}, "EPSG:25832", "limit", {{"limit", "laut"}}},       // a fixed value, no number
      {File, {}, "EPSG:25832", "hubHeight", {{"hubHeight", "120"}}},  // not a receiver's member
  };
  for (const TCase& C : Cases) {
    // Kind and coordinate columns stay those of the good import, so a refusal comes from the
    // mapping, the fixed values or the system set by the case.
    TPointImport Bad = Import;
    Bad.Fields = C.Fields;
    Bad.Values = C.Values;
    Bad.SourceCrs = C.SourceCrs;
    try {
      ImportPoints(C.File, Bad, TCoordinateSystem::FromDefinition("EPSG:25832"));
      ADD_FAILURE() << C.Named;
    } catch (const EGisError& E) {
      EXPECT_TRUE(Contains(E.what(), C.Named)) << E.what();
    }
  }
}

}  // namespace
