/*
 * Predicts the noise levels of a layout at its receivers and writes them as a table, CSV, JSON or
 * PDF report. RunPredict reads the layout, applies the terrain, derives the sound powers and
 * evaluates the levels, in that order because each step uses the one before. TPrediction carries
 * the results to the writers, which do not change them. Contributions per turbine are not kept in
 * the result, so the JSON writer evaluates them again for one receiver at a time. The report may
 * add a noise map computed for a single speed.
 */
#include "catalogue/cli/predict_command.h"

#include <QDir>
#include <QString>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/layout_ranges.h"
#include "catalogue/calc/mode_plan_result.h"
#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"
#include "catalogue/calc/used_entries_digest.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_output.h"
#include "catalogue/cli/csv_text.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/cli/layout_input.h"
#include "catalogue/cli/layout_sources.h"
#include "catalogue/cli/report_output.h"
#include "catalogue/cli/text_table.h"
#include "catalogue/gis/coordinate_system.h"
#include "catalogue/gis/terrain_model.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/print/immission_csv.h"
#include "catalogue/print/qt/immission_report_pdf.h"
#include "lib/json_writer.h"
#include "lib/stream_ostream.h"
#include "lib/text.h"

namespace {

namespace texts = immission_texts;

std::string U8(const std::u16string& Text) {
  return ToUtf8(Text);
}

// A level or no value (null) in JSON.
void JsonLevel(TJsonWriter& W, double Value) {
  // kNoValue and anything below it count as missing. A NaN also fails this comparison and becomes
  // null, so it does not reach the JSON as a number.
  if (Value > kNoValue)
    W.Number(Value);
  else
    W.Null();
}

// ReportLA90 is tested first and hides C0. Without it, a C0 other than zero selects the long-term
// level: 2.0 gives "LAT(LT)" and 0.0 gives "LAT(DW)". WriteTable chooses its heading by the same
// order, so change both together.
const char* LevelKindKey(const TImmissionConditions& C) {
  if (C.ReportLA90) return "LA90";
  return C.C0 != 0.0 ? "LAT(LT)" : "LAT(DW)";
}

// Everything the outputs are written from.
struct TPrediction {
  // References only: the arguments, layout, sources, result and catalogue record must live as long
  // as the bundle, which RunPredict ensures by holding them until it returns.
  const TCliArguments& Arguments;
  const TImmissionLayout& Layout;
  const std::vector<TTurbineSoundPower>& Sources;
  const TImmissionResult& Result;
  const TCatalogueUsed& Catalogue;
};

// Hands Buffer to Out once it has grown past a chunk.
void Spill(std::string& Buffer, std::ostream& Out) {
  // Relies on FlushOutput leaving Buffer empty, as the same text would otherwise go out again.
  // WriteJson calls this between whole items, so memory stays near one chunk plus the largest
  // item.
  if (Buffer.size() >= kOutputChunkBytes) FlushOutput(Buffer, Out);
}

// Writes a row per receiver and a column per speed, then the explanations the cells need.
void WriteTable(const TPrediction& P, std::ostream& Out) {
  TTextTable table;
  using TAlign = TTextTable::TAlign;
  table.AddColumn(U8(texts::Receiver()), TAlign::taLeft);
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v)
    table.AddColumn(std::to_string(v), TAlign::taRight);
  for (int r = 0; r < P.Result.ReceiverCount(); ++r) {
    std::vector<std::string> row{U8(P.Layout.Receiver(r).Name)};
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v)
      row.push_back(U8(texts::LevelCellText(P.Result.Level(r, v), P.Result.OverLimit(r, v))) +
                    (P.Result.Complete(r, v) ? "" : U8(texts::kIncompleteMark)));
    table.AddRow(std::move(row));
  }
  const TImmissionConditions& c = P.Layout.Conditions();
  Out << U8(texts::Title()) << ": "
      << U8(c.ReportLA90  ? texts::LevelLA90()
            : c.C0 != 0.0 ? texts::LevelLAeqLT()
                          : texts::LevelLAeqDW())
      << ", " << U8(texts::WindSpeed()) << " ("
      << U8(c.SpeedReference == TWindSpeedReference::ws10m ? texts::SpeedAt10m()
                                                           : texts::SpeedAtHubHeight())
      << ")\n\n"
      << table.Render() << U8(texts::OverLimitLegend()) << '\n';
  // The legend for the mark appears only when some level lacks a turbine, and lists each left-out
  // turbine with its reason and speeds.
  if (!P.Result.Complete()) {
    Out << U8(texts::kIncompleteMark) << ' ' << U8(texts::IncompleteLegend()) << ":\n";
    for (const TLeftOutTurbine& left : P.Result.LeftOut())
      Out << "  " << U8(P.Layout.Turbine(left.Turbine).Name) << ": "
          << U8(SoundPowerStatusText(left.Reason)) << " (" << U8(texts::LeftOutAtSpeeds()) << ": "
          << U8(texts::SpeedRangesText(left.Speeds)) << ")\n";
  }
  // Turbines whose levels stand at hub-height speeds in a table of 10 m speeds.
  std::string noProfile;
  for (int t = 0; t < P.Layout.TurbineCount(); ++t)
    if (P.Sources[static_cast<size_t>(t)].ProfileUndefined)
      noProfile += (noProfile.empty() ? ": " : ", ") + U8(P.Layout.Turbine(t).Name);
  if (!noProfile.empty()) Out << U8(texts::WarnNoProfile()) << noProfile << '\n';
}

