/*
 * Converts between TUiLanguage, language codes, the system's language list and locales. An unknown
 * code is reported as nothing by LanguageFromCode, while LanguageFromUiLanguages settles on
 * Chinese for an unknown or missing first entry.
 */
#include "common/qt_language/ui_language.h"

QString LanguageCode(TUiLanguage Language) {
  return Language == TUiLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

std::optional<TUiLanguage> LanguageFromCode(const QString& Code) {
  // Cuts at the first "_" and then at the first "-": "en_GB" gives "en" and "zh-CN" gives "zh".
  // The remaining part must match whole, so "eng" is unknown.
  const QString language = Code.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
  if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) return TUiLanguage::English;
  if (language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0) return TUiLanguage::Chinese;
  return std::nullopt;
}

TUiLanguage LanguageFromUiLanguages(const QStringList& UiLanguages) {
  // Later entries do not count: "fr-FR" followed by "en-US" gives Chinese.
  if (!UiLanguages.isEmpty() && LanguageFromCode(UiLanguages.first()) == TUiLanguage::English)
    return TUiLanguage::English;
  return TUiLanguage::Chinese;
}

QLocale LocaleOf(TUiLanguage Language, const QLocale& System) {
  if (Language == TUiLanguage::Chinese)
    return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);
  if (System.language() == QLocale::English) return System;
  return QLocale(QLocale::English, QLocale::UnitedStates);
}
