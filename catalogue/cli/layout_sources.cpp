/*
 * Supplies the steps between a loaded layout and its evaluation: choosing the sound powers,
 * filling in elevations from a terrain model and warning of turbines without a level. The steps
 * share no state beyond the layout and the streams passed in, and the terrain step is the one that
 * changes the layout. Problems with a plan or a turbine are only warnings, while an unusable
 * terrain ends in false.
 */
#include "catalogue/cli/layout_sources.h"

#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/terrain_model.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

std::string U8(const std::u16string& Text) {
  return ToUtf8(Text);
}

}  // namespace

std::vector<TTurbineSoundPower> RunSoundPowers(const TImmissionLayout& Layout,
                                               const TTurbineDatabase& Catalogue, bool Plan,
                                               const std::string& Input, TCliStreams& Io) {
  if (!Plan) return LayoutSoundPowers(Layout, Catalogue);
  std::vector<int> stale;
  // The call also collects the indices of turbines whose plan is out of date. Their sound powers
  // are in the result all the same, so the loop below only reports and corrects nothing.
  std::vector<TTurbineSoundPower> sources = PlannedSoundPowers(Layout, Catalogue, &stale);
  for (const int t : stale)
    Io.Err << "velmora-cli: " << U8(texts::Warning()) << ": " << Input << ": "
           << U8(texts::Turbine()) << " " << U8(Layout.Turbine(t).Name) << ": "
           << CliText(TCliText::tr("运行模式计划已过时, 使用其自身的模式")) << '\n';
  return sources;
}

bool ApplyRunTerrain(TImmissionLayout& Layout, const std::string& TerrainFile,
                     const std::string& Input, TCliStreams& Io,
                     std::unique_ptr<TTerrainModel>* Terrain) {
  const std::string& File = TerrainFile.empty() ? Layout.Georeference().TerrainFile : TerrainFile;
  // No terrain at all counts as success and leaves both Layout and the caller's pointer untouched,
  // so a true result does not promise a model.
  if (File.empty()) return true;
  try {
    const std::string& Crs = Layout.Georeference().CoordinateSystem;
    // A layout without a coordinate system passes an empty one to the model. Constructing the
    // model and applying it both belong inside the try, as both can end in an EGisError.
    auto Model = std::make_unique<TTerrainModel>(
        File, Crs.empty() ? TCoordinateSystem() : CalculationCoordinateSystem(Crs));
    ApplyTerrain(Layout, *Model);
    // Handed over only after the elevations were applied, so that after a failure the caller does
    // not hold a model.
    if (Terrain) *Terrain = std::move(Model);
    return true;
  } catch (const EGisError& E) {
    Io.Err << "velmora-cli: " << Input << ": " << E.what() << '\n';
    return false;
  }
}

bool WarnLeftOutTurbines(const std::string& Input, const TImmissionLayout& Layout,
                         const std::vector<TLeftOutTurbine>& LeftOut, TCliStreams& Io) {
  for (const TLeftOutTurbine& left : LeftOut) {
    const TLayoutTurbine& turbine = Layout.Turbine(left.Turbine);
    // The levels of the others are still output, marked as incomplete, but
    // they are not the farm's: the run ends as one with damage.
    Io.Err << "velmora-cli: " << U8(texts::Warning()) << ": " << Input << ": "
           << U8(texts::Turbine()) << " " << U8(turbine.Name) << " (" << U8(turbine.Entry.Name)
           << ", " << U8(turbine.Entry.Type) << "): " << U8(SoundPowerStatusText(left.Reason));
    if (left.Reason == TSoundPowerStatus::spNoLevelInRange)
      Io.Err << " (" << U8(texts::LeftOutAtSpeeds()) << ": "
             << U8(texts::SpeedRangesText(left.Speeds)) << ")";
    Io.Err << '\n';
  }
  // The caller turns true into its exit status; nothing is stopped here.
  return !LeftOut.empty();
}
