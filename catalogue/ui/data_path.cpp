#include "catalogue/ui/data_path.h"

#include <QDir>
#include <QSettings>

#include "catalogue/ui/app_name.h"

namespace {

const char* const kPathValue = "Path";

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
    machine.sync();
    if (machine.status() == QSettings::NoError) return;
  }
  QSettings user = Store(QSettings::UserScope);
  if (user.isWritable()) user.setValue(kPathValue, Directory);
}
