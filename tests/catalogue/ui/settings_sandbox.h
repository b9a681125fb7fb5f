#pragma once

#include <QSettings>
#include <QTemporaryDir>

// Points the user and machine settings and the per-user state (recovery
// copies) of the test program at a fresh temporary directory, so that tests
// neither see nor change real settings and state.
class SettingsSandbox {
 public:
  SettingsSandbox()
      : FOldState(qgetenv("XDG_STATE_HOME")),
        FHadState(qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("user"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, FDir.filePath("system"));
    qputenv("XDG_STATE_HOME", FDir.filePath("state").toLocal8Bit());
  }
  ~SettingsSandbox() {
    if (FHadState)
      qputenv("XDG_STATE_HOME", FOldState);
    else
      qunsetenv("XDG_STATE_HOME");
  }
  SettingsSandbox(const SettingsSandbox&) = delete;
  SettingsSandbox& operator=(const SettingsSandbox&) = delete;
  QString Path(const QString& Name) const { return FDir.filePath(Name); }

 private:
  QTemporaryDir FDir;
  QByteArray FOldState;
  bool FHadState;
};
