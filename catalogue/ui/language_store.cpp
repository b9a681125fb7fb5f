/*
 * Opens the native per-user settings under the organisation constant and the program's name.
 */
#include "catalogue/ui/language_store.h"

#include "catalogue/ui/app_name.h"

std::unique_ptr<QSettings> OpenLanguageStore() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     kSettingsOrganisation, AppName());
}
