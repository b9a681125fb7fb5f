/*
 * Prints the whole immission report into a print job, section by section, from results that are
 * already calculated. PrintImmissionReport fixes the order: layout and catalogue, gaps and
 * warnings, conditions, plan and optional map, input tables, levels, charts, notes and appendix.
 * The section functions share one font and read the same report, in which turbine index t means
 * the same turbine in the layout, the sources and the result. The receivers for the detailed parts
 * are selected once and passed on, so contributions, charts and appendix agree. Only the
 * contributions per turbine are calculated during printing.
 */
#include "catalogue/print/immission_report.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/immission_detail_selection.h"
#include "catalogue/calc/layout_ranges.h"
#include "catalogue/print/immission_appendix.h"
#include "catalogue/print/immission_level_chart.h"
#include "catalogue/print/immission_plan.h"
#include "catalogue/print/print_table_data.h"
#include "catalogue/print/report_format.h"
#include "catalogue/print/report_sections.h"
#include "catalogue/print/report_tables.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

constexpr double kTextSize = 8.0;            // points
constexpr double kLabelColumn = 4.5;         // cm
constexpr double kValueColumn = 4.0;         // cm
// Shared by the turbine, left-out and receiver tables, so a change here moves columns in all
// three. The turbine table is the widest of them, at 17.5 cm with its eight columns.
constexpr double kNameColumn = 2.6;          // cm
constexpr double kNumberColumn = 1.6;        // cm
constexpr double kElevationColumn = 2.0;     // cm
constexpr double kEntryColumn = 4.2;         // cm
constexpr double kTypeColumn = 2.4;          // cm
constexpr double kModeColumn = 0.9;          // cm
constexpr double kHubHeightColumn = 2.2;     // cm

// An absent value prints as the common placeholder, so it cannot be mistaken for a level of zero.
std::u16string Optional1(const std::optional<double>& AValue) {
  return AValue ? texts::LevelText(*AValue) : std::u16string(texts::kNoValueText);
}

// The speeds at which one of Count columns has a level: the rows of a
// table of levels per speed.
template <typename TLevel>
std::vector<int> SpeedsWithLevels(int ACount, TLevel ALevel) {
  // One column with a level is enough, and the break then keeps the speed from being listed twice.
  // The speeds come out ascending, and the list is empty when no column has a level. A row can
  // still contain cells without a level, which the cell texts have to cope with.
  std::vector<int> speeds;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
    for (int c = 0; c < ACount; ++c) {
      if (ALevel(c, v) > kNoValue) {
        speeds.push_back(v);
        break;
      }
    }
  }
  return speeds;
}

// LA90 takes precedence over C0. Without it, a C0 other than zero makes the level a long-term one,
// and a C0 of exactly zero a downwind one.
std::u16string LevelKind(const TImmissionConditions& AConditions) {
  if (AConditions.ReportLA90) return texts::LevelLA90();
  return AConditions.C0 != 0.0 ? texts::LevelLAeqLT() : texts::LevelLAeqDW();
}

// Lists the inputs the levels depend on. The last row names the kind of level through the same
// function that PrintResults uses above its table, so the two cannot disagree.
void PrintConditions(const TImmissionReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  const TImmissionConditions& c = AReport.Layout.Conditions();
  PrintHeading(AJob, texts::ConditionsSection());
  TPrintTableData table = ReportTable(AFont, {kLabelColumn, kValueColumn}, false);
  table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft});
  table.AddRow({texts::Temperature(), FloatToReportText(c.Air.Temperature)});
  table.AddRow({texts::Humidity(), FloatToReportText(c.Air.RelativeHumidity)});
  table.AddRow({texts::Pressure(), FloatToReportText(c.Air.Pressure)});
  table.AddRow({texts::GroundSource(), FloatToReportText(c.Ground.Source)});
  table.AddRow({texts::GroundMiddle(), FloatToReportText(c.Ground.Middle)});
  table.AddRow({texts::GroundReceiver(), FloatToReportText(c.Ground.Receiver)});
  table.AddRow({texts::C0(), FloatToReportText(c.C0)});
  table.AddRow({texts::SpeedReference(), c.SpeedReference == TWindSpeedReference::ws10m
                                             ? texts::SpeedAt10m()
                                             : texts::SpeedAtHubHeight()});
  table.AddRow({texts::Uncertainty(), FloatToReportText(c.UncertaintyMargin)});
  // texts::LevelKind() is the row's caption; the unqualified LevelKind(c) is the function above
  // that picks the value.
  table.AddRow({texts::LevelKind(), LevelKind(c)});
  PrintFittedTable(AJob, table);
}

