/*
 * Loads a catalogue file into a fresh database and sorts the outcome into failure, partial read or
 * complete read. ReadCatalogueFile returns early with just Error set on failure; otherwise it
 * hands over the database with the state ReadStateOf derives from it. IncompleteReadText words
 * that state for the user in a separate call.
 */
#include "catalogue/document/catalogue_file_read.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>
#include <iostream>

#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/file_messages/file_error_text.h"
#include "common/qt_text/qt_text.h"
#include "lib/error_text.h"

TCatalogueReadState ReadStateOf(const TTurbineDatabase& Catalogue) {
  // Damage is tested first, so a damaged file of an unknown version counts as damaged.
  if (Catalogue.Damaged()) return crDamaged;
  if (!TTurbineDatabase::IsKnownVersion(Catalogue.FileVersion())) return crUnknownVersion;
  return crComplete;
}

TCatalogueFileRead ReadCatalogueFile(const QString& FileName) {
  TCatalogueFileRead result;
  // An empty text here means the name passed the check and loading may go on.
  result.Error = NotAFileText(FileName);
  if (!result.Error.isEmpty()) return result;
  auto catalogue = std::make_unique<TTurbineDatabase>();
  try {
    // False and an exception are separate failures; both leave result.Catalogue null, as the
    // database is moved in only at the end.
    if (!catalogue->LoadFromFile(ToFileName(FileName))) {
      result.Error = QString::fromStdString(UserErrorText(catalogue->LoadError()));
      return result;
    }
  } catch (const std::exception& e) {
    // What was read before the failure is discarded.
    result.Error = OpenErrorText(e, FileName);
    return result;
  }
  result.State = ReadStateOf(*catalogue);
  // The reader's detail is for the technician; the window says it in words.
  if (result.State == crDamaged)
    std::cerr << "velmora: " << ToFileName(FileName)
              << " is damaged: " << catalogue->DamageMessage() << '\n';
  // Moved last, since the state and damage message above are still read through this pointer.
  result.Catalogue = std::move(catalogue);
  return result;
}

QString IncompleteReadText(TCatalogueReadState State, const QString& FileName, int EntriesRead,
                           double Version) {
  const QString shown = QDir::toNativeSeparators(FileName);
  switch (State) {
    case crDamaged:
      // translate fills %n from EntriesRead and leaves %1 for arg.
      return QCoreApplication::translate(
                 "CatalogueFileRead", "档案 %1 已损坏，只读取了损坏处之前的 %n 个完整项目。",
                 nullptr, EntriesRead)
          .arg(shown);
    case crUnknownVersion:
      return QCoreApplication::translate("CatalogueFileRead",
                                         "档案 %1 的版本 %2 未知，没有读取任何项目。")
          .arg(shown)
          .arg(Version);
    case crComplete:
      break;
  }
  return {};
}
