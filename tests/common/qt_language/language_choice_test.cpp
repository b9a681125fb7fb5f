/*
 * Checks how the interface language is picked from the command line, a settings store and the
 * system's language list, in that order. The first two tests cover finding and removing the option
 * in an argument list; the others feed the same kind of list to ChooseLanguage together with an
 * ini store, which starts empty for each test.
 */
#include "common/qt_language/language_choice.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class LanguageChoiceTest : public ::testing::Test {
 protected:
  QTemporaryDir Dir;
  // Must stay declared after Dir: its path comes from Dir, and being destroyed first it is closed
  // before the directory is removed.
  QSettings Store{Dir.filePath("settings.ini"), QSettings::IniFormat};
};

TEST_F(LanguageChoiceTest, FindsTheOptionInBothSpellingsBeforeTheEndOfOptions) {
  EXPECT_EQ(LanguageArgument({"p", "--lang", "en", "x.wt"}), QStringLiteral("en"));
  EXPECT_EQ(LanguageArgument({"p", "x.wt", "--lang=zh"}), QStringLiteral("zh"));
  EXPECT_EQ(LanguageArgument({"p", "--", "--lang", "en"}), std::nullopt);
  EXPECT_EQ(LanguageArgument({"p", "--lang"}), std::nullopt);
  // The program name is never an option.
  EXPECT_EQ(LanguageArgument({"--lang=en"}), std::nullopt);
}

TEST_F(LanguageChoiceTest, RemovesOnlyTheOptionAndItsValue) {
  EXPECT_EQ(WithoutLanguageArgument({"p", "info", "--lang", "en", "x.wt"}),
            QStringList({"p", "info", "x.wt"}));
  EXPECT_EQ(WithoutLanguageArgument({"p", "--lang=en", "info"}), QStringList({"p", "info"}));
  EXPECT_EQ(WithoutLanguageArgument({"p", "--", "--lang", "en"}),
            QStringList({"p", "--", "--lang", "en"}));
}

TEST_F(LanguageChoiceTest, CommandLineBeforeStoredChoiceBeforeSystem) {
  const QStringList english{"en-US"};
  const QStringList dutch{"nl-NL"};
  EXPECT_EQ(ChooseLanguage({"p"}, &Store, english), TUiLanguage::English);
  // Dutch is neither language, so the choice falls back to Chinese; this makes the later English
  // result traceable to the store alone.
  EXPECT_EQ(ChooseLanguage({"p"}, &Store, dutch), TUiLanguage::Chinese);
  StoreLanguage(Store, TUiLanguage::English);
  EXPECT_EQ(StoredLanguage(Store), TUiLanguage::English);
  EXPECT_EQ(ChooseLanguage({"p"}, &Store, dutch), TUiLanguage::English);
  EXPECT_EQ(ChooseLanguage({"p", "--lang", "zh"}, &Store, english), TUiLanguage::Chinese);
  // Without a store only the command line and the system count.
  EXPECT_EQ(ChooseLanguage({"p"}, nullptr, dutch), TUiLanguage::Chinese);
}

TEST_F(LanguageChoiceTest, UnknownValuesCountAsNotGiven) {
  Store.setValue("Language", "klingon");
  EXPECT_EQ(StoredLanguage(Store), std::nullopt);
  // Neither "fr" nor the stored "klingon" is accepted, so the system's "en" decides; the fallback
  // would have given Chinese.
  EXPECT_EQ(ChooseLanguage({"p", "--lang", "fr"}, &Store, {"en"}), TUiLanguage::English);
}

}  // namespace