void PrintTurbines(const TImmissionReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  PrintHeading(AJob, texts::TurbinesSection());
  // Widths, alignments, header cells and row cells are parallel lists of eight, so a new column
  // needs an entry in each at the same position.
  TPrintTableData table = ReportTable(AFont,
                                {kNameColumn, kNumberColumn, kNumberColumn, kElevationColumn,
                                 kEntryColumn, kTypeColumn, kModeColumn, kHubHeightColumn},
                                true);
  table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paRight, TPrintAlignment::paRight,
                      TPrintAlignment::paRight, TPrintAlignment::paLeft, TPrintAlignment::paLeft,
                      TPrintAlignment::paRight, TPrintAlignment::paRight});
  table.AddHeaderRow({texts::Name(), texts::X(), texts::Y(), texts::Elevation(), texts::Entry(),
                      texts::EntryType(), texts::Mode(), texts::HubHeight()});
  const TImmissionLayout& layout = AReport.Layout;
  for (int t = 0; t < layout.TurbineCount(); ++t) {
    const TLayoutTurbine& turbine = layout.Turbine(t);
    // Sources must hold one element per turbine, in the layout's order; the index is not checked
    // here.
    const TTurbineSoundPower& source = AReport.Sources[static_cast<size_t>(t)];
    // A turbine without an elevation is printed with 0, unlike a missing hub height, which gets
    // the placeholder.
    table.AddRow({turbine.Name, FloatToReportText(turbine.X), FloatToReportText(turbine.Y),
                  FloatToReportText(turbine.Elevation.value_or(0.0)), turbine.Entry.Name, turbine.Entry.Type,
                  IntText(turbine.Mode),
                  // Without its entry a turbine has a hub height only when it names one.
                  source.HubHeight > 0.0 ? FloatToReportText(source.HubHeight)
                                         : std::u16string(texts::kNoValueText)});
  }
  PrintFittedTable(AJob, table);
}

// On the first page: the turbines the levels lack, so that no reader takes
// an incomplete level for the farm's.
void PrintLeftOut(const TImmissionReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  const TImmissionResult& result = AReport.Result;
  // A complete result gets no heading at all, so the section's presence already tells the reader
  // that something is missing.
  if (result.Complete()) return;
  PrintHeading(AJob, texts::LeftOutSection());
  AJob.WriteLn(texts::IncompleteLegend());
  TPrintTableData table = ReportTable(AFont, {kNameColumn, kEntryColumn, 6.0, 4.0}, true);
  table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft, TPrintAlignment::paLeft,
                      TPrintAlignment::paLeft});
  table.AddHeaderRow({texts::Name(), texts::Entry(), texts::LeftOutReason(), texts::WindSpeed()});
  for (const TLeftOutTurbine& left : result.LeftOut()) {
    // The left-out record holds only the turbine's index, so name and entry come from the layout
    // the result was calculated for.
    const TLayoutTurbine& turbine = AReport.Layout.Turbine(left.Turbine);
    table.AddRow({turbine.Name, turbine.Entry.Name + u" (" + turbine.Entry.Type + u")",
                  SoundPowerStatusText(left.Reason), texts::SpeedRangesText(left.Speeds)});
  }
  PrintFittedTable(AJob, table);
}

// What the reader must know to weigh the levels: conditions outside the
// range of the absorption formulas, turbines whose speeds are not 10 m
// speeds though the layout asks for them.
void PrintWarnings(const TImmissionReport& AReport, TPrintJob& AJob) {
  // The lines are collected first, so that the heading appears only when there is something to
  // warn about.
  std::vector<std::u16string> lines;
  if (AbsorptionOutsideRange(AReport.Layout.Conditions().Air))
    lines.push_back(texts::WarnAbsorptionRange());
  std::u16string noProfile;
  for (int t = 0; t < AReport.Layout.TurbineCount(); ++t) {
    if (!AReport.Sources[static_cast<size_t>(t)].ProfileUndefined) continue;
    // The separators are built while joining: the first name follows a colon, later ones a comma.
    // Two turbines A and B add ": A, B" to one warning, and an empty string means no turbine is
    // affected.
    noProfile += (noProfile.empty() ? u": " : u", ") + AReport.Layout.Turbine(t).Name;
  }
  if (!noProfile.empty()) lines.push_back(texts::WarnNoProfile() + noProfile);
  if (lines.empty()) return;
  PrintHeading(AJob, texts::WarningsSection());
  for (const std::u16string& line : lines) AJob.WriteLn(line);
}

