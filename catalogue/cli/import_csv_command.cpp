// velmora-cli import-csv: a manufacturer's table becomes a new product entry
// at the end of a catalogue.

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "catalogue/cli/catalogue_loader.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/document/table_text.h"
#include "catalogue/model/product_table_reader.h"
#include "lib/text.h"

namespace {

// The table's bytes from File, or from standard input for "-".
bool ReadTableBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err) {
  if (File == "-") {
    std::string all{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Bytes = QByteArray::fromStdString(all);
    return true;
  }
  QFile file(QString::fromStdString(File));
  if (!file.open(QIODevice::ReadOnly)) {
    Err << "velmora-cli: cannot open " << File << ": " << file.errorString().toStdString() << '\n';
    return false;
  }
  Bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Err << "velmora-cli: cannot read " << File << ": " << file.errorString().toStdString() << '\n';
    return false;
  }
  return true;
}

}  // namespace

int RunImportCsv(const TCliArguments& A, TCliStreams& Io) {
  QByteArray bytes;
  if (!ReadTableBytes(A.Table, bytes, Io.Err)) return kExitCannotRead;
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
    Io.Err << "velmora-cli: " << A.Table << ": ";
    if (table.Row > 0) Io.Err << "row " << table.Row << ", column " << table.Column << ": ";
    Io.Err << table.Error << "; nothing imported\n";
    return kExitCannotRead;
  }

  // A catalogue that does not exist yet is started; one that was not read
  // completely is not rewritten, so that nothing behind the damage is lost.
  std::unique_ptr<TTurbineDatabase> db;
  std::error_code ec;
  if (std::filesystem::exists(A.Input, ec)) {
    TLoadedCatalogue loaded = LoadCatalogueFile(A.Input, Io.Err);
    if (!loaded.Db) return loaded.Status;
    if (loaded.Status != kExitOk) {
      Io.Err << "velmora-cli: " << A.Input
             << " was not read completely and is not rewritten; nothing imported\n";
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
  Io.Out << "entry " << db->Count() << ": " << ToUtf8(name) << " (" << modes
         << (modes == 1 ? " mode" : " modes") << ")\n";
  return kExitOk;
}
