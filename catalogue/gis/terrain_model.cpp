/*
 * Loads the first band of a raster into memory and interpolates ground elevations from it. The
 * constructor reads everything and closes the file, so Sample works on members that no longer
 * change and locks only the coordinate transformation. RowElevations and ApplyTerrain both go
 * through Sample, the one for grid rows, the other for turbines and receivers without an
 * elevation.
 */
#include "catalogue/gis/terrain_model.h"

#include <cpl_error.h>
#include <gdal.h>

#include <cmath>

#include "catalogue/gis/gdal_handles.h"
#include "catalogue/gis/gdal_session.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/gis_texts.h"
#include "lib/text.h"

TTerrainModel::TTerrainModel(const std::string& File, const TCoordinateSystem& PointCrs)
    : FFile(File) {
  EnsureGdal();
  CPLErrorReset();
  TGdalDataset Dataset(GDALOpenEx(File.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr,
                                  nullptr, nullptr));
  if (!Dataset) throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  // Terms 2 and 4 are the rotation of the grid and terms 1 and 5 the pixel sizes. Sample divides
  // by the sizes and ignores rotation, so a rotated raster or a zero size is refused.
  if (GDALGetRasterCount(Ds(Dataset)) < 1 ||
      GDALGetGeoTransform(Ds(Dataset), FTransform) != CE_None || FTransform[2] != 0.0 ||
      FTransform[4] != 0.0 || FTransform[1] == 0.0 || FTransform[5] == 0.0)
    throw EGisError(gis_texts::NotATerrainModel(File));
  FWidth = GDALGetRasterXSize(Ds(Dataset));
  FHeight = GDALGetRasterYSize(Ds(Dataset));
  // Widened before multiplying, as the product can overflow an int. A raster of 16384 x 16384 is
  // exactly at the limit and passes.
  if (static_cast<long long>(FWidth) * FHeight > kMaxTerrainPixels)
    throw EGisError(gis_texts::TerrainTooLarge(File));
  GDALRasterBandH Band = GDALGetRasterBand(Ds(Dataset), 1);
  int HasNoData = 0;
  FNoData = GDALGetRasterNoDataValue(Band, &HasNoData);
  FHasNoData = HasNoData != 0;
  FValues.resize(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight));
  if (GDALRasterIO(Band, GF_Read, 0, 0, FWidth, FHeight, FValues.data(), FWidth, FHeight,
                   GDT_Float32, 0, 0) != CE_None)
    throw EGisError(gis_texts::CannotRead(File, GdalErrorText("GDAL")));
  const char* Wkt = GDALGetProjectionRef(Ds(Dataset));
  const TCoordinateSystem ModelCrs = TCoordinateSystem::FromWkt(Wkt ? Wkt : "");
  // With either system empty, or both the same, FToModel stays null and points are used as model
  // coordinates.
  if (!PointCrs.Empty() && !ModelCrs.Empty() && !PointCrs.SameAs(ModelCrs))
    FToModel = std::make_unique<TCoordinateTransform>(PointCrs, ModelCrs);
}

TTerrainModel::~TTerrainModel() = default;

