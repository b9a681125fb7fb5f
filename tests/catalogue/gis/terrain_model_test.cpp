/*
 * Samples terrain models that the tests write themselves as GeoTIFFs from a formula, so the right
 * elevation is known at any point. TTerrainModel takes points in the layout's system and
 * interpolates between pixel centres, which reproduces a plane. Points beyond the outermost
 * centres or next to a pixel without value are refused with a message naming the point and the
 * file. ApplyTerrain uses such a model to fill in the elevations that a layout's turbines and
 * receivers lack.
 */
#include "catalogue/gis/terrain_model.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/gis/gis_error.h"
#include "tests/catalogue/gis/gis_test_support.h"

namespace {

// A GeoTIFF of Width x Height pixels in Crs, north-up, its corner at (X0, Y0)
// (west, north), pixels Dx by Dy, each pixel centre's value Plane(x, y).
void WriteDem(const std::string& File, const char* Crs, int Width, int Height, double X0,
              double Y0, double Dx, double Dy, const std::function<double(double, double)>& Plane,
              std::vector<std::pair<int, int>> NoData = {}) {
  GDALAllRegister();
  GDALDatasetH D = GDALCreate(GDALGetDriverByName("GTiff"), File.c_str(), Width, Height, 1,
                              GDT_Float32, nullptr);
  ASSERT_NE(D, nullptr);
  // GDAL's order: west edge, pixel width, rotation, north edge, rotation, pixel height. The height
  // is negative because rows run southwards.
  double T[6] = {X0, Dx, 0, Y0, 0, -Dy};
  GDALSetGeoTransform(D, T);
  OGRSpatialReferenceH S = OSRNewSpatialReference(nullptr);
  OSRSetFromUserInput(S, Crs);
  char* Wkt = nullptr;
  OSRExportToWkt(S, &Wkt);
  GDALSetProjection(D, Wkt);
  CPLFree(Wkt);
  OSRRelease(S);
  std::vector<float> V(static_cast<size_t>(Width) * Height);
  // The formula is evaluated at pixel centres. For the tilted plane the first one is at 500000 + 5
  // and 5400100 - 5.
  for (int R = 0; R < Height; ++R)
    for (int C = 0; C < Width; ++C)
      V[static_cast<size_t>(R * Width + C)] =
          static_cast<float>(Plane(X0 + (C + 0.5) * Dx, Y0 - (R + 0.5) * Dy));
  // The pairs are column, then row: {19, 0} is the east end of the top row.
  for (auto [C, R] : NoData) V[static_cast<size_t>(R * Width + C)] = -32768.0f;
  GDALRasterBandH B = GDALGetRasterBand(D, 1);
  GDALSetRasterNoDataValue(B, -32768.0);
  ASSERT_EQ(GDALRasterIO(B, GF_Write, 0, 0, Width, Height, V.data(), Width, Height, GDT_Float32,
                         0, 0),
            CE_None);
  GDALClose(D);
}

// 100 + x / 8 - y / 4 over 20 x 10 pixels of 10 m: every value a float.
double Tilted(double X, double Y) {
  // At the first pixel centre (500005, 5400095) this is 100 + 0.625 - 23.75 = 76.875, which a
  // float holds exactly.
  return 100.0 + (X - 500000.0) / 8.0 - (Y - 5400000.0) / 4.0;
}

TEST(TerrainModel, ATiltedPlaneGivesThePlanesElevations) {
  TScratchDirectory Dir;
  const std::string Dem = Dir.File("plane.tif");
  WriteDem(Dem, "EPSG:25832", 20, 10, 500000, 5400100, 10, 10, Tilted, {{19, 0}});
  const TTerrainModel Terrain(Dem, TCoordinateSystem::FromDefinition("EPSG:25832"));
  // Half a pixel inside each edge, and between.
  const std::vector<double> X = {500005, 500195 - 10, 500005, 500123.4, 500077.7, 500005};
  const std::vector<double> Y = {5400095, 5400005, 5400005, 5400050.5, 5400021.2, 5400095};
  std::vector<double> Z(X.size());
  Terrain.Sample(X, Y, Z, "t");
  for (size_t I = 0; I < X.size(); ++I) EXPECT_NEAR(Z[I], Tilted(X[I], Y[I]), 1e-9) << I;

  struct TCase {
    double X, Y;
    const char* Why;
  };
  // The last point lies between the centres 500185 and 500195 in x and 5400085 and 5400095 in y.
  // One of these four is the pixel without value, and that is enough to refuse it.
  const TCase Refused[] = {
      {500004.9, 5400050, "之外"},   // west of the first pixel centres
      {500100, 5400095.1, "之外"},   // north of them
      {499000, 5400050, "之外"},
      {500190, 5400092, "没有数值"},  // next to the pixel without a value
  };
  for (const TCase& C : Refused) {
    double Out = 0;
    try {
      // Sample takes ranges, here one number each. The label is what a user sees in the message.
      Terrain.Sample({&C.X, 1}, {&C.Y, 1}, {&Out, 1}, "接收点 R7");
      ADD_FAILURE() << C.X << " " << C.Y << " gave " << Out;
    } catch (const EGisError& E) {
      EXPECT_TRUE(Contains(E.what(), C.Why)) << E.what();
      EXPECT_TRUE(Contains(E.what(), "接收点 R7")) << E.what();
      EXPECT_TRUE(Contains(E.what(), "plane.tif")) << E.what();
    }
  }
}

// A model in geographic WGS 84: the points of the layout's projected system
// are transformed into it (longitude first), not the raster warped.
TEST(TerrainModel, AModelInAnotherSystemIsSampledThroughTransformedPoints) {
  TScratchDirectory Dir;
  const std::string Dem = Dir.File("geo.tif");
  // The plane rises 4 per pixel to the east and falls 2 per pixel to the north, so swapped or
  // shifted coordinates would give clearly different values.
  auto Plane = [](double Lon, double Lat) { return 200.0 + 4000.0 * (Lon - 9.0) - 2000.0 * (Lat - 48.7); };
  WriteDem(Dem, "EPSG:4326", 60, 40, 8.97, 48.72, 0.001, 0.001, Plane);
  const TCoordinateSystem Utm = TCoordinateSystem::FromDefinition("EPSG:25832");
  const TTerrainModel Terrain(Dem, Utm);
  std::vector<double> X = {500000, 501234, 498765}, Y = {5394000, 5396000, 5393500};
  std::vector<double> Z(3);
  Terrain.Sample(X, Y, Z, "t");
  TCoordinateTransform ToGeo(Utm, TCoordinateSystem::Wgs84());
  // Transform overwrites its arguments, so it works on copies here.
  std::vector<double> Lon = X, Lat = Y;
  ToGeo.Transform(Lon, Lat);
  for (size_t I = 0; I < 3; ++I) {
    ASSERT_GT(Lon[I], 8.97);
    ASSERT_LT(Lat[I], 48.72);
    // These pixel values are rounded to float, unlike those of Tilted, so the tolerance has to be
    // wider than for that plane.
    EXPECT_NEAR(Z[I], Plane(Lon[I], Lat[I]), 1e-3) << I;
  }
}

TEST(ApplyTerrain, FillsTheElevationsTheLayoutLacksAndKeepsTheOthers) {
  TScratchDirectory Dir;
  const std::string Dem = Dir.File("plane.tif");
  WriteDem(Dem, "EPSG:25832", 20, 10, 500000, 5400100, 10, 10, Tilted);
  const TTerrainModel Terrain(Dem, TCoordinateSystem::FromDefinition("EPSG:25832"));
  TImmissionLayout Layout;
  TLayoutTurbine Given, Missing;
  Given.Name = u"T1";
  Given.X = 500050;
  Given.Y = 5400050;
  Given.Elevation = 7.5;
  // Both turbines stand at the same place, where the plane gives 100 + 6.25 - 12.5 = 93.75. Only
  // the one without an elevation may get it; the other keeps its 7.5.
  Missing = Given;
  Missing.Name = u"T2";
  Missing.Elevation.reset();
  Layout.InsertTurbine(0, Given);
  Layout.InsertTurbine(1, Missing);
  TLayoutReceiver R;
  R.Name = u"R1";
  R.X = 500120;
  R.Y = 5400030;
  Layout.InsertReceiver(0, R);
  ApplyTerrain(Layout, Terrain);
  EXPECT_EQ(Layout.Turbine(0).Elevation, 7.5);
  EXPECT_EQ(Layout.Turbine(1).Elevation, Tilted(500050, 5400050));
  EXPECT_EQ(Layout.Receiver(0).Elevation, Tilted(500120, 5400030));
  R.Name = u"Far";
  // This is 100 km west of the model. The points inserted earlier have elevations by now, so Far
  // is the one that still needs the terrain.
  R.X = 400000;
  Layout.InsertReceiver(1, R);
  try {
    ApplyTerrain(Layout, Terrain);
    ADD_FAILURE() << "a receiver outside the model got an elevation";
  } catch (const EGisError& E) {
    EXPECT_TRUE(Contains(E.what(), "Far")) << E.what();
  }
}

}  // namespace