void PrintReceivers(const TImmissionReport& AReport, TPrintJob& AJob, const TPrintFont& AFont) {
  PrintHeading(AJob, texts::ReceiversSection());
  TPrintTableData table = ReportTable(
      AFont,
      {kNameColumn, kNumberColumn, kNumberColumn, kNumberColumn, kElevationColumn, kValueColumn},
      true);
  table.AddHeaderRow({texts::Name(), texts::X(), texts::Y(), texts::ReceiverHeight(),
                      texts::Elevation(), texts::Limit()});
  for (const TLayoutReceiver& receiver : AReport.Layout.Receivers()) {
    // The general limit comes first, then the limits for single speeds. A limit of 45 with 43 at 6
    // m/s reads "45, 6 m/s: 43", apart from how LevelText formats the levels. Without a general
    // limit the placeholder stands in front.
    std::u16string limit = Optional1(receiver.Limit);
    for (const TSpeedLimit& step : receiver.SpeedLimits)
      limit += u", " + IntText(step.WindSpeed) + u" m/s: " + texts::LevelText(step.Limit);
    table.AddRow({receiver.Name, FloatToReportText(receiver.X), FloatToReportText(receiver.Y),
                  FloatToReportText(receiver.Height), FloatToReportText(receiver.Elevation.value_or(0.0)),
                  limit});
  }
  PrintFittedTable(AJob, table);
}

// Prints three groups of tables: the sound power per turbine, the level per receiver, and the
// contributions per turbine for the receivers in ADetail. ADetail holds receiver indices of the
// layout. The result must belong to this layout, since its counts and indices are used to look up
// names in it.
void PrintResults(const TImmissionReport& AReport, const std::vector<int>& ADetail, TPrintJob& AJob,
                  const TPrintFont& AFont) {
  const TImmissionLayout& layout = AReport.Layout;
  const TImmissionResult& result = AReport.Result;
  // The sound power each turbine radiates in the calculation: after a hub
  // height of its own, the 10 m reference and the margin.
  const auto soundPower = [&](int t, int v) {
    return AReport.Sources[static_cast<size_t>(t)].Lw[v];
  };
  // This table finds its own speeds from the sound power, as a turbine can have a level at a speed
  // where the receivers have none.
  PrintHeading(AJob, texts::SoundPowerSection());
  PrintSpeedTables(
      AJob, AFont, SpeedsWithLevels(layout.TurbineCount(), soundPower), layout.TurbineCount(),
      [&](int t) { return layout.Turbine(t).Name; },
      [&](int t, int v) { return texts::LevelText(soundPower(t, v)); });

  // Used for the receiver levels and again for each contribution table, so their rows can be
  // compared speed by speed.
  const std::vector<int> speeds =
      SpeedsWithLevels(result.ReceiverCount(), [&](int r, int v) { return result.Level(r, v); });

  PrintHeading(AJob, texts::ResultsSection());
  AJob.WriteLn(LevelKind(layout.Conditions()));
  PrintSpeedTables(
      AJob, AFont, speeds, result.ReceiverCount(), [&](int r) { return layout.Receiver(r).Name; },
      [&](int r, int v) {
        // Both marks are decided per cell, so one receiver can be over its limit or incomplete at
        // some speeds only.
        std::u16string text = texts::LevelCellText(result.Level(r, v), result.OverLimit(r, v));
        if (!result.Complete(r, v)) text += u" " + texts::Incomplete();
        return text;
      });
  AJob.WriteLn(texts::OverLimitLegend());
  // The incomplete mark is explained only when the result has gaps, and the explanation points to
  // the section that PrintLeftOut has printed under the same condition.
  if (!result.Complete()) AJob.WriteLn(texts::Incomplete() + u": " + texts::LeftOutSection());

  // The contributions of the receivers shown in detail, computed here (the
  // result need not hold them).
  PrintHeading(AJob, texts::ContributionsSection());
  // Tells the reader that the contributions cover a selection, so that a receiver missing below is
  // not taken for one without contributions.
  if (static_cast<int>(ADetail.size()) < result.ReceiverCount())
    AJob.WriteLn(texts::DetailReceiversNote(static_cast<int>(ADetail.size()), result.ReceiverCount()));
  const TImmissionEvaluator evaluator(layout, AReport.Sources);
  // One block of kWindSpeedCount values per turbine, starting at kMinWindSpeed. Turbine 2 at the
  // lowest speed is therefore at index 2 * kWindSpeedCount. Lw, by contrast, is indexed by the
  // wind speed itself.
  std::vector<double> contributions(static_cast<size_t>(layout.TurbineCount()) * kWindSpeedCount);
  for (const int r : ADetail) {
    // Refills the shared buffer for this receiver. The lambda below reads it by reference, so this
    // call must come before the table is printed.
    evaluator.ReceiverLevels(layout.Receiver(r), contributions.data());
    AJob.WriteLn(std::u16string(texts::Receiver()) + u" " + layout.Receiver(r).Name);
    PrintSpeedTables(
        AJob, AFont, speeds, result.TurbineCount(), [&](int t) { return layout.Turbine(t).Name; },
        [&](int t, int v) {
          return texts::LevelText(contributions[static_cast<size_t>(t) * kWindSpeedCount +
                                                static_cast<size_t>(v - kMinWindSpeed)]);
        });
  }
}

