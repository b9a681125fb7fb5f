#include "common/qt_language/ui_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "lib/translation.h"

namespace {

class UiTranslationsTest : public ::testing::Test {
 protected:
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

TEST_F(UiTranslationsTest, AMissingCatalogueIsReportedAndLeavesTheSourceTexts) {
  EXPECT_FALSE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("nosuchprogram")));
  EXPECT_EQ(QCoreApplication::translate("LanguageMenu", "语言(&L)"), QStringLiteral("语言(&L)"));
  EXPECT_EQ(Translate("LanguageMenu", "语言(&L)"), "语言(&L)");
}

}  // namespace
