/*
 * Both stores are native, user-scope QSettings that differ only in their group. A call hands the
 * caller a new object with that group open, so keys are relative to it.
 */
#include "servermanager/ui/user_settings.h"

namespace {

std::unique_ptr<QSettings> OpenUserSettings(const QString& Group) {
  auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QStringLiteral("vesk"), QStringLiteral("Quorvane"));
  settings->beginGroup(Group);
  return settings;
}

}  // namespace

std::unique_ptr<QSettings> OpenLanguageStore() {
  return OpenUserSettings(QStringLiteral("Settings"));
}

std::unique_ptr<QSettings> OpenWindowSettings() {
  return OpenUserSettings(QStringLiteral("Settings/OstrelForm"));
}
