/*
 * Parses and runs two commands that move points between a layout file and a vector data source.
 * Each parser checks the whole command line and returns either filled arguments or an error text,
 * without opening a file. Import reads the layout, brings the points into its coordinate system,
 * appends them and writes the layout back only after a trial read. Export goes the other way: it
 * applies terrain, works out sound powers and immission, then writes the points with these
 * results. Both runners report failures on the error stream and return an exit status.
 */
#include "catalogue/cli/layout_import_command.h"

#include <QString>
#include <exception>

#include "catalogue/cli/cli_text.h"
#include "catalogue/gis/coordinate_system.h"
#include "catalogue/gis/gis_error.h"
#include "catalogue/gis/layout_vector.h"
#include "catalogue/gis/point_import.h"
#include "catalogue/cli/layout_input.h"
#include "catalogue/cli/layout_sources.h"
#include "catalogue/immission/layout_file.h"
#include "lib/text.h"

namespace {

TCliParseResult Fail(std::string Error) {
  return {std::nullopt, std::move(Error)};
}

}  // namespace

TCliParseResult ParseLayoutImportCommandLine(const std::vector<std::string>& Args) {
  TCliArguments Arguments;
  Arguments.Command = TCliCommand::ccLayoutImport;
  TLayoutImportArguments& L = Arguments.LayoutImport;
  std::vector<std::string> Files;
  bool Turbines = false;
  // The scan starts at 1; the first argument is never looked at.
  for (size_t I = 1; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    // A lone "-" is not taken as a file; it falls through to the unknown option error.
    if (Arg.empty() || Arg[0] != '-') {
      Files.push_back(Arg);
      continue;
    }
    std::string Value;
    auto Take = [&] {
      if (I + 1 >= Args.size()) return false;
      Value = Args[++I];
      return !Value.empty();
    };
    // Help returns at once, before the checks on missing options and file count below.
    if (Arg == "-h" || Arg == "--help") return {TCliArguments{}, {}};
    if (Arg == "--turbines") {
      Turbines = true;
    } else if (Arg == "--receivers") {
      L.Receivers = true;
    } else if (Arg == "--layer" || Arg == "--source-crs" || Arg == "--x" || Arg == "--y" ||
               Arg == "--entry-name" || Arg == "--entry-type") {
      if (!Take()) return Fail(CliText(TCliText::tr("%1 需要一个值").arg(CliArg(Arg))));
      (Arg == "--layer"        ? L.Layer
       : Arg == "--source-crs" ? L.SourceCrs
       : Arg == "--x"          ? L.XField
       : Arg == "--y"          ? L.YField
       : Arg == "--entry-name" ? L.EntryName
                               : L.EntryType) = Value;
    } else if (Arg == "--field") {
      // Splits at the first '=', so name=A=B gives member "name" and field "A=B". A missing value
      // ends in npos and shares the message for a malformed one.
      const size_t Eq = Take() ? Value.find('=') : std::string::npos;
      // Both sides must be non-empty: =X has Eq 0, and name= has Eq 4 with size 5.
      if (Eq == std::string::npos || Eq == 0 || Eq + 1 == Value.size())
        return Fail(CliText(TCliText::tr("--field 需要 成员=字段, 例如 name=WEA_NAME")));
      L.Fields.emplace_back(Value.substr(0, Eq), Value.substr(Eq + 1));
    } else {
      return Fail(
          CliText(TCliText::tr("%2 的未知选项 \"%1\"").arg(CliArg(Arg), CliArg("layout-import"))));
    }
  }
  // Equal flags mean that both or neither were given; either way the kind of point is undecided.
  if (Turbines == L.Receivers)
    return Fail(CliText(TCliText::tr("layout-import 需要 --turbines 或 --receivers 其中之一")));
  if (L.XField.empty() != L.YField.empty())
    return Fail(CliText(TCliText::tr("--x 和 --y 要一起给出")));
  if (Files.size() != 2)
    return Fail(WrongFileCountText("layout-import", 2, Files.size()));
  Arguments.Input = Files[0];
  L.Source = Files[1];
  return {Arguments, {}};
}

