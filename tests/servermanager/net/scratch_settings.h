#pragma once

// The tests must not touch the user's settings: QSettings, the program temp
// directory and the application data move into a scratch directory of the
// test run that outlives every test.
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

// The scratch directory of the test program Argv0 ("NAME-XXXXXX" in the temp
// directory). Made before the application object, so that it is removed
// after the application is gone: settings written at the application's end
// would otherwise recreate it, and every test process would leave one behind.
inline QTemporaryDir ScratchDirectoryOf(const char* Argv0) {
  return QTemporaryDir(QDir::tempPath() + "/" + QFileInfo(QString::fromLocal8Bit(Argv0)).fileName() +
                       "-XXXXXX");
}

inline void MoveSettingsInto(const QTemporaryDir& Scratch) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Scratch.filePath("config"));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Scratch.filePath("config"));
  qputenv("TEMP", Scratch.filePath("temp").toUtf8());
  qputenv("APPDATA", Scratch.filePath("appdata").toUtf8());
}
