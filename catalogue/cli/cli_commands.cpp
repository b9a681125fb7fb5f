#include "catalogue/cli/cli_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/cli/catalogue_json.h"
#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/command_output.h"
#include "catalogue/cli/csv_text.h"
#include "catalogue/cli/input_bytes.h"
#include "catalogue/cli/layout_import_command.h"
#include "catalogue/cli/noise_map_command.h"
#include "catalogue/cli/optimise_command.h"
#include "catalogue/cli/output_lock.h"
#include "catalogue/cli/predict_command.h"
#include "catalogue/cli/progress.h"
#include "catalogue/cli/text_table.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/atomic_file.h"
#include "lib/json_writer.h"
#include "lib/memory_stream.h"
#include "lib/stream_ostream.h"
#include "lib/text.h"
#include "program_version.h"

namespace {

// "%.1f", or "--" for the no-value mark.
std::string MinMaxText(double Value) {
  if (Value == kNoValue) return "--";
  char buffer[320];  // room for the 309 integer digits of the largest double
  std::snprintf(buffer, sizeof buffer, "%.1f", Value);
  return buffer;
}

// Whether a catalogue read from Input may be the file Output, so that a
// damaged read must not replace Output: Input names Output, or standard
// input is Output opened (the same device and inode), or the input is a
// pipe, which has no inode to compare, while Output exists.
bool InputMayBeOutput(const std::string& Input, const std::string& Output) {
  struct stat out {};
  if (::stat(Output.c_str(), &out) != 0) return false;  // nothing there to lose
  struct stat in {};
  const bool known = Input == kStandardInput ? ::fstat(STDIN_FILENO, &in) == 0
                                             : ::stat(Input.c_str(), &in) == 0;
  if (!known) return false;
  if (!S_ISREG(in.st_mode)) return true;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Saves Db to File, or to Out when File is "-"; false (message on Err)
// when that fails.
bool SaveCatalogue(TTurbineDatabase& Db, const std::string& File, TCliStreams& Io) {
  try {
    if (File == kStandardOutput) {
      TMemoryStream memory;
      Db.SaveToMemory(memory, File);
      Io.Out.write(reinterpret_cast<const char*>(memory.Memory()),
                   static_cast<std::streamsize>(memory.Size()));
      Io.Out.flush();
      return static_cast<bool>(Io.Out);
    }
    Db.SaveToFile(File);
    return true;
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(File, e.what()) << '\n';
    return false;
  }
}

}  // namespace

namespace {

std::function<void(std::unique_ptr<TTurbineDatabase>)>& CatalogueKeeper() {
  static std::function<void(std::unique_ptr<TTurbineDatabase>)> keeper;
  return keeper;
}

}  // namespace

void KeepCataloguesUntilExit(std::function<void(std::unique_ptr<TTurbineDatabase>)> Keeper) {
  CatalogueKeeper() = std::move(Keeper);
}

void DoneWithCatalogue(std::unique_ptr<TTurbineDatabase> Db) {
  if (CatalogueKeeper()) CatalogueKeeper()(std::move(Db));
}

int RunInfo(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  TTurbineDatabase& db = *loaded.Db;

  TTextTable table;
  using TAlign = TTextTable::TAlign;
  // "#" is the entry number that report --entry takes; then the columns of
  // the main window's entry list.
  table.AddColumn("#", TAlign::taRight);
  table.AddColumn(CliText(TCliText::tr("名称")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("制造商")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("类型")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("高度 [米]")), TAlign::taRight);
  table.AddColumn(CliText(TCliText::tr("类型", "kind of entry")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("倍频程 风格")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("输入日期")), TAlign::taLeft);
  table.AddColumn(CliText(TCliText::tr("Lw最小[dB(A)]")), TAlign::taRight);
  table.AddColumn(CliText(TCliText::tr("Lw最大[dB(A)]")), TAlign::taRight);
  TProgress progress(ProgressStream(Io), "info", static_cast<size_t>(db.Count()));
  for (int i = 0; i < db.Count(); ++i) {
    TTurbineInfo& entry = *db.GetItems(i);
    // The results as the file holds them, unless a recalculation is asked for.
    if (A.Evaluate) EvaluateEntry(entry);
    double min = kNoValue;
    double max = kNoValue;
    entry.getMinMaxResults(min, max);
    table.AddRow({std::to_string(i + 1), ToUtf8(entry.Name()), ToUtf8(entry.Manufacturer()),
                  ToUtf8(entry.WTTYpe()), ShortNumber(entry.HubHeight()),
                  ToUtf8(entry.getClassType()), ToUtf8(entry.getSpectrumDescription()),
                  IsoDate(entry.Modified()), MinMaxText(min), MinMaxText(max)});
    progress.Step(static_cast<size_t>(i + 1));
  }
  progress.Finish();
  Io.Out << CliText(TCliText::tr("数据库:   %1").arg(CliArg(ToUtf8(db.DBName())))) << '\n'
         << CliText(TCliText::tr("文件版本: %1").arg(CliArg(ShortNumber(db.FileVersion())))) << '\n'
         << CliText(TCliText::tr("项目:     %1").arg(db.Count())) << "\n\n"
         << table.Render();
  DoneWithCatalogue(std::move(loaded.Db));
  return loaded.Status;
}

int RunDump(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  TTurbineDatabase& db = *loaded.Db;
  std::string buffer;
  TJsonWriter w(buffer);
  BeginCatalogueJson(w, db, db.FileVersion());
  TProgress progress(ProgressStream(Io), A.Evaluate ? "evaluating" : "writing",
                     static_cast<size_t>(db.Count()));
  for (int i = 0; i < db.Count(); ++i) {
    TTurbineInfo& entry = *db.GetItems(i);
    if (A.Evaluate) EvaluateEntry(entry);
    WriteEntryJson(w, entry);
    if (buffer.size() >= kOutputChunkBytes) FlushOutput(buffer, Io.Out);
    progress.Step(static_cast<size_t>(i + 1));
  }
  EndCatalogueJson(w);
  buffer += '\n';
  FlushOutput(buffer, Io.Out);
  Io.Out.flush();
  DoneWithCatalogue(std::move(loaded.Db));
  return loaded.Status;
}

int RunBuild(const TCliArguments& A, TCliStreams& Io) {
  QByteArray json;
  if (!ReadInputBytes(A.Input, json, Io.Err)) return kExitCannotRead;
  std::vector<std::string> warnings;
  std::unique_ptr<TTurbineDatabase> db;
  try {
    db = CatalogueFromJson(json, warnings);
  } catch (const EJsonFieldError& e) {
    Io.Err << "velmora-cli: " << A.Input << ": " << e.what() << '\n';
    return kExitCannotRead;
  }
  for (const std::string& warning : warnings)
    Io.Err << "velmora-cli: "
           << CliText(TCliText::tr("警告: %1: %2").arg(CliArg(A.Input), CliArg(warning))) << '\n';
  TLockFile lock;
  if (!LockCatalogueForWriting(A.Output, A.Force, lock, Io.Err)) return kExitCannotRead;
  return SaveCatalogue(*db, A.Output, Io) ? kExitOk : kExitCannotRead;
}

int RunConvert(const TCliArguments& A, TCliStreams& Io) {
  TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
  if (!loaded.Db) return loaded.Status;
  // A catalogue that was not read completely never replaces the file it
  // came from: the bytes behind the damage would be lost for good.
  if (loaded.Status != kExitOk && A.Output != kStandardOutput &&
      InputMayBeOutput(A.Input, A.Output)) {
    // The file itself by a name, or standard input or a pipe that may
    // carry it.
    const QString text =
        A.Input != kStandardInput && std::filesystem::is_regular_file(A.Input)
            ? TCliText::tr("%1 没有完整读取, 不被覆盖; 请转换到另一个文件").arg(CliArg(A.Input))
            : TCliText::tr("%1 没有完整读取, 可能就是 %2, 所以 %2 不被覆盖; 请转换到另一个文件")
                  .arg(CliArg(A.Input), CliArg(A.Output));
    Io.Err << "velmora-cli: " << CliText(text) << '\n';
    return loaded.Status;
  }
  TLockFile lock;
  if (!LockCatalogueForWriting(A.Output, A.Force, lock, Io.Err)) return kExitCannotRead;
  if (!SaveCatalogue(*loaded.Db, A.Output, Io)) return kExitCannotRead;
  return loaded.Status;
}

namespace {

// info, dump and export write to standard output, or with -o FILE straight
// into the temporary file of ReplaceFile, which replaces FILE only once the
// output is complete; nothing is replaced when the command fails.
int RunIntoOutputFile(const TCliArguments& A, TCliStreams& Io,
                      int (*Run)(const TCliArguments&, TCliStreams&)) {
  if (A.Output.empty() || A.Output == kStandardOutput) return Run(A, Io);
  struct TAbandoned {};  // the command failed: the old file stays
  int status = kExitOk;
  try {
    ReplaceFile(A.Output, [&](TStream& File) {
      TStreamOStream out(File);
      TCliStreams captured{out, Io.Err, Io.ErrIsTerminal};
      status = Run(A, captured);
      if (status != kExitOk && status != kExitDamaged) throw TAbandoned{};
      out.Finish();
    });
  } catch (const TAbandoned&) {
    return status;
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(A.Output, e.what()) << '\n';
    return kExitCannotRead;
  }
  return status;
}

}  // namespace

int RunVelmoraCli(const std::vector<std::string>& Args, TCliStreams& Io) {
  const TCliParseResult parsed = ParseCommandLine(Args);
  if (!parsed.Arguments) {
    Io.Err << UsageErrorText(parsed.Error);
    return kExitUsage;
  }
  const TCliArguments& a = *parsed.Arguments;
  switch (a.Command) {
    case TCliCommand::ccHelp:
      Io.Out << UsageText();
      return kExitOk;
    case TCliCommand::ccVersion:
      Io.Out << "velmora-cli " << kProgramVersion << '\n';
      return kExitOk;
    case TCliCommand::ccInfo:
      return RunIntoOutputFile(a, Io, RunInfo);
    case TCliCommand::ccDump:
      return RunIntoOutputFile(a, Io, RunDump);
    case TCliCommand::ccBuild:
      return RunBuild(a, Io);
    case TCliCommand::ccConvert:
      return RunConvert(a, Io);
    case TCliCommand::ccExport:
      return RunIntoOutputFile(a, Io, RunExport);
    case TCliCommand::ccImportCsv:
      return RunImportCsv(a, Io);
    case TCliCommand::ccCompare:
      return RunCompare(a, Io);
    case TCliCommand::ccReport:
      return RunReport(a, Io);
    case TCliCommand::ccPredict:
      return RunPredict(a, Io);
    case TCliCommand::ccOptimise:
      return RunOptimise(a, Io);
    case TCliCommand::ccNoiseMap:
      return RunNoiseMap(a, Io);
    case TCliCommand::ccLayoutImport:
      return RunLayoutImport(a, Io);
    case TCliCommand::ccLayoutExport:
      return RunLayoutExport(a, Io);
  }
  return kExitUsage;
}
