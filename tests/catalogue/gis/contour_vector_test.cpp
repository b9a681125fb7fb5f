/*
 * Traces contour lines on a cone whose levels are known in closed form, writes them through
 * WriteContours in several formats, and reads the files back with the ogrinfo program, so that a
 * separate reader checks the writer. The tests search the text ogrinfo prints for the count of
 * lines, the coordinate system and the attributes. Files go to a scratch directory, whose listing
 * then shows that a refused or failed write left nothing behind and an existing file in place.
 */
#include "catalogue/gis/contour_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/gis/gis_error.h"
#include "tests/catalogue/gis/gis_test_support.h"

namespace {

// Three levels of a cone around (500 km, 5400 km) in EPSG:25832, at 8 m/s.
std::vector<TSpeedContours> ConeLines() {
  TGridFrame F = GridFrameOfExtent(499800, 5399800, 500200, 5400200, 20);
  std::vector<float> Plane;
  for (int R = 0; R < F.Rows; ++R)
    for (int C = 0; C < F.Columns; ++C)
      Plane.push_back(static_cast<float>(60.0 - std::hypot(F.NodeX(C) - 500000, F.NodeY(R) - 5400000) / 10));
  // The value falls by 1 for each 10 m from the centre, so the lines are rings with radii of about
  // 150, 100 and 75 m. All lie within the 200 m to the edge of the extent, so each level gives one
  // closed line, the 3 that the tests count.
  const std::vector<double> Levels = {45, 50, 52.5};
  return {TSpeedContours{8, TraceContours(F, Plane, Levels)}};
}

TEST(WriteContours, EachFormatCarriesTheLinesAndTheirLevels) {
  const auto Lines = ConeLines();
  ASSERT_EQ(Lines[0].Lines.size(), 3u);
  const TCoordinateSystem Crs = TCoordinateSystem::FromDefinition("EPSG:25832");
  struct TCase {
    const char* Name;
    const char* SystemPart;  // what ogrinfo shows of the system
    bool LevelField;
  };
  const TCase Cases[] = {
      {"c.gpkg", "ETRS89 / UTM zone 32N", true},
      {"c.shp", "ETRS89 / UTM zone 32N", true},
      {"c.geojson", "ETRS89 / UTM zone 32N", true},
      {"c.kml", "WGS 84", true},
      {"c.dxf", "", false},
  };
  for (const TCase& C : Cases) {
    TScratchDirectory Dir;
    const std::string File = Dir.File(C.Name);
    WriteContours(Lines, Crs, File);
    const std::string Summary = RunProgram({OGRINFO_PROGRAM, "-ro", "-al", "-so", File});
    EXPECT_EQ(NumberAfter(Summary, "Feature Count: "), 3) << C.Name << "\n" << Summary;
    EXPECT_TRUE(Contains(Summary, C.SystemPart)) << C.Name << "\n" << Summary;
    const std::string All = RunProgram({OGRINFO_PROGRAM, "-ro", "-al", File});
    if (C.LevelField) {
      EXPECT_TRUE(Contains(Summary, "level: Real")) << C.Name << "\n" << Summary;
      EXPECT_TRUE(Contains(Summary, "speed: Integer")) << C.Name << "\n" << Summary;
      EXPECT_EQ(Occurrences(All, "speed (Integer) = 8"), 3) << C.Name;
      EXPECT_TRUE(Contains(All, "level (Real) = 52.5")) << C.Name;
      EXPECT_TRUE(Contains(All, "level (Real) = 45")) << C.Name;
    } else {
      // The DXF case has no level and speed fields to look for, so both are expected in the
      // layer's name, and the level also as the z coordinate.
      EXPECT_TRUE(Contains(All, "Layer (String) = L52.5_V8")) << All.substr(0, 1500);
      EXPECT_TRUE(Contains(All, "LINESTRING Z (")) << C.Name;
      EXPECT_TRUE(Contains(All, " 52.5,")) << C.Name;
    }
    if (std::string(C.Name) == "c.kml") {
      // Longitude and latitude: 9° E, 48.7° N or so.
      EXPECT_TRUE(Contains(All, "LINESTRING (9.0")) << All.substr(0, 1500);
    } else if (C.LevelField) {
      // The centre has the easting 500000, so a line that starts on or just east of it prints 500
      // first; degrees would print 9.
      EXPECT_TRUE(Contains(All, "LINESTRING (500")) << C.Name << All.substr(0, 1500);
    }
  }
}

// Local coordinates (a layout without a system): a GeoPackage says its
// system is undefined and Cartesian, not geographic; formats whose readers
// take coordinates without a system as WGS 84 degrees are refused.
TEST(WriteContours, LocalCoordinatesAreNeverLabelledGeographic) {
  const auto Lines = ConeLines();
  TScratchDirectory Dir;
  const std::string Gpkg = Dir.File("local.gpkg");
  WriteContours(Lines, TCoordinateSystem(), Gpkg);
  const std::string Summary = RunProgram({OGRINFO_PROGRAM, "-ro", "-al", "-so", Gpkg});
  EXPECT_EQ(NumberAfter(Summary, "Feature Count: "), 3) << Summary;
  EXPECT_TRUE(Contains(Summary, "Undefined Cartesian SRS")) << Summary;
  EXPECT_FALSE(Contains(Summary, "geographic")) << Summary;
  // The format's own row for it.
  const std::string Row = RunProgram(
      {OGRINFO_PROGRAM, "-ro", "-q", Gpkg, "-sql", "SELECT srs_id FROM gpkg_geometry_columns"});
  EXPECT_TRUE(Contains(Row, "srs_id (Integer64) = -1")) << Row;
  for (const char* Name : {"local.geojson", "local.json", "local.kml"}) {
    EXPECT_THROW(WriteContours(Lines, TCoordinateSystem(), Dir.File(Name)), EGisError) << Name;
  }
  // The refusals must come without leaving even an empty or partial file.
  EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"local.gpkg"});
}

TEST(WriteContours, AFailedWriteLeavesTheOldFile) {
  TScratchDirectory Dir;
  const std::string File = Dir.File("c.kml");
  WriteWhole(File, "old");
  std::vector<TSpeedContours> Lines = ConeLines();
  // A single bad point in the second of three lines must fail the whole write; KML holds degrees,
  // so the points have to be transformed.
  Lines[0].Lines[1].Points[3] = {1e300, 1e300};  // outside any system's area
  EXPECT_THROW(WriteContours(Lines, TCoordinateSystem::FromDefinition("EPSG:25832"), File),
               EGisError);
  EXPECT_EQ(ReadWhole(File), "old");
  EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"c.kml"});
  EXPECT_THROW(WriteContours(Lines, TCoordinateSystem(), Dir.File("local.kml")), EGisError);
  EXPECT_THROW(WriteContours(Lines, TCoordinateSystem(), Dir.File("c.txt")), EGisError);
}

}  // namespace
