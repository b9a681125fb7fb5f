#include "servermanager/ui/language_store.h"

std::unique_ptr<QSettings> OpenLanguageStore() {
  auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QStringLiteral("vesk"), QStringLiteral("Quorvane"));
  settings->beginGroup(QStringLiteral("Settings"));
  return settings;
}
