/*
 * Picks the interface language from the command line, the stored setting or the system's
 * languages, in that order. FindLanguageArgument serves both LanguageArgument and
 * WithoutLanguageArgument, so the arguments one reads are the ones the other removes. Command line
 * and setting both go through LanguageFromCode, and a code it does not know passes the choice on
 * to the next source.
 */
#include "common/qt_language/language_choice.h"

#include <QCoreApplication>

namespace {

const QString kLanguageOption = QStringLiteral("lang");
const QString kLanguageKey = QStringLiteral("Language");

// Help texts of command lines that share the option.
struct TLanguageOptionText {
  Q_DECLARE_TR_FUNCTIONS(LanguageOption)
};

// Where --lang stands in Arguments: its index, how many arguments it takes
// (2 for "--lang VALUE", 1 for "--lang=VALUE") and its value. Arguments
// after "--" are files, never options.
struct TLanguageArgumentPlace {
  qsizetype Index = -1;
  qsizetype Count = 0;
  QString Value;
};

// The scan starts after the program name and the first match wins. A "--lang" with nothing after
// it does not count as found, so WithoutLanguageArgument leaves it in the list.
TLanguageArgumentPlace FindLanguageArgument(const QStringList& Arguments) {
  const QString option = QStringLiteral("--") + kLanguageOption;
  for (qsizetype i = 1; i < Arguments.size(); ++i) {
    const QString& argument = Arguments[i];
    if (argument == QLatin1String("--")) break;
    if (argument == option && i + 1 < Arguments.size()) return {i, 2, Arguments[i + 1]};
    // The "=" is part of the test, so "--language=en" does not match. For "--lang=en" the option
    // has 6 characters and the value starts at 7; "--lang=" gives an empty value, which still
    // counts as given.
    if (argument.startsWith(option + QLatin1Char('=')))
      return {i, 1, argument.mid(option.size() + 1)};
  }
  return {};
}

}  // namespace

QCommandLineOption LanguageOption() {
  return QCommandLineOption(kLanguageOption,
                            TLanguageOptionText::tr("界面语言：zh（中文）或 en（英文）。"),
                            QStringLiteral("zh|en"));
}

std::optional<QString> LanguageArgument(const QStringList& Arguments) {
  const TLanguageArgumentPlace place = FindLanguageArgument(Arguments);
  // The index, not the value, tells whether the option was found, because the value may be empty.
  if (place.Index < 0) return std::nullopt;
  return place.Value;
}

QStringList WithoutLanguageArgument(const QStringList& Arguments) {
  const TLanguageArgumentPlace place = FindLanguageArgument(Arguments);
  QStringList kept = Arguments;
  // For "app --lang en a.txt" two entries go from index 1, leaving "app a.txt".
  if (place.Index >= 0) kept.remove(place.Index, place.Count);
  return kept;
}

std::optional<TUiLanguage> StoredLanguage(const QSettings& Store) {
  // A missing key reads as an empty string, which LanguageFromCode answers with nothing.
  return LanguageFromCode(Store.value(kLanguageKey).toString());
}

void StoreLanguage(QSettings& Store, TUiLanguage Language) {
  Store.setValue(kLanguageKey, LanguageCode(Language));
}

TUiLanguage ChooseLanguage(const QStringList& Arguments, const QSettings* Store,
                           const QStringList& SystemUiLanguages) {
  if (const auto argument = LanguageArgument(Arguments))
    if (const auto chosen = LanguageFromCode(*argument)) return *chosen;
  if (Store != nullptr)
    if (const auto stored = StoredLanguage(*Store)) return *stored;
  return LanguageFromUiLanguages(SystemUiLanguages);
}
