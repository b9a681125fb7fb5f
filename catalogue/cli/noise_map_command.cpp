/*
 * Turns a layout into a noise raster, or joins finished tiles into one, and writes the result with
 * optional contours and a picture. A calculation goes from reading the layout through sound
 * powers, coordinate system, terrain and grid frame to the evaluation; a mosaic skips all that.
 * Both paths meet in the same writing step, which works from the raster alone apart from the
 * receivers' limits and the layout drawn in the picture. The exit status starts as that of the
 * input and can be raised to damaged, yet the map is still written in that case.
 */
#include "catalogue/cli/noise_map_command.h"

#include <QBuffer>
#include <QByteArray>
#include <exception>
#include <memory>
#include <stdexcept>

#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/layout_input.h"
#include "catalogue/cli/layout_sources.h"
#include "catalogue/cli/progress.h"
#include "catalogue/gis/contour_vector.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/noise_raster.h"
#include "catalogue/gis/terrain_model.h"
#include "catalogue/print/qt/noise_map_drawing.h"
#include "lib/atomic_file.h"

namespace {

// The contour levels asked for, or every 5 dB from 30 to 60 and the limits
// of the receivers.
std::vector<double> ContourLevels(const TNoiseMapArguments& M, const TImmissionLayout* Layout) {
  // Explicit levels replace the defaults entirely; the receivers' limits are then not added.
  if (!M.Levels.empty()) return M.Levels;
  std::vector<double> Limits;
  // A mosaic has no layout, so its defaults come from an empty list of limits.
  if (Layout)
    for (const TLayoutReceiver& R : Layout->Receivers()) {
      if (R.Limit) Limits.push_back(*R.Limit);
      for (const TSpeedLimit& L : R.SpeedLimits) Limits.push_back(L.Limit);
    }
  return DefaultContourLevels(Limits);
}

// Writes the raster and, when asked, the contours of every speed of it.
// False (message on Err) on failure.
bool WriteMap(const TNoiseRaster& Raster, const TCliArguments& A, const TImmissionLayout* Layout,
              TCliStreams& Io) {
  // Names the file being written, for the message in the catch below. It has to be changed before
  // each further write, or a failed contour file would be reported under the name of the raster.
  std::string Target = A.Output;
  try {
    WriteNoiseRaster(Raster, A.Output);
    if (A.NoiseMap.Contours.empty() && A.NoiseMap.Png.empty()) return true;
    const std::vector<double> Levels = ContourLevels(A.NoiseMap, Layout);
    std::vector<TSpeedContours> Contours;
    // Contours are traced even if only a picture is wanted, because the picture draws them too.
    // The order follows the speeds of the grid, so entry S belongs to plane S.
    for (size_t S = 0; S < Raster.Grid.Speeds().size(); ++S)
      Contours.push_back({Raster.Grid.Speeds()[S],
                          TraceContours(Raster.Grid.Frame(), Raster.Grid.Plane(static_cast<int>(S)),
                                        Levels)});
    if (!A.NoiseMap.Contours.empty()) {
      Target = A.NoiseMap.Contours;
      WriteContours(Contours, Raster.Crs, A.NoiseMap.Contours);
    }
    if (!A.NoiseMap.Png.empty()) {
      Target = A.NoiseMap.Png;
      // Index 0 and the front entry must go together: both stand for the first speed of the grid.
      TNoiseMapScene Scene{&Raster.Grid, 0, Contours.front().Lines, Layout, {}};
      if (!Raster.Crs.Empty())
        Scene.CoordinateSystem =
            Raster.Crs.Definition().empty() ? Raster.Crs.Name() : Raster.Crs.Definition();
      const QSize Size = NoiseMapPictureSize(Raster.Grid);
      QByteArray Bytes;
      if (QString::fromStdString(Target).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        Bytes = NoiseMapSvg(Scene, Size);
      } else {
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        // save reports failure by its result, so it is turned into an exception to reach the same
        // message as the other writes.
        if (!NoiseMapImage(Scene, Size).save(&Buffer, "PNG")) throw std::runtime_error("PNG");
      }
      // The picture is complete in memory before the target is touched, so a failure while drawing
      // leaves an existing file as it was.
      ReplaceFile(Target, Bytes.constData(), static_cast<size_t>(Bytes.size()));
    }
    return true;
  } catch (const std::exception& E) {
    Io.Err << "velmora-cli: " << WriteFailureText(Target, E.what()) << '\n';
    return false;
  }
}

int RunMosaic(const TCliArguments& A, TCliStreams& Io) {
  TNoiseRaster Raster;
  try {
    Raster = MosaicNoiseRasters(A.NoiseMap.Tiles);
  } catch (const std::exception& E) {
    Io.Err << "velmora-cli: " << E.what() << '\n';
    return kExitCannotRead;
  }
  return WriteMap(Raster, A, nullptr, Io) ? kExitOk : kExitCannotRead;
}

}  // namespace

