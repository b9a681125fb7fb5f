/*
 * Checks the mapping between language codes, the system's language list and the two interface
 * languages, and the locale that goes with each. Codes are read leniently as to case, separator
 * and region, while only the two short codes are written.
 */
#include "common/qt_language/ui_language.h"

#include <gtest/gtest.h>

namespace {

// Expected is empty for a code that names neither language; "english" is one of these, since the
// part before the region has to match as a whole.
struct TCodeCase {
  const char* Code;
  std::optional<TUiLanguage> Expected;
};

TEST(UiLanguage, ReadsLanguageCodesWithOrWithoutRegion) {
  const TCodeCase cases[] = {
      {"zh", TUiLanguage::Chinese},
      {"zh_CN", TUiLanguage::Chinese},
      {"zh-Hans-CN", TUiLanguage::Chinese},
      {"ZH", TUiLanguage::Chinese},
      {"en", TUiLanguage::English},
      {"en_GB", TUiLanguage::English},
      {"en-US", TUiLanguage::English},
      {"de", std::nullopt},
      {"", std::nullopt},
      {"english", std::nullopt},
  };
  for (const TCodeCase& c : cases)
    EXPECT_EQ(LanguageFromCode(QString::fromLatin1(c.Code)), c.Expected) << c.Code;
  EXPECT_EQ(LanguageCode(TUiLanguage::Chinese), QStringLiteral("zh"));
  EXPECT_EQ(LanguageCode(TUiLanguage::English), QStringLiteral("en"));
}

TEST(UiLanguage, EnglishOnlyWhenTheFirstSystemLanguageIsEnglish) {
  EXPECT_EQ(LanguageFromUiLanguages({"en-GB", "zh-CN"}), TUiLanguage::English);
  // Only the first entry counts: English in second place does not help.
  EXPECT_EQ(LanguageFromUiLanguages({"nl-NL", "en-US"}), TUiLanguage::Chinese);
  EXPECT_EQ(LanguageFromUiLanguages({"zh-TW"}), TUiLanguage::Chinese);
  EXPECT_EQ(LanguageFromUiLanguages({}), TUiLanguage::Chinese);
}

TEST(UiLanguage, DatesOfChineseAreChineseWhateverTheSystem) {
  // One system locale that is neither language and one that is English, since the English result
  // depends on which of the two it meets.
  const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  EXPECT_EQ(LocaleOf(TUiLanguage::Chinese, dutch).language(), QLocale::Chinese);
  EXPECT_EQ(LocaleOf(TUiLanguage::Chinese, british).territory(), QLocale::China);
  // English keeps an English system locale and takes US English otherwise.
  EXPECT_EQ(LocaleOf(TUiLanguage::English, british), british);
  EXPECT_EQ(LocaleOf(TUiLanguage::English, dutch),
            QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace
