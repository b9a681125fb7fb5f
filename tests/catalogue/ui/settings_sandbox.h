#pragma once

#include <QSettings>
#include <QTemporaryDir>

// Points the user and machine settings of the test program at a fresh
// temporary directory, so that tests neither see nor change real settings.
class SettingsSandbox {
 public:
  SettingsSandbox() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, FDir.filePath("system"));
  }
  QString Path(const QString& Name) const { return FDir.filePath(Name); }

 private:
  QTemporaryDir FDir;
};
