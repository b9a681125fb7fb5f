/*
 * Switches the program's translator, default locale and the lib/translation.h hook to one
 * language. SetUpUiLanguage makes the choice and InstallUiTranslations carries it out: it drops
 * the old translator, records the language, then loads the new file and passes it to Add. The
 * installed translator and the current language are function-local statics shared by these steps.
 */
#include "common/qt_language/ui_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <memory>

#include "common/qt_language/language_choice.h"
#include "lib/translation.h"

namespace {

// The translator installed (at most one: Qt's own texts for Chinese, the
// program's catalogue for English), owned here for the life of the program.
std::unique_ptr<QTranslator>& Installed() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

TUiLanguage& CurrentLanguage() {
  static TUiLanguage language = TUiLanguage::Chinese;
  return language;
}

void RemoveInstalled() {
  if (Installed()) QCoreApplication::removeTranslator(Installed().get());
  Installed().reset();
}

// Expects RemoveInstalled to have run. installTranslator does not take ownership, so the pointer
// moves to Installed() to stay alive; after a failed load the translator is deleted on return and
// none is installed.
bool Add(std::unique_ptr<QTranslator> Translator, bool Loaded) {
  if (!Loaded) return false;
  QCoreApplication::installTranslator(Translator.get());
  Installed() = std::move(Translator);
  return true;
}

// Asks Qt at each call, so the same function serves both languages. Count selects the plural form,
// and the result is UTF-8.
std::string TranslateWithQt(const char* Context, const char* SourceText, int Count) {
  return QCoreApplication::translate(Context, SourceText, nullptr, Count).toStdString();
}

}  // namespace

bool InstallUiTranslations(TUiLanguage Language, const QString& Catalogue) {
  RemoveInstalled();
  // Recorded before loading, so InstalledUiLanguage() reports the requested language even when
  // this function returns false.
  CurrentLanguage() = Language;
  QLocale::setDefault(LocaleOf(Language, QLocale::system()));
  SetTranslator(&TranslateWithQt);

  auto translator = std::make_unique<QTranslator>();
  if (Language == TUiLanguage::Chinese) {
    const bool loaded =
        translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Add(std::move(translator), loaded);
  }
  // A Catalogue of "viewer" loads ":/i18n/viewer_en.qm".
  const bool loaded =
      translator->load(QStringLiteral(":/i18n/%1_%2.qm").arg(Catalogue, LanguageCode(Language)));
  return Add(std::move(translator), loaded);
}

TUiLanguage InstalledUiLanguage() {
  return CurrentLanguage();
}

TUiLanguage SetUpUiLanguage(const QSettings* Store, const QString& Catalogue) {
  const TUiLanguage language =
      ChooseLanguage(QCoreApplication::arguments(), Store, QLocale::system().uiLanguages());
  // The result is not checked: a translation that fails to load does not stop the start, and the
  // chosen language is still returned.
  InstallUiTranslations(language, Catalogue);
  return language;
}