void WriteCsv(const TPrediction& P, std::ostream& Out) {
  WriteImmissionCsv(P.Layout, P.Sources, P.Result,
                    P.Arguments.Excel ? TCsvForm::Spreadsheet : TCsvForm::Plain, Out);
}

// Value must write exactly one JSON value per call, which may itself be an array as in "leftOut"
// below. Position then identifies the speed, matching the "windSpeeds" array.
void WriteSpeeds(TJsonWriter& W, const char* Key, auto Value) {
  W.Key(Key);
  W.BeginArray(true);
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) Value(v);
  W.EndArray();
}

// Writes the turbines, the left-out turbines, the receivers with their contributions, and finally
// the paths. The last two sections grow with turbines times receivers, so they are spilled to Out
// as they are built.
void WriteJson(const TPrediction& P, std::ostream& Out) {
  std::string buffer;
  TJsonWriter w(buffer);
  const TImmissionLayout& layout = P.Layout;
  const TImmissionResult& result = P.Result;
  w.BeginObject();
  w.Member("layout", P.Arguments.Input);
  w.Member("catalogue", P.Catalogue.File);
  // What reproduces the values: the catalogue's state and the digest of the
  // entries the turbines took.
  w.Key("catalogueUsed");
  w.BeginObject(true);
  w.Member("file", P.Catalogue.File);
  w.Key("unsaved");
  w.Bool(P.Catalogue.Unsaved);
  w.Member("entriesDigest", P.Catalogue.Digest);
  w.EndObject();
  w.Key("complete");
  w.Bool(result.Complete());
  w.Key("absorptionOutsideRange");
  w.Bool(AbsorptionOutsideRange(layout.Conditions().Air));
  w.Member("levelKind", LevelKindKey(layout.Conditions()));
  w.Member("windSpeedReference",
           layout.Conditions().SpeedReference == TWindSpeedReference::ws10m ? "10m" : "hubHeight");
  WriteSpeeds(w, "windSpeeds", [&](int v) { w.Integer(v); });

  w.Key("turbines");
  w.BeginArray();
  for (int t = 0; t < layout.TurbineCount(); ++t) {
    const TLayoutTurbine& turbine = layout.Turbine(t);
    const TTurbineSoundPower& source = P.Sources[static_cast<size_t>(t)];
    w.BeginObject();
    w.Member("name", U8(turbine.Name));
    w.Key("entry");
    w.BeginObject(true);
    w.Member("name", U8(turbine.Entry.Name));
    w.Member("type", U8(turbine.Entry.Type));
    w.EndObject();
    w.Member("mode", turbine.Mode);
    // Without its entry a turbine has a hub height only when it names one.
    w.Key("hubHeight");
    source.HubHeight > 0.0 ? w.Number(source.HubHeight) : w.Null();
    w.Member("status", SoundPowerStatusKey(source.Status));
    // True where the sound power at that speed is not usable, so one turbine can be fine at some
    // speeds and missing at others.
    WriteSpeeds(w, "missing", [&](int v) { w.Bool(source.StatusAt(v) != TSoundPowerStatus::spOk); });
    w.Key("profileUndefined");
    w.Bool(source.ProfileUndefined);
    WriteSpeeds(w, "lw", [&](int v) { JsonLevel(w, source.Lw[v]); });
    w.EndObject();
  }
  w.EndArray();

  w.Key("leftOut");
  w.BeginArray();
  for (const TLeftOutTurbine& left : result.LeftOut()) {
    w.BeginObject(true);
    w.Member("turbine", U8(layout.Turbine(left.Turbine).Name));
    w.Member("reason", SoundPowerStatusKey(left.Reason));
    w.Key("windSpeeds");
    w.BeginArray(true);
    // Unlike the arrays from WriteSpeeds, this one lists only the affected speeds, so its length
    // varies and position means nothing.
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v)
      if (left.At(v)) w.Integer(v);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();

  // One evaluator serves both the contributions and the path breakdowns below.
  const TImmissionEvaluator evaluator(layout, P.Sources);
  // Scratch space for one receiver, laid out turbine by turbine with kWindSpeedCount levels each.
  // It is allocated once and reused by each receiver.
  std::vector<double> contributions(static_cast<size_t>(layout.TurbineCount()) * kWindSpeedCount);
  w.Key("receivers");
  w.BeginArray();
  for (int r = 0; r < result.ReceiverCount(); ++r) {
    w.BeginObject();
    w.Member("name", U8(layout.Receiver(r).Name));
    WriteSpeeds(w, "levels", [&](int v) { JsonLevel(w, result.Level(r, v)); });
    WriteSpeeds(w, "limits", [&](int v) {
      const auto limit = result.Limit(r, v);
      // A receiver may have no limit at a speed; null keeps that apart from a limit of 0.
      limit ? w.Number(*limit) : w.Null();
    });
    WriteSpeeds(w, "margins", [&](int v) {
      const auto margin = result.Margin(r, v);
      margin ? w.Number(*margin) : w.Null();
    });
    WriteSpeeds(w, "overLimit", [&](int v) { w.Bool(result.OverLimit(r, v)); });
    WriteSpeeds(w, "complete", [&](int v) { w.Bool(result.Complete(r, v)); });
    // The turbines each level lacks, by speed.
    WriteSpeeds(w, "leftOut", [&](int v) {
      w.BeginArray(true);
      for (const int t : result.LeftOutAt(v)) w.String(U8(layout.Turbine(t).Name));
      w.EndArray();
    });
    w.Key("contributions");
    w.BeginArray();
    // Computed receiver by receiver: only one receiver's contributions are
    // held at a time.
    const double* stored = nullptr;
    // RunPredict evaluates with cnDrop, so the levels are computed here. A result that does hold
    // its contributions is read directly, and stored stays null to say so.
    if (!result.HasContributions()) {
      evaluator.ReceiverLevels(layout.Receiver(r), contributions.data());
      stored = contributions.data();
    }
    for (int t = 0; t < result.TurbineCount(); ++t) {
      w.BeginObject();
      w.Member("turbine", U8(layout.Turbine(t).Name));
      WriteSpeeds(w, "levels", [&](int v) {
        // The offset must match the layout of the scratch space: turbine 2 at kMinWindSpeed + 3 is
        // element 2 * kWindSpeedCount + 3.
        JsonLevel(w, stored ? stored[static_cast<size_t>(t) * kWindSpeedCount +
                                     static_cast<size_t>(v - kMinWindSpeed)]
                            : result.Contribution(r, t, v));
      });
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    Spill(buffer, Out);
  }
  w.EndArray();

  // The breakdown of every path: what does not depend on the wind speed.
  w.Key("paths");
  w.BeginArray();
  // The turbine is the outer loop here, the reverse of the receivers section. Each pair gives one
  // object, so 10 turbines and 20 receivers give 200.
  for (int t = 0; t < layout.TurbineCount(); ++t) {
    for (int r = 0; r < layout.ReceiverCount(); ++r) {
      const TPathBreakdown path = evaluator.Path(t, layout.Receiver(r));
      w.BeginObject();
      w.Member("turbine", U8(layout.Turbine(t).Name));
      w.Member("receiver", U8(layout.Receiver(r).Name));
      w.Member("distance", path.Distance);
      w.Member("groundDistance", path.GroundDistance);
      w.Member("sourceHeight", path.SourceHeight);
      w.Member("receiverHeight", path.ReceiverHeight);
      w.Member("q", path.MiddleFactor);
      w.Member("cmet", path.Cmet);
      w.Key("bands");
      w.BeginArray();
      for (const TBandAttenuation& band : path.Bands) {
        w.BeginObject(true);
        w.Member("frequency", band.Frequency);
        w.Member("alpha", band.Alpha);
        w.Member("adiv", band.Adiv);
        w.Member("aatm", band.Aatm);
        w.Member("as", band.Ground.Source);
        w.Member("am", band.Ground.Middle);
        w.Member("ar", band.Ground.Receiver);
        // The ground total and the overall attenuation are computed from the band by its methods,
        // next to the separate terms they can be compared with.
        w.Member("agr", band.Agr());
        w.Member("attenuation", band.Total());
        w.EndObject();
      }
      w.EndArray();
      w.EndObject();
      Spill(buffer, Out);
    }
  }
  w.EndArray();
  w.EndObject();
  buffer += '\n';
  // Sends what remains after the last spill, including the closing brackets; without it the
  // document would end unfinished.
  FlushOutput(buffer, Out);
}

// JSON takes precedence over CSV, and the table is written when neither is asked for.
void WriteOutput(const TPrediction& P, std::ostream& Out) {
  if (P.Arguments.Json)
    WriteJson(P, Out);
  else if (P.Arguments.Csv)
    WriteCsv(P, Out);
  else
    WriteTable(P, Out);
}

// The report's noise map: the grid of one speed on the frame the layout
// window chooses for its map, and its contour lines.
struct TReportMap {
  // Filled by ComputeReportMap. The grid holds the one requested speed, so its plane index is 0
  // wherever it is used.
  TNoiseGrid Grid;
  std::vector<TContourLine> Lines;
  std::string CoordinateSystem;
};

// Computes the map of ASpeed (m/s); false, with the message on Io.Err, when
// the layout gives none (no turbines, a coordinate system the calculation
// refuses, ground outside the terrain).
bool ComputeReportMap(const TImmissionLayout& ALayout, const std::vector<TTurbineSoundPower>& ASources,
                      const TTerrainModel* ATerrain, int ASpeed, const std::string& AInput,
                      TCliStreams& Io, TReportMap& AMap) {
  try {
    AMap.CoordinateSystem = ALayout.Georeference().CoordinateSystem;
    // Called only for the exception it raises on a coordinate system it refuses; the return value
    // is not needed. Checking first avoids evaluating a grid in vain. A layout that names no
    // system skips the check.
    if (!AMap.CoordinateSystem.empty()) CalculationCoordinateSystem(AMap.CoordinateSystem);
    TNoiseGridRequest request;
    request.Frame = AutomaticNoiseMapFrame(ALayout);
    request.Speeds = {ASpeed};
    // Without a terrain model the request keeps its default elevations.
    if (ATerrain) request.Elevations = ATerrain->RowElevations();
    AMap.Grid = EvaluateNoiseGrid(ALayout, ASources, request);
  } catch (const std::exception& E) {
    Io.Err << "velmora-cli: " << AInput << ": "
           << CliText(TCliText::tr("无法计算报告的噪声地图: %1").arg(CliArg(E.what()))) << '\n';
    return false;
  }
  std::vector<double> limits;
  // Receivers without a limit at this speed add nothing. The limits help choose the contour
  // levels; the list may be empty, or hold the same value twice when receivers share a limit.
  for (const TLayoutReceiver& receiver : ALayout.Receivers())
    if (const std::optional<double> limit = ReceiverLimit(receiver, ASpeed)) limits.push_back(*limit);
  AMap.Lines = TraceContours(AMap.Grid.Frame(), AMap.Grid.Plane(0), DefaultContourLevels(limits));
  return true;
}

}  // namespace

