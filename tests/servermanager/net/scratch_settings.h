#pragma once

// The tests must not touch the user's settings: QSettings, the program temp
// directory and the application data move into Scratch, a directory of the
// test run that outlives every test.
#include <QSettings>
#include <QTemporaryDir>

inline void MoveSettingsInto(const QTemporaryDir& Scratch) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch.filePath("config"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Scratch.filePath("config"));
  qputenv("TEMP", Scratch.filePath("temp").toUtf8());
  qputenv("APPDATA", Scratch.filePath("appdata").toUtf8());
}