// The steps before WriteLayoutFile work on the layout in memory, so a failure in them returns
// before anything is written.
int RunLayoutImport(const TCliArguments& A, TCliStreams& Io) {
  const TLayoutImportArguments& L = A.LayoutImport;
  const QString LayoutFile = QString::fromStdString(A.Input);
  TImmissionLayout Layout;
  try {
    Layout = ReadLayoutFile(LayoutFile);
  } catch (const ELayoutFileError& E) {
    Io.Err << "velmora-cli: " << E.what() << '\n';
    return kExitCannotRead;
  }
  TPointImport Import;
  Import.Kind = L.Receivers ? TImportKind::ikReceivers : TImportKind::ikTurbines;
  Import.Layer = L.Layer;
  Import.SourceCrs = L.SourceCrs;
  Import.XField = L.XField;
  Import.YField = L.YField;
  // For a member given twice, the later --field wins.
  for (const auto& [Member, Field] : L.Fields) Import.Fields[Member] = Field;
  Import.Entry = {FromUtf8(L.EntryName), FromUtf8(L.EntryType)};
  TImportedPoints Points;
  try {
    // A layout that names no coordinate system passes a default-constructed one. The lookup sits
    // inside the try so that an EGisError from it is reported like one from the import.
    const std::string& Crs = Layout.Georeference().CoordinateSystem;
    Points = ImportPoints(L.Source, Import,
                          Crs.empty() ? TCoordinateSystem() : CalculationCoordinateSystem(Crs));
  } catch (const EGisError& E) {
    Io.Err << "velmora-cli: " << E.what() << '\n';
    return kExitCannotRead;
  }
  // Inserting at the current count appends, so existing turbines keep their positions and the new
  // ones keep their source order.
  for (TLayoutTurbine& T : Points.Turbines) Layout.InsertTurbine(Layout.TurbineCount(), std::move(T));
  for (TLayoutReceiver& R : Points.Receivers)
    Layout.InsertReceiver(Layout.ReceiverCount(), std::move(R));
  try {
    // Read back as the file will be read (names unique, values in range)
    // before the layout file is replaced.
    LayoutFromJson(LayoutToJson(Layout, LayoutFile), LayoutFile);
    WriteLayoutFile(Layout, LayoutFile);
  } catch (const ELayoutFileError& E) {
    Io.Err << "velmora-cli: " << A.Input << ": " << E.what() << '\n';
    return kExitCannotRead;
  }
  // The loops above moved from the elements, not from the vectors, so both sizes still give the
  // number of points imported.
  Io.Out << CliText(TCliText::tr("已导入 %n 个点", nullptr,
                                 static_cast<int>(Points.Turbines.size() + Points.Receivers.size())))
         << '\n';
  return kExitOk;
}

TCliParseResult ParseLayoutExportCommandLine(const std::vector<std::string>& Args) {
  TCliArguments Arguments;
  Arguments.Command = TCliCommand::ccLayoutExport;
  std::vector<std::string> Files;
  for (size_t I = 1; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    if (Arg == "-h" || Arg == "--help") return {TCliArguments{}, {}};
    // The flag is only stored here; RunLayoutExport hands it to RunSoundPowers.
    if (Arg == "--plan") {
      Arguments.Plan = true;
    } else if (!Arg.empty() && Arg[0] == '-') {
      return Fail(
          CliText(TCliText::tr("%2 的未知选项 \"%1\"").arg(CliArg(Arg), CliArg("layout-export"))));
    } else {
      Files.push_back(Arg);
    }
  }
  if (Files.size() != 2)
    return Fail(WrongFileCountText("layout-export", 2, Files.size()));
  Arguments.Input = Files[0];
  Arguments.Output = Files[1];
  return {Arguments, {}};
}

int RunLayoutExport(const TCliArguments& A, TCliStreams& Io) {
  TLayoutInput Input = ReadLayoutInput(A.Input, Io);
  // A null catalogue is the sign to stop. With a catalogue present, a status other than success
  // does not stop the export but is kept for the return value.
  if (!Input.Catalogue) return Input.Status;
  TImmissionLayout& Layout = Input.Layout;
  // Comes before the sound powers and the immission, which are both worked out from this same
  // Layout.
  if (!ApplyRunTerrain(Layout, {}, A.Input, Io)) return kExitCannotRead;
  const std::vector<TTurbineSoundPower> Sources =
      RunSoundPowers(Layout, *Input.Catalogue, A.Plan, A.Input, Io);
  const TImmissionResult Result = EvaluateImmission(Layout, Sources, TContributions::cnDrop);
  int Status = Input.Status;
  // Left-out turbines do not stop the export: the points are still written, and kExitDamaged
  // replaces the status from reading.
  if (WarnLeftOutTurbines(A.Input, Layout, Result.LeftOut(), Io)) Status = kExitDamaged;
  try {
    const std::string& Crs = Layout.Georeference().CoordinateSystem;
    WriteLayoutPoints(Layout, Sources, Result,
                      Crs.empty() ? TCoordinateSystem() : CalculationCoordinateSystem(Crs), A.Output);
  } catch (const std::exception& E) {
    Io.Err << "velmora-cli: " << WriteFailureText(A.Output, E.what()) << '\n';
    // A failed write outranks the status gathered so far, kExitDamaged included.
    return kExitCannotRead;
  }
  return Status;
}
