// velmora-cli import-csv: a manufacturer's table becomes a new product entry
// at the end of a catalogue.

#include <QFileInfo>
#include <exception>
#include <filesystem>

#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/cli/cli_text.h"
#include "catalogue/cli/output_lock.h"
#include "catalogue/cli/input_bytes.h"
#include "common/qt_text/table_text.h"
#include "catalogue/model/product_table_reader.h"
#include "lib/text.h"

int RunImportCsv(const TCliArguments& A, TCliStreams& Io) {
  QByteArray bytes;
  if (!ReadInputBytes(A.Table, bytes, Io.Err, kMaxTableFileBytes)) return kExitCannotRead;
  TProductTableOptions options;
  options.SpectrumSize = A.SpectrumSize;
  options.InputType = A.InputType;
  options.HubHeight = A.HubHeight;
  options.Name =
      A.EntryName.empty() && A.Table != "-"
          ? QFileInfo(QString::fromStdString(A.Table)).completeBaseName().toStdU16String()
          : FromUtf8(A.EntryName);
  TProductTableResult table = ReadProductTable(DecodeTableText(bytes), options);
  if (!table.Entry) {
    const QString where =
        table.Row > 0 ? TCliText::tr("第 %1 行, 第 %2 列: ").arg(table.Row).arg(table.Column)
                      : QString();
    Io.Err << "velmora-cli: "
           << CliText(TCliText::tr("%1: %2%3; 没有导入任何内容")
                          .arg(CliArg(A.Table), where, CliArg(table.Error)))
           << '\n';
    return kExitCannotRead;
  }

  // Read, added to and written under its lock: a program that has it open
  // is not overwritten (nor overwrites the entry) unless --force.
  TLockFile lock;
  if (!LockCatalogueForWriting(A.Input, A.Force, lock, Io.Err)) return kExitCannotRead;
  // A catalogue that does not exist yet is started; one that was not read
  // completely is not rewritten, so that nothing behind the damage is lost.
  std::unique_ptr<TTurbineDatabase> db;
  std::error_code ec;
  if (std::filesystem::exists(A.Input, ec)) {
    TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
    if (!loaded.Db) return loaded.Status;
    if (loaded.Status != kExitOk) {
      Io.Err << "velmora-cli: "
             << CliText(TCliText::tr("%1 没有完整读取, 不被改写; 没有导入任何内容")
                            .arg(CliArg(A.Input)))
             << '\n';
      return loaded.Status;
    }
    db = std::move(loaded.Db);
  } else {
    db = std::make_unique<TTurbineDatabase>();
  }
  const std::u16string name = table.Entry->Name();
  const int modes = table.Entry->NrOfModes();
  db->Add(std::move(table.Entry));
  try {
    db->SaveToFile(A.Input);
  } catch (const std::exception& e) {
    Io.Err << "velmora-cli: " << MessageNamingFile(A.Input, e.what()) << '\n';
    return kExitCannotRead;
  }
  Io.Out << CliText(TCliText::tr("项目 %1: %2 (%3 个模式)")
                        .arg(db->Count())
                        .arg(QString::fromStdU16String(name))
                        .arg(modes))
         << '\n';
  return kExitOk;
}
