/*
 * Stores noise maps as GeoTIFF or ASCII grid and puts tiled GeoTIFFs together again. Writing goes
 * through WriteStaged to one of two writers, which share the georeference and the band output.
 * Reading is split: ReadHeader checks a file's frame, speeds and system without touching the
 * levels, and ReadLevels then copies the bands into a grid. The mosaic relies on this split to
 * check all tiles before it allocates the whole map. Row numbers grow northwards while the stored
 * rows run from north to south, so a frame covers TopRow down to TopRow - Rows + 1.
 */
#include "catalogue/gis/noise_raster.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "catalogue/gis/gdal_handles.h"
#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"
#include "catalogue/gis/staged_output.h"

namespace {

// Metadata of the whole map's frame, in the dataset's default domain.
constexpr const char* kSpacingKey = "NOISE_MAP_SPACING";
// These four are whole numbers in the grid's own numbering, not coordinates; ReadInteger reads
// them back.
constexpr const char* kFirstColumnKey = "NOISE_MAP_FIRST_COLUMN";
constexpr const char* kTopRowKey = "NOISE_MAP_TOP_ROW";
constexpr const char* kColumnsKey = "NOISE_MAP_COLUMNS";
constexpr const char* kRowsKey = "NOISE_MAP_ROWS";
constexpr const char* kSpeedKey = "WIND_SPEED";  // of a band, m/s

// Seventeen significant digits give a double back unchanged: 0.1 becomes "0.10000000000000001".
// ReadHeader compares the spacing with the geotransform by !=, so a shorter text could make it
// refuse our own files.
std::string Exact(double Value) {
  char Buffer[40];
  std::snprintf(Buffer, sizeof Buffer, "%.17g", Value);
  return Buffer;
}

// Whole is the frame of the complete map, also when Dataset holds just a tile; the tile's own
// frame follows from its geotransform and size.
void SetFrameMetadata(GDALDatasetH Dataset, const TGridFrame& Whole) {
  GDALSetMetadataItem(Dataset, kSpacingKey, Exact(Whole.Spacing).c_str(), nullptr);
  GDALSetMetadataItem(Dataset, kFirstColumnKey, std::to_string(Whole.FirstColumn).c_str(), nullptr);
  GDALSetMetadataItem(Dataset, kTopRowKey, std::to_string(Whole.TopRow).c_str(), nullptr);
  GDALSetMetadataItem(Dataset, kColumnsKey, std::to_string(Whole.Columns).c_str(), nullptr);
  GDALSetMetadataItem(Dataset, kRowsKey, std::to_string(Whole.Rows).c_str(), nullptr);
}

void SetGeoreference(GDALDatasetH Dataset, const TNoiseRaster& Raster) {
  const TGridFrame& F = Raster.Grid.Frame();
  // GDAL counts from the outer corner of the first pixel, half a spacing beyond its node. The row
  // step is negative because rows run southwards.
  double Transform[6] = {F.OriginX(), F.Spacing, 0.0, F.OriginY(), 0.0, -F.Spacing};
  GDALSetGeoTransform(Dataset, Transform);
  if (!Raster.Crs.Empty()) GDALSetProjection(Dataset, Raster.Crs.Wkt().c_str());
}

// Writes Count planes from index FirstSpeed on. GDAL's bands count from 1, so with FirstSpeed 0
// the plane 0 goes to band 1.
void WriteBands(GDALDatasetH Dataset, const TNoiseGrid& Grid, int FirstSpeed, int Count,
                const std::string& File) {
  const TGridFrame& F = Grid.Frame();
  for (int I = 0; I < Count; ++I) {
    GDALRasterBandH Band = GDALGetRasterBand(Dataset, I + 1);
    const int Speed = Grid.Speeds()[static_cast<size_t>(FirstSpeed + I)];
    GDALSetRasterNoDataValue(Band, kGridNoData);
    GDALSetDescription(Band, (std::to_string(Speed) + " m/s").c_str());
    // ReadHeader takes the speed from this item; the description above is not read back.
    GDALSetMetadataItem(Band, kSpeedKey, std::to_string(Speed).c_str(), nullptr);
    // GDAL reads the buffer only; the cast drops the const of its C interface.
    float* Data = const_cast<float*>(Grid.Plane(FirstSpeed + I).data());
    if (GDALRasterIO(Band, GF_Write, 0, 0, F.Columns, F.Rows, Data, F.Columns, F.Rows,
                     GDT_Float32, 0, 0) != CE_None)
      throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  }
}

void WriteGeoTiff(const TNoiseRaster& Raster, const std::string& Path, const std::string& File) {
  const TNoiseGrid& Grid = Raster.Grid;
  const TGridFrame& F = Grid.Frame();
  GDALDriverH Driver = GDALGetDriverByName("GTiff");
  // Predictor 3 is the one for floating-point samples and fits GDT_Float32 only; another sample
  // type needs another predictor.
  const char* Options[] = {"COMPRESS=DEFLATE", "PREDICTOR=3", "TILED=YES", "BIGTIFF=IF_SAFER",
                           nullptr};
  CPLErrorReset();
  TGdalDataset Dataset(GDALCreate(Driver, Path.c_str(), F.Columns, F.Rows,
                                  static_cast<int>(Grid.Speeds().size()), GDT_Float32,
                                  const_cast<char**>(Options)));
  if (!Dataset) throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  SetGeoreference(Ds(Dataset), Raster);
  SetFrameMetadata(Ds(Dataset), Raster.Whole);
  WriteBands(Ds(Dataset), Grid, 0, static_cast<int>(Grid.Speeds().size()), File);
  CloseWritten(Dataset, File);
}

// GDAL's AAIGrid driver can only copy an existing dataset, so the levels go into one in memory
// first. The frame of the whole map is not stored, and OpenRaster accepts GeoTIFF alone, so this
// output cannot be read back here.
void WriteAsciiGrid(const TNoiseRaster& Raster, const std::string& Path, const std::string& File) {
  const TNoiseGrid& Grid = Raster.Grid;
  if (Grid.Speeds().size() != 1) throw EGisError(gis_texts::AsciiGridOneSpeed(File));
  const TGridFrame& F = Grid.Frame();
  CPLErrorReset();
  TGdalDataset Memory(
      GDALCreate(GDALGetDriverByName("MEM"), "", F.Columns, F.Rows, 1, GDT_Float32, nullptr));
  if (!Memory) throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  SetGeoreference(Ds(Memory), Raster);
  WriteBands(Ds(Memory), Grid, 0, 1, File);
  // Nine significant digits give every float back exactly.
  const char* Options[] = {"SIGNIFICANT_DIGITS=9", nullptr};
  TGdalDataset Dataset(GDALCreateCopy(GDALGetDriverByName("AAIGrid"), Path.c_str(), Ds(Memory),
                                      FALSE, const_cast<char**>(Options), nullptr, nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotWrite(File, GdalWriteFailureReason()));
  CloseWritten(Dataset, File);
}

// False for an absent or empty item and for text after the number, such as "12x".
bool ReadInteger(GDALDatasetH Dataset, const char* Key, long long& Value) {
  const char* Text = GDALGetMetadataItem(Dataset, Key, nullptr);
  if (!Text || !*Text) return false;
  char* End = nullptr;
  Value = std::strtoll(Text, &End, 10);
  return *End == '\0';
}

// The header of a tile: everything but the levels.
struct TRasterHeader {
  // The rows this file holds, in the same numbering as Whole.
  TGridFrame Frame;
  TGridFrame Whole;
  std::vector<int> Speeds;
  std::string Wkt;
};

// Only the GTiff driver may open the file, even if GDAL knows its format. The error is reset first
// so that the text thrown belongs to this attempt.
TGdalDataset OpenRaster(const std::string& File) {
  EnsureGdal();
  CPLErrorReset();
  const char* Drivers[] = {"GTiff", nullptr};
  TGdalDataset Dataset(GDALOpenEx(File.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, Drivers,
                                  nullptr, nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  return Dataset;
}

// Everything checked here is a promise to the callers: the tile has the full width of the whole
// map and lies within its rows. MosaicNoiseRasters and ReadLevels count on both without checking
// again.
TRasterHeader ReadHeader(GDALDatasetH Dataset, const std::string& File) {
  TRasterHeader H;
  double T[6];
  long long FirstColumn = 0, TopRow = 0, Columns = 0, Rows = 0;
  const char* SpacingText = GDALGetMetadataItem(Dataset, kSpacingKey, nullptr);
  if (GDALGetGeoTransform(Dataset, T) != CE_None || !SpacingText ||
      !ReadInteger(Dataset, kFirstColumnKey, FirstColumn) ||
      !ReadInteger(Dataset, kTopRowKey, TopRow) || !ReadInteger(Dataset, kColumnsKey, Columns) ||
      !ReadInteger(Dataset, kRowsKey, Rows))
    throw EGisError(gis_texts::NotANoiseMap(File));
  H.Whole.Spacing = std::strtod(SpacingText, nullptr);
  H.Whole.FirstColumn = FirstColumn;
  H.Whole.TopRow = TopRow;
  H.Whole.Columns = static_cast<int>(Columns);
  H.Whole.Rows = static_cast<int>(Rows);
  const double S = H.Whole.Spacing;
  // Written as !(S > 0.0) so that NaN is refused too. The other terms demand square, unrotated
  // pixels of exactly this spacing, north up.
  if (!(S > 0.0) || T[1] != S || T[5] != -S || T[2] != 0.0 || T[4] != 0.0)
    throw EGisError(gis_texts::NotANoiseMap(File));
  // Copied for the spacing; size and position are replaced below.
  H.Frame = H.Whole;
  H.Frame.Columns = GDALGetRasterXSize(Dataset);
  H.Frame.Rows = GDALGetRasterYSize(Dataset);
  // Goes from the corner back to the node's number. With spacing 10, a corner at x = 995 gives
  // (995 + 5) / 10 = 100, and a top edge at y = 2005 gives row (2005 - 5) / 10 = 200.
  H.Frame.FirstColumn = std::llround((T[0] + 0.5 * S) / S);
  H.Frame.TopRow = std::llround((T[3] - 0.5 * S) / S);
  // Rounding accepts any corner, so the origins are computed again and must match exactly. TopRow
  // - Rows is the row just below a frame: a map with top 200 and 100 rows ends at 100, and no tile
  // may end lower.
  if (H.Frame.OriginX() != T[0] || H.Frame.OriginY() != T[3] ||
      H.Frame.FirstColumn != H.Whole.FirstColumn || H.Frame.Columns != H.Whole.Columns ||
      H.Frame.TopRow > H.Whole.TopRow ||
      H.Frame.TopRow - H.Frame.Rows < H.Whole.TopRow - H.Whole.Rows)
    throw EGisError(gis_texts::NotANoiseMap(File));
  const int Bands = GDALGetRasterCount(Dataset);
  for (int B = 1; B <= Bands; ++B) {
    GDALRasterBandH Band = GDALGetRasterBand(Dataset, B);
    const char* Speed = GDALGetMetadataItem(Band, kSpeedKey, nullptr);
    if (!Speed || GDALGetRasterDataType(Band) != GDT_Float32)
      throw EGisError(gis_texts::NotANoiseMap(File));
    H.Speeds.push_back(std::atoi(Speed));
  }
  if (const char* Wkt = GDALGetProjectionRef(Dataset); Wkt) H.Wkt = Wkt;
  return H;
}

// Reads the levels of Dataset into rows of Grid from Row on.
void ReadLevels(GDALDatasetH Dataset, const TRasterHeader& H, TNoiseGrid& Grid, int Row,
                const std::string& File) {
  // Planes are stored row by row: row 50 of a grid 400 columns wide starts at 50 * 400 = 20000.
  // This holds only because tile and grid have equal widths.
  const size_t Offset = static_cast<size_t>(Row) * static_cast<size_t>(H.Frame.Columns);
  for (size_t S = 0; S < H.Speeds.size(); ++S) {
    GDALRasterBandH Band = GDALGetRasterBand(Dataset, static_cast<int>(S) + 1);
    float* Data = Grid.Plane(static_cast<int>(S)).data() + Offset;
    if (GDALRasterIO(Band, GF_Read, 0, 0, H.Frame.Columns, H.Frame.Rows, Data, H.Frame.Columns,
                     H.Frame.Rows, GDT_Float32, 0, 0) != CE_None)
      throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  }
}

}  // namespace

// The extension picks the writer before anything is staged; the writers get the staging path to
// write to and File for their messages.
void WriteNoiseRaster(const TNoiseRaster& Raster, const std::string& File) {
  EnsureGdal();
  const std::string Extension = LowerExtension(File);
  if (Extension == ".tif" || Extension == ".tiff")
    WriteStaged(File, [&](const std::string& Path) { WriteGeoTiff(Raster, Path, File); });
  else if (Extension == ".asc")
    WriteStaged(File, [&](const std::string& Path) { WriteAsciiGrid(Raster, Path, File); });
  else
    throw EGisError(gis_texts::UnknownFormat(File));
}

TNoiseRaster ReadNoiseRaster(const std::string& File) {
  TGdalDataset Dataset = OpenRaster(File);
  const TRasterHeader H = ReadHeader(Ds(Dataset), File);
  TNoiseRaster Raster;
  // The grid is sized to the file's own rows, so a tile is read as a tile; Whole still tells which
  // map it belongs to.
  Raster.Grid = TNoiseGrid(H.Frame, H.Speeds);
  Raster.Whole = H.Whole;
  Raster.Crs = TCoordinateSystem::FromWkt(H.Wkt);
  ReadLevels(Ds(Dataset), H, Raster.Grid, 0, File);
  return Raster;
}

// Works in two passes, headers first and levels after all checks, with one file open at a time. A
// wrong set of tiles is thus refused before the large grid is allocated.
TNoiseRaster MosaicNoiseRasters(std::span<const std::string> Files) {
  if (Files.empty()) throw EGisError(gis_texts::TilesGap("1"));
  struct TTile {
    const std::string* File;
    TRasterHeader Header;
  };
  std::vector<TTile> Tiles;
  for (const std::string& File : Files) {
    TGdalDataset Dataset = OpenRaster(File);
    Tiles.push_back({&File, ReadHeader(Ds(Dataset), File)});
  }
  // Refers to the front slot, so after the sort it is the northernmost tile's header. That is
  // harmless, as the loop below has made sure that frame, speeds and system are equal in all
  // tiles.
  const TRasterHeader& First = Tiles.front().Header;
  for (const TTile& T : Tiles)
    if (!(T.Header.Whole == First.Whole) || T.Header.Speeds != First.Speeds ||
        T.Header.Wkt != First.Wkt)
      throw EGisError(gis_texts::TilesMismatch(*T.File, *Tiles.front().File));
  std::sort(Tiles.begin(), Tiles.end(), [](const TTile& A, const TTile& B) {
    return A.Header.Frame.TopRow > B.Header.Frame.TopRow;
  });
  // Rows of the whole map, north first: each tile must start where the one
  // before it ended.
  int64_t Next = First.Whole.TopRow;
  for (size_t I = 0; I < Tiles.size(); ++I) {
    const TGridFrame& F = Tiles[I].Header.Frame;
    // Cannot happen for I = 0, since ReadHeader keeps TopRow at or below the top of the whole map;
    // Tiles[I - 1] therefore exists. A tile given twice ends up here.
    if (F.TopRow > Next) throw EGisError(gis_texts::TilesOverlap(*Tiles[I].File, *Tiles[I - 1].File));
    // Rows are reported from 1 at the north edge. With the map's top at 200, Next at 150 and a
    // tile starting at 120, the gap is 200 - 150 + 1 = 51 to 200 - 120 = 80.
    if (F.TopRow < Next)
      throw EGisError(gis_texts::TilesGap(std::to_string(First.Whole.TopRow - Next + 1) + ".." +
                                          std::to_string(First.Whole.TopRow - F.TopRow)));
    Next = F.TopRow - F.Rows;
  }
  // The loop sees gaps only in front of a tile, so rows absent at the south end need this check.
  if (Next != First.Whole.TopRow - First.Whole.Rows)
    throw EGisError(gis_texts::TilesMissingLast(*Tiles.back().File));

  TNoiseRaster Raster;
  Raster.Grid = TNoiseGrid(First.Whole, First.Speeds);
  Raster.Whole = First.Whole;
  Raster.Crs = TCoordinateSystem::FromWkt(First.Wkt);
  for (const TTile& T : Tiles) {
    TGdalDataset Dataset = OpenRaster(*T.File);
    // The distance from the map's top is the target row: a tile starting at 150 under a top of 200
    // goes to row 50.
    ReadLevels(Ds(Dataset), T.Header, Raster.Grid,
               static_cast<int>(First.Whole.TopRow - T.Header.Frame.TopRow), *T.File);
  }
  return Raster;
}