int RunPredict(const TCliArguments& a, TCliStreams& Io) {
  TLayoutInput input = ReadLayoutInput(a.Input, Io);
  // No catalogue means no sound powers; the reader has already set the status to return.
  if (!input.Catalogue) return input.Status;
  TImmissionLayout& layout = input.Layout;
  // The elevations the layout leaves to its terrain, as noise-map takes them.
  std::unique_ptr<TTerrainModel> terrain;
  // Changes the layout, which is why it is held by a non-const reference, and must come before the
  // sound powers and levels are computed from it. The terrain is kept because the report map needs
  // elevations too.
  if (!ApplyRunTerrain(layout, {}, a.Input, Io, &terrain)) return kExitCannotRead;
  const TTurbineDatabase& db = *input.Catalogue;
  int status = input.Status;
  const std::vector<TTurbineSoundPower> sources = RunSoundPowers(layout, db, a.Plan, a.Input, Io);
  // The per-turbine contributions are not held: the CSV, the JSON and the
  // report compute them receiver by receiver, so that memory grows with the
  // receivers and speeds only.
  const TImmissionResult result = EvaluateImmission(layout, sources, TContributions::cnDrop);
  // Left-out turbines do not stop the run: the levels are still written, marked as incomplete, and
  // the exit status reports the damage.
  if (WarnLeftOutTurbines(a.Input, layout, result.LeftOut(), Io)) status = kExitDamaged;
  // The false says the catalogue has no unsaved changes, as it was read for this run. The digest
  // covers the entries the layout uses.
  const TCatalogueUsed catalogue{layout.CatalogueFile(), false,
                                 UsedEntriesDigest(layout, db)};
  const TPrediction prediction{a, layout, sources, result, catalogue};

  // A report on its own suppresses the table; --json or --csv brings the data output back beside
  // it.
  if (a.Json || a.Csv || a.Report.empty()) {
    if (a.Output.empty()) {
      WriteOutput(prediction, Io.Out);
      Io.Out.flush();
    } else if (!WriteCliDocument(a.Output, Io, [&](TStream& File) {
                 TStreamOStream out(File);
                 WriteOutput(prediction, out);
                 // Must come after the last write and before the callback returns.
                 out.Finish();
               })) {
      return kExitCannotRead;
    }
  }
  if (!a.Report.empty()) {
    // The report shows the file name without its folders: "sites/park.wtl" becomes "park.wtl".
    const std::string name =
        a.Input == "-" ? std::string("-") : std::filesystem::path(a.Input).filename().string();
    TReportMap map;
    // A speed of 0 means no map, and the evaluation is then skipped. If the map fails, no report
    // is written, though the data output above may already be.
    if (a.MapSpeed > 0 &&
        !ComputeReportMap(layout, sources, terrain.get(), a.MapSpeed, a.Input, Io, map))
      return kExitCannotRead;
    // Kept in this scope because the report receives its address, which must stay valid until
    // WriteCliDocument has returned. It is built even without a map, but the report then gets a
    // null pointer.
    const TImmissionMap page{map.Grid, 0, map.Lines, map.CoordinateSystem};
    const TImmissionReport report{layout,    sources,   result, FromUtf8(name),
                                  catalogue, a.MapSpeed > 0 ? &page : nullptr};
    if (!WriteCliDocument(
            a.Report, Io, [&](TStream& File) {
              // An appendix speed of 0 is passed on as no value, so the PDF writer sees an absent
              // option rather than a speed of 0.
              WriteImmissionReportPdf(report, File, 0,
                                      a.AppendixSpeed > 0 ? std::optional<int>(a.AppendixSpeed)
                                                          : std::nullopt);
            }))
      return kExitCannotRead;
  }
  return status;
}
