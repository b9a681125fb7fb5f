#pragma once

#include <QString>

#include "common/qt_language/ui_language.h"

// Puts a program's user interface into Language: Qt's own texts (buttons,
// file dialog) from Qt's Chinese translations for Chinese, the program's
// own texts from its English catalogue for English (its source texts are
// Chinese), the default locale of dates and numbers to LocaleOf(Language),
// and the translator of the Qt-free layers (lib/translation.h).
//
// Catalogue names the program's translation in the resources,
// ":/i18n/<Catalogue>_en.qm" (built from translations/<Catalogue>_en.ts).
// A later call replaces what an earlier one installed. Needs the
// application object. Returns false when a translation could not be
// loaded; the program then runs with the texts it has.
bool InstallUiTranslations(TUiLanguage Language, const QString& Catalogue);
// The language installed last (Chinese before any call).
TUiLanguage InstalledUiLanguage();

class QSettings;
// The start of every program: chooses the language of this run from the
// application's arguments, Store (the program's settings) and the system's
// UI languages (ChooseLanguage), installs it and returns it. Store may be
// nullptr: a command-line program follows --lang and the system only.
TUiLanguage SetUpUiLanguage(const QSettings* Store, const QString& Catalogue);
