/*
 * Keeps one directory in native settings, with the machine-wide store tried before the user's for
 * reading and writing alike, and picks the catalogue file to open by default, which does not
 * depend on that directory.
 */
#include "catalogue/ui/data_path.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "catalogue/ui/app_name.h"
#include "lib/file_utilities.h"
#include "lib/program_data.h"

namespace {

const char* const kPathValue = "Path";
const char* const kDefaultCatalogue = "Velmora.wt";
const char* const kDataFolder = "velmora";

// QSettings cannot be copied; returning the temporary works because it is built directly in the
// caller's place.
QSettings Store(QSettings::Scope Scope) {
  return QSettings(QSettings::NativeFormat, Scope, kSettingsOrganisation, AppName());
}

}  // namespace

QString ReadDataPath() {
  for (const auto scope : {QSettings::SystemScope, QSettings::UserScope}) {
    const QSettings store = Store(scope);
    if (store.contains(kPathValue)) return store.value(kPathValue).toString();
  }
  return QDir::currentPath();
}

void WriteDataPath(const QString& Directory) {
  QSettings machine = Store(QSettings::SystemScope);
  if (machine.isWritable()) {
    machine.setValue(kPathValue, Directory);
    // Writes the value out now, so that status() can report a failure and the user store gets its
    // turn.
    machine.sync();
    if (machine.status() == QSettings::NoError) return;
  }
  QSettings user = Store(QSettings::UserScope);
  if (user.isWritable()) user.setValue(kPathValue, Directory);
}

QString DefaultCatalogueFile() {
  const QString beside =
      QDir(QString::fromStdString(GetExeDirectory())).filePath(kDefaultCatalogue);
  if (QFile::exists(beside)) return beside;
  const QString own =
      QDir(QString::fromStdString(GetAppDataDirectory())).filePath(kDefaultCatalogue);
  if (!QFile::exists(own)) {
    const std::string demo = FindProgramData(kDataFolder, kDefaultCatalogue);
    // The shipped file is read-only; the user's copy must be writable.
    if (!demo.empty() && QFile::copy(QString::fromStdString(demo), own))
      QFile::setPermissions(own, QFile::permissions(own) | QFileDevice::WriteOwner);
  }
  // Returned even when no demo was found or the copy failed, so the file may not exist.
  return own;
}
