#pragma once

#include <QCommandLineOption>
#include <QSettings>
#include <QStringList>
#include <optional>

#include "common/qt_language/ui_language.h"

// Which language a program starts in: --lang zh|en on the command line for
// this run, else the choice stored in the program's settings (the Language
// menu writes it), else the system's UI languages.

// The option for QCommandLineParser, so that --help lists it and the parser
// accepts it; the value is read before the parser runs (see ChooseLanguage).
QCommandLineOption LanguageOption();
// The value of --lang VALUE or --lang=VALUE in Arguments (program name
// first), or nothing when it is not given.
std::optional<QString> LanguageArgument(const QStringList& Arguments);

// Arguments without --lang and its value (for command lines that parse
// their arguments themselves).
QStringList WithoutLanguageArgument(const QStringList& Arguments);

// The stored choice under Store's key "Language", nothing when none or an unknown one is stored.
std::optional<TUiLanguage> StoredLanguage(const QSettings& Store);
void StoreLanguage(QSettings& Store, TUiLanguage Language);

// The language of this run. An unknown --lang value counts as not given;
// Store may be nullptr (a program that keeps no choice).
TUiLanguage ChooseLanguage(const QStringList& Arguments, const QSettings* Store,
                           const QStringList& SystemUiLanguages);
