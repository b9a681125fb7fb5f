/*
 * Checks that installing a language switches Qt's texts, the program's texts and the default
 * locale together, and that the Qt-free Translate and UserErrorText follow. The program's source
 * texts are Chinese, so an untranslated text shows Chinese. All this state belongs to the process,
 * so the fixture puts it back after each test.
 */
#include "common/qt_language/ui_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "lib/error_text.h"
#include "lib/translation.h"

namespace {

class UiTranslationsTest : public ::testing::Test {
 protected:
  // The install comes first because it changes the default locale itself; resetting the locale
  // before it would leave the Chinese one for the next test.
  void TearDown() override {
    InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
    SetTranslator(nullptr);
    QLocale::setDefault(QLocale::c());
  }
};

TEST_F(UiTranslationsTest, ChineseLoadsQtsOwnChineseTexts) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora")));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
  EXPECT_EQ(InstalledUiLanguage(), TUiLanguage::Chinese);
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}

TEST_F(UiTranslationsTest, EnglishTranslatesTheProgramsTextsAndTheQtFreeLayers) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora")));
  EXPECT_EQ(QCoreApplication::translate("LanguageMenu", "语言(&L)"), QStringLiteral("&Language"));
  EXPECT_EQ(Translate("LanguageMenu", "语言(&L)"), "&Language");
  // Qt's own texts are English: the Chinese ones are gone.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  EXPECT_EQ(QLocale().language(), QLocale::English);
}

// A count text of the Qt-free layers takes the plural form of its number
// in English, and its number stands in place of %n in every language.
TEST_F(UiTranslationsTest, CountTextsOfTheQtFreeLayersTakeThePluralFormOfTheirNumber) {
  // Model is the English message as the lower layers word it, with its numbers already in it;
  // Shown is the UTF-8 text the user gets.
  struct TCase {
    TUiLanguage Language;
    const char* Model;
    std::string Shown;
  };
  const TCase cases[] = {
      {TUiLanguage::English, "Expected 1 bytes but 0 are read.", "Expected 1 byte, read 0."},
      {TUiLanguage::English, "Expected 8 bytes but 1 are read.", "Expected 8 bytes, read 1."},
      {TUiLanguage::English, "Expected 1 bytes but 0 are written.",
       "Expected to write 1 byte, wrote 0."},
      {TUiLanguage::English, "Expected 3 bytes but 1 are written.",
       "Expected to write 3 bytes, wrote 1."},
      {TUiLanguage::Chinese, "Expected 1 bytes but 0 are read.", "应读取 1 个字节, 但只读到 0 个。"},
      {TUiLanguage::Chinese, "Expected 8 bytes but 1 are written.",
       "应写入 8 个字节, 但只写入了 1 个。"},
  };
  for (const TCase& c : cases) {
    // Each case installs its language over that of the case before. The first number picks the
    // plural form: 8 gives "8 bytes" and 1 gives "1 byte", though the model says "1 bytes".
    ASSERT_TRUE(InstallUiTranslations(c.Language, QStringLiteral("velmora")));
    EXPECT_EQ(UserErrorText(c.Model), c.Shown);
  }
}

// Stands outside the fixture and clears the translator itself, so it needs no installed language;
// a text without a placeholder comes back unchanged.
TEST(TranslateCountTest, WithoutATranslatorTheNumberFillsEveryPlaceholder) {
  SetTranslator(nullptr);
  EXPECT_EQ(Translate("ErrorText", "%n 个, 共 %n 个", nullptr, 12), "12 个, 共 12 个");
  EXPECT_EQ(Translate("ErrorText", "没有数字", nullptr, 1), "没有数字");
}

TEST_F(UiTranslationsTest, AMissingCatalogueIsReportedAndLeavesTheSourceTexts) {
  // No catalogue exists under this program name, so the call returns false and the Chinese source
  // text shows although English was asked for.
  EXPECT_FALSE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("nosuchprogram")));
  EXPECT_EQ(QCoreApplication::translate("LanguageMenu", "语言(&L)"), QStringLiteral("语言(&L)"));
  EXPECT_EQ(Translate("LanguageMenu", "语言(&L)"), "语言(&L)");
}

}  // namespace
