#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The language of a program's user interface. Chinese is the source
// language of every text; English is the translation.
enum class TUiLanguage { Chinese, English };

// "zh" and "en", as --lang and the settings spell them.
QString LanguageCode(TUiLanguage Language);
// The language of a code ("zh", "en"; case and a region suffix such as
// "en_GB" or "zh-CN" do not matter); nothing for any other text.
std::optional<TUiLanguage> LanguageFromCode(const QString& Code);
// The language for the system's UI languages, most preferred first
// (QLocale::uiLanguages()): English when the first one is English,
// Chinese otherwise.
TUiLanguage LanguageFromUiLanguages(const QStringList& UiLanguages);
// The locale dates and numbers follow in Language: Chinese of China
// whatever the system says; for English the system's locale when it is an
// English one (so en_GB keeps its day-month order), else US English.
QLocale LocaleOf(TUiLanguage Language, const QLocale& System);