void TTerrainModel::Sample(std::span<const double> X, std::span<const double> Y,
                           std::span<double> Out, const std::string& Subject) const {
  // Copies, because the transformation works in place and the messages below name the caller's own
  // coordinates.
  std::vector<double> Mx(X.begin(), X.end()), My(Y.begin(), Y.end());
  if (FToModel) {
    std::lock_guard Lock(FTransformLock);
    FToModel->Transform(Mx, My);
  }
  // The value of pixel (C, R), or none.
  auto Pixel = [&](int C, int R, double& V) {
    V = FValues[static_cast<size_t>(R) * static_cast<size_t>(FWidth) + static_cast<size_t>(C)];
    // The stored values are floats, so the no-data value is rounded to float too; a value such as
    // -9999.1 would otherwise never compare equal.
    return std::isfinite(V) && !(FHasNoData && V == static_cast<double>(static_cast<float>(FNoData)));
  };
  for (size_t I = 0; I < Mx.size(); ++I) {
    // Pixel coordinates with the centres on whole numbers.
    const double Fx = (Mx[I] - FTransform[0]) / FTransform[1] - 0.5;
    const double Fy = (My[I] - FTransform[3]) / FTransform[5] - 0.5;
    // Written as a negation so that a NaN coordinate is refused as well.
    if (!(Fx >= 0.0 && Fx <= FWidth - 1 && Fy >= 0.0 && Fy <= FHeight - 1))
      throw EGisError(gis_texts::OutsideTerrain(Subject, X[I], Y[I], FFile));
    // Keeps the right neighbour inside the raster: with 4 columns and Fx = 3, C0 is 2 and Tx is 1,
    // so column 3 gets the full weight. A single column gives C0 = 0.
    const int C0 = std::min(static_cast<int>(std::floor(Fx)), std::max(FWidth - 2, 0));
    const int R0 = std::min(static_cast<int>(std::floor(Fy)), std::max(FHeight - 2, 0));
    const double Tx = Fx - C0, Ty = Fy - R0;
    double Sum = 0.0;
    const int Cs[2] = {C0, std::min(C0 + 1, FWidth - 1)};
    const int Rs[2] = {R0, std::min(R0 + 1, FHeight - 1)};
    const double Wx[2] = {1.0 - Tx, Tx}, Wy[2] = {1.0 - Ty, Ty};
    for (int J = 0; J < 2; ++J)
      for (int K = 0; K < 2; ++K) {
        const double W = Wx[K] * Wy[J];
        // A pixel without weight is not needed, so a missing value there does not refuse a point
        // lying exactly on a centre or an edge between centres.
        if (W == 0.0) continue;
        double V = 0.0;
        if (!Pixel(Cs[K], Rs[J], V))
          throw EGisError(gis_texts::NoTerrainValue(Subject, X[I], Y[I], FFile));
        Sum += W * V;
      }
    Out[I] = Sum;
  }
}

TRowElevations TTerrainModel::RowElevations() const {
  // Captures this, so the model must outlive the returned function. The size of Out sets how many
  // nodes are sampled, starting at column 0.
  return [this](const TGridFrame& Frame, int Row, std::span<double> Out) {
    std::vector<double> X(Out.size()), Y(Out.size(), Frame.NodeY(Row));
    for (size_t C = 0; C < X.size(); ++C) X[C] = Frame.NodeX(static_cast<int>(C));
    Sample(X, Y, Out, gis_texts::GridNode());
  };
}

void ApplyTerrain(TImmissionLayout& Layout, const TTerrainModel& Terrain) {
  // The elevation of a row that has none, named Subject in messages.
  auto Fill = [&](auto Row, const std::string& Subject) {
    // Row is a copy; the filled row gets into the layout only through SetTurbine or SetReceiver.
    if (!Row.Elevation) {
      double Z = 0.0;
      Terrain.Sample({&Row.X, 1}, {&Row.Y, 1}, {&Z, 1}, Subject);
      Row.Elevation = Z;
    }
    return Row;
  };
  for (int T = 0; T < Layout.TurbineCount(); ++T) {
    const TLayoutTurbine& Turbine = Layout.Turbine(T);
    if (!Turbine.Elevation)
      Layout.SetTurbine(T, Fill(Turbine, gis_texts::TurbineSubject(ToUtf8(Turbine.Name))));
  }
  for (int R = 0; R < Layout.ReceiverCount(); ++R) {
    const TLayoutReceiver& Receiver = Layout.Receiver(R);
    if (!Receiver.Elevation)
      Layout.SetReceiver(R, Fill(Receiver, gis_texts::ReceiverSubject(ToUtf8(Receiver.Name))));
  }
}