int RunNoiseMap(const TCliArguments& A, TCliStreams& Io) {
  const TNoiseMapArguments& M = A.NoiseMap;
  if (M.Mosaic) return RunMosaic(A, Io);
  const TLayoutInput Input = ReadLayoutInput(A.Input, Io);
  // The catalogue decides, not the status: a damaged catalogue has a status other than kExitOk but
  // is still evaluated.
  if (!Input.Catalogue) return Input.Status;
  // A copy, since Input is const and the terrain step fills in elevations.
  TImmissionLayout Layout = Input.Layout;
  const std::vector<TTurbineSoundPower> Sources =
      RunSoundPowers(Layout, *Input.Catalogue, M.Plan, A.Input, Io);
  int Status = Input.Status;
  if (WarnLeftOutTurbines(A.Input, Layout, LeftOutTurbines(Sources), Io)) Status = kExitDamaged;

  TNoiseRaster Raster;
  if (const std::string& Crs = Layout.Georeference().CoordinateSystem; !Crs.empty()) {
    try {
      // Settled before the terrain and the grid, so that an unusable coordinate system ends the
      // run before the long calculation.
      Raster.Crs = CalculationCoordinateSystem(Crs);
    } catch (const EGisError& E) {
      Io.Err << "velmora-cli: " << A.Input << ": " << E.what() << '\n';
      return kExitCannotRead;
    }
  }
  // The terrain: the elevations the layout lacks and the ground of every node.
  std::unique_ptr<TTerrainModel> Terrain;
  // Must come before the evaluation, which reads the elevations from Layout. The model has to
  // outlive that call too, as the request takes its row elevations from it.
  if (!ApplyRunTerrain(Layout, M.Terrain, A.Input, Io, &Terrain)) return kExitCannotRead;
  TNoiseGridRequest Request;
  if (Terrain) Request.Elevations = Terrain->RowElevations();
  try {
    Raster.Whole = M.Extent ? GridFrameOfExtent((*M.Extent)[0], (*M.Extent)[1], (*M.Extent)[2],
                                                (*M.Extent)[3], M.Spacing)
                            : GridFrameAroundTurbines(Layout, M.Margin, M.Spacing);
    // The tile is cut from the whole frame, which stays in the raster beside it. With 2/4 only the
    // second of four parts is evaluated; TileN of 0 means no tile was asked for.
    Request.Frame = M.TileN > 0 ? GridTile(Raster.Whole, M.TileK, M.TileN) : Raster.Whole;
  } catch (const std::invalid_argument& E) {
    Io.Err << "velmora-cli: " << A.Input << ": "
           << CliText(TCliText::tr("无法确定噪声图的网格: %1").arg(CliArg(E.what()))) << '\n';
    return kExitUsage;
  }
  Request.Height = M.Height;
  Request.Speeds = M.Speeds;
  Request.Threads = M.Threads;
  // The null stream is passed when Err is not a terminal, keeping progress out of redirected
  // messages.
  TProgress Progress(Io.ErrIsTerminal ? &Io.Err : nullptr,
                     CliText(TCliText::tr("噪声图: 行")), static_cast<size_t>(Request.Frame.Rows));
  Request.Progress = [&](int Done, int) { Progress.Step(static_cast<size_t>(Done)); };
  try {
    Raster.Grid = EvaluateNoiseGrid(Layout, Sources, Request);
  } catch (const std::exception& E) {
    // Ends the progress display first, so that the error starts after it.
    Progress.Finish();
    Io.Err << "velmora-cli: " << A.Input << ": " << E.what() << '\n';
    return kExitCannotRead;
  }
  Progress.Finish();
  if (!WriteMap(Raster, A, &Layout, Io)) return kExitCannotRead;
  return Status;
}
