/*
 * Writes made-up noise rasters to GeoTIFF and ASCII grid files and checks them from outside, with
 * gdalinfo, GDAL or the plain text, as well as through ReadNoiseRaster. The mosaic tests cut one
 * map into three tiles in separate files and put them together again. MadeRaster computes a level
 * from the node's place in the whole map, so a tile and the whole map agree on each node they
 * share, and the planes can be compared byte for byte.
 */
#include "catalogue/gis/noise_raster.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/gis/gis_error.h"
#include "tests/catalogue/gis/gis_test_support.h"

namespace {

// A raster of a made-up plane: level 30 + column / 10 + row / 100 + speed,
// one node without level.
TNoiseRaster MadeRaster(const TGridFrame& Whole, const TGridFrame& Frame, std::vector<int> Speeds) {
  TNoiseRaster R;
  R.Whole = Whole;
  R.Crs = TCoordinateSystem::FromDefinition("EPSG:25832");
  R.Grid = TNoiseGrid(Frame, Speeds);
  for (size_t S = 0; S < Speeds.size(); ++S) {
    auto Plane = R.Grid.Plane(static_cast<int>(S));
    for (int Row = 0; Row < Frame.Rows; ++Row)
      for (int C = 0; C < Frame.Columns; ++C) {
        // Rows count from the north while TopRow falls towards the south. A tile whose TopRow is 2
        // less than the map's has its row 0 in the map's row 2.
        const int64_t GlobalRow = Whole.TopRow - Frame.TopRow + Row;
        // A plane is stored row by row. In the 8 column frame the node without level, row 1 and
        // column 2, is at index 1 * 8 + 2 = 10.
        Plane[static_cast<size_t>(Row * Frame.Columns + C)] =
            GlobalRow == 1 && C == 2 ? kGridNoData
                                     : static_cast<float>(30.0 + C / 10.0 + static_cast<double>(GlobalRow) / 100.0 + Speeds[S]);
      }
  }
  return R;
}

TGridFrame Frame() {
  // The extent's ends are nodes themselves: 70 m at 10 m spacing gives 7 + 1 columns, 40 m gives 4
  // + 1 rows.
  return GridFrameOfExtent(500000, 5400000, 500070, 5400040, 10);  // 8 x 5
}

TEST(WriteNoiseRaster, AGeoTiffCarriesBandsSystemGeotransformAndNoData) {
  TScratchDirectory Dir;
  const TNoiseRaster Raster = MadeRaster(Frame(), Frame(), {6, 8, 10});
  const std::string File = Dir.File("map.tif");
  WriteNoiseRaster(Raster, File);
  EXPECT_EQ(Dir.Entries(), std::vector<std::string>{"map.tif"});  // no staging left
  const std::string Info = Compact(RunProgram({GDALINFO_PROGRAM, "-json", File}));
  // The closing brackets and the quote tie the id to the end of the WKT, so it is the system's own
  // and not that of a part inside it.
  EXPECT_TRUE(Contains(Info, "ID[\\\"EPSG\\\",25832]]\"")) << Info.substr(0, 600);
  EXPECT_TRUE(Contains(Info, "\"size\":[8,5]"));
  // Nodes are pixel centres, so the raster's corner is half a cell outside the north-west node:
  // 500000 - 5 and 5400040 + 5.
  EXPECT_TRUE(Contains(Info, "\"geoTransform\":[499995.0,10.0,0.0,5400045.0,0.0,-10.0]"));
  EXPECT_EQ(Occurrences(Info, "\"band\":"), 3);
  EXPECT_EQ(Occurrences(Info, "\"type\":\"Float32\""), 3);
  EXPECT_EQ(Occurrences(Info, "\"noDataValue\":-9999.0"), 3);
  EXPECT_TRUE(Contains(Info, "\"description\":\"8m/s\""));
  EXPECT_TRUE(Contains(Info, "\"WIND_SPEED\":\"10\""));
  EXPECT_TRUE(Contains(Info, "\"NOISE_MAP_ROWS\":\"5\""));

  const TNoiseRaster Back = ReadNoiseRaster(File);
  EXPECT_EQ(Back.Grid.Frame(), Raster.Grid.Frame());
  EXPECT_EQ(Back.Grid.Speeds(), Raster.Grid.Speeds());
  // Comparing bytes lets no rounding through, neither in the levels nor in the no-data value.
  for (int S = 0; S < 3; ++S)
    EXPECT_EQ(std::memcmp(Back.Grid.Plane(S).data(), Raster.Grid.Plane(S).data(),
                          Raster.Grid.Plane(S).size_bytes()),
              0);
  EXPECT_TRUE(Back.Crs.SameAs(Raster.Crs));
}

TEST(WriteNoiseRaster, AnAsciiGridHoldsOneSpeedExactly) {
  TScratchDirectory Dir;
  const TNoiseRaster Raster = MadeRaster(Frame(), Frame(), {7});
  const std::string File = Dir.File("map.asc");
  WriteNoiseRaster(Raster, File);
  const std::string Text = ReadWhole(File);
  EXPECT_EQ(NumberAfter(Text, "ncols"), 8);
  EXPECT_EQ(NumberAfter(Text, "nrows"), 5);
  // The ASCII header gives the south-west corner, again half a cell outside the nodes: 500000 - 5
  // and 5400000 - 5.
  EXPECT_TRUE(Contains(Text, "xllcorner    499995")) << Text.substr(0, 200);
  EXPECT_TRUE(Contains(Text, "yllcorner    5399995")) << Text.substr(0, 200);
  EXPECT_EQ(NumberAfter(Text, "NODATA_value"), -9999);
  GDALDatasetH D = GDALOpen(File.c_str(), GA_ReadOnly);
  ASSERT_NE(D, nullptr);
  std::vector<float> Values(40);
  ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(D, 1), GF_Read, 0, 0, 8, 5, Values.data(), 8, 5,
                         GDT_Float32, 0, 0),
            CE_None);
  GDALClose(D);
  for (size_t I = 0; I < Values.size(); ++I)
    EXPECT_EQ(Values[I], Raster.Grid.Plane(0)[I]) << I;
  // An ASCII grid has room for one band, so two speeds are refused instead of one being dropped.
  // The file name's ending chooses the format, and .png is not among those taken.
  EXPECT_THROW(WriteNoiseRaster(MadeRaster(Frame(), Frame(), {7, 8}), Dir.File("two.asc")),
               EGisError);
  EXPECT_THROW(WriteNoiseRaster(Raster, Dir.File("map.png")), EGisError);
}