// The general notes are printed for any layout; only the terrain note depends on the layout,
// through the name of its terrain file.
void PrintNotes(TPrintJob& AJob, const TImmissionLayout& ALayout) {
  PrintHeading(AJob, texts::NotesSection());
  for (const std::u16string& note :
       {texts::NoteTerms(), texts::NoteNotModelled(), texts::NoteAccuracy(), texts::Note31Hz(),
        texts::NoteSpectrum()})
    AJob.WriteLn(note);
  // With a terrain model the ground is no longer flat, the method's ground terms still are.
  if (!ALayout.Georeference().TerrainFile.empty()) AJob.WriteLn(texts::NoteTerrain());
}

}  // namespace

void PrintImmissionReport(const TImmissionReport& AReport, TPrintJob& APrintJob,
                          std::optional<int> ADetailSpeed) {
  // English texts of the report (its translation) break between words.
  const bool wordWrap = APrintJob.WordWrap();
  APrintJob.SetWordWrap(true);
  PrintTitleLine(APrintJob, texts::Title());
  APrintJob.WriteLn(texts::Method());
  PrintRule(APrintJob);

  const TPrintFont font = ArialFont(kTextSize);
  PrintHeading(APrintJob, texts::LayoutSection());
  {
    TPrintTableData table = ReportTable(font, {kLabelColumn, 12.0}, false);
    table.SetAlignment({TPrintAlignment::paLeft, TPrintAlignment::paLeft});
    table.AddRow({texts::LayoutSection(), AReport.LayoutName});
    // The catalogue the levels came from, which need not be the layout's.
    const TCatalogueUsed& used = AReport.Catalogue;
    table.AddRow({texts::Catalogue(),
                  FromUtf8(used.File.empty() ? AReport.Layout.CatalogueFile() : used.File)});
    table.AddRow({texts::CatalogueState(),
                  used.Unsaved ? texts::CatalogueUnsaved() : texts::CatalogueSaved()});
    table.AddRow({texts::EntriesDigest(),
                  used.Digest.empty() ? std::u16string(texts::kNoValueText) : FromUtf8(used.Digest)});
    PrintFittedTable(APrintJob, table);
  }
  // Gaps and warnings come before any table of levels, so the reader meets the reservations first.
  PrintLeftOut(AReport, APrintJob, font);
  PrintWarnings(AReport, APrintJob);
  PrintConditions(AReport, APrintJob, font);
  PrintImmissionPlan(AReport.Layout, APrintJob, font);
  // The map is optional, and without one the report simply goes on with the turbines.
  if (AReport.Map) PrintImmissionMap(AReport.Layout, *AReport.Map, APrintJob, font);
  PrintTurbines(AReport, APrintJob, font);
  PrintReceivers(AReport, APrintJob, font);
  // Selected once, before the three parts that use it: the contributions, the level charts and the
  // appendix.
  const std::vector<int> detail = DetailReceivers(AReport.Result);
  PrintResults(AReport, detail, APrintJob, font);
  PrintReceiverLevelCharts(AReport, detail, APrintJob, font);
  PrintNotes(APrintJob, AReport.Layout);
  // A speed given by the caller wins; otherwise one is derived from the result, which may yield
  // none. The appendix needs both a speed and at least one receiver and is left out if either is
  // missing.
  const std::optional<int> speed = ADetailSpeed ? ADetailSpeed : DetailWindSpeed(AReport.Result);
  if (speed && !detail.empty()) PrintImmissionAppendix(AReport, detail, *speed, APrintJob, font);
  APrintJob.SetWordWrap(wordWrap);
}