// The map of 5 rows in three tiles, written as files before each test: rows 1..2, 3..4 and 5,
// counted from 1 as the messages do. Files[K - 1] is tile K.
class NoiseMapTiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int K = 1; K <= 3; ++K) {
      const TGridFrame Tile = GridTile(Frame(), K, 3);
      Files.push_back(Dir.File("tile" + std::to_string(K) + ".tif"));
      WriteNoiseRaster(MadeRaster(Frame(), Tile, {5, 9}), Files.back());
    }
  }
  TScratchDirectory Dir;
  std::vector<std::string> Files;
};

TEST_F(NoiseMapTiles, PutTogetherInAnyOrderTheyAreTheWholeMap) {
  const TNoiseRaster Whole = MadeRaster(Frame(), Frame(), {5, 9});
  // Tiles 3, 1, 2: the mosaic has to place them by their frames, not by their order in the list.
  const std::vector<std::string> Shuffled = {Files[2], Files[0], Files[1]};
  const TNoiseRaster Mosaic = MosaicNoiseRasters(Shuffled);
  EXPECT_EQ(Mosaic.Grid.Frame(), Frame());
  for (int S = 0; S < 2; ++S)
    EXPECT_EQ(std::memcmp(Mosaic.Grid.Plane(S).data(), Whole.Grid.Plane(S).data(),
                          Whole.Grid.Plane(S).size_bytes()),
              0);
}

TEST_F(NoiseMapTiles, MissingOverlappingAndStrangeTilesAreRefused) {
  // Another map: its frame differs by one column.
  const TGridFrame Other = GridFrameOfExtent(500000, 5400000, 500080, 5400040, 10);
  // The stranger is tile 2 of a map with 9 columns. It stands where Files[1] would, so only the
  // difference of the maps can be the reason to refuse it.
  const std::string Stranger = Dir.File("stranger.tif");
  WriteNoiseRaster(MadeRaster(Other, GridTile(Other, 2, 3), {5, 9}), Stranger);
  const std::string OtherSpeeds = Dir.File("speeds.tif");
  WriteNoiseRaster(MadeRaster(Frame(), GridTile(Frame(), 2, 3), {5, 10}), OtherSpeeds);
  const std::string NotAMap = Dir.File("plain.txt");
  WriteWhole(NotAMap, "no raster");
  struct TCase {
    std::vector<std::string> Tiles;
    const char* Message;
  };
  // A gap is named by its rows: without Files[1] rows 3..4 are missing, without Files[0] rows
  // 1..2. A list without tiles is refused as a gap too and gives no empty map.
  const TCase Cases[] = {
      {{Files[0], Files[2]}, "缺少图块: 行 3..4"},
      {{Files[0], Files[1]}, "缺少图块"},
      {{Files[1], Files[2]}, "缺少图块: 行 1..2"},
      {{Files[0], Files[1], Files[1], Files[2]}, "重叠"},
      {{Files[0], Stranger, Files[2]}, "不属于同一张噪声图"},
      {{Files[0], OtherSpeeds, Files[2]}, "不属于同一张噪声图"},
      {{Files[0], NotAMap}, "无法读取"},
      {{}, "缺少图块"},
  };
  for (const TCase& C : Cases) {
    try {
      MosaicNoiseRasters(C.Tiles);
      ADD_FAILURE() << C.Message;
    } catch (const EGisError& E) {
      EXPECT_TRUE(Contains(E.what(), C.Message)) << E.what();
    }
  }
}

}  // namespace
