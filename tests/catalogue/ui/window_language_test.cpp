// Velmora's window in the language it starts with: the quoted Chinese texts
// by default, English with --lang en (menus, tab captions, list columns).
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/product_and_measurement_catalogue.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/support/mnemonic.h"

namespace {

// Compares the captions of a new window with a table of expected texts for the language chosen
// from the command line. The parameterised test runs the choice, installs the translations, and
// only then builds the window and reads its menus, columns and tabs. Each row selected brings its
// own set of tabs, so these are checked after each selection. Menu captions are compared without
// their mnemonics, which is why the last test checks WithoutMnemonic by itself.
struct TWindowTexts {
  QStringList Menus;
  QStringList FileMenu;
  QStringList EditMenu;
  QStringList ProductTabs;
  QStringList MeasurementTabs;
  QStringList Columns;
};

// The lists are matched to the fields of TWindowTexts by position. All have the same type, so two
// swapped lists would still compile and only show as failed comparisons.
const TWindowTexts kChinese = {
    {"文件", "编辑", "语言", "帮助"},
    {"新建", "打开...", "保存", "另存为...", "打印", "", "噪声预测...", "最近的文件", "", "退出"},
    {"撤销", "重做", "", "增加产品信息", "增加测量数据", "删除项目", "复制项目", "从表格导入...",
     "从其他目录导入项目...", "", "比较所选项目"},
    {"一般", "Lw以及功率", "结果"},
    {"一般", "测量数据", "背景数据", "方向性", "结果"},
    {"名称", "制造商", "类型", "高度 [米]", "类型", "倍频程 风格", "输入日期", "Lw最小[dB(A)]",
     "Lw最大[dB(A)]"},
};

// Same order as kChinese, entry by entry. The column title 类型, which occurs twice there, is "Type"
// and "Kind" here.
const TWindowTexts kEnglish = {
    {"File", "Edit", "Language", "Help"},
    {"New", "Open...", "Save", "Save As...", "Print", "", "Noise prediction...", "Recent files", "",
     "Exit"},
    {"Undo", "Redo", "", "Add product information", "Add measurement data", "Delete entry",
     "Copy entry", "Import from table...", "Import entries from another catalogue...", "",
     "Compare selected entries"},
    {"General", "Lw and power", "Results"},
    {"General", "Measurement data", "Background data", "Directivity", "Results"},
    {"Name", "Manufacturer", "Type", "Height [m]", "Kind", "Band style", "Date entered",
     "Lw min [dB(A)]", "Lw max [dB(A)]"},
};

// Separators are actions too and take a place in the result, so the grouping of a menu is checked
// along with its order.
QStringList Captions(const QList<QAction*>& Actions) {
  QStringList captions;
  for (const QAction* action : Actions) captions << WithoutMnemonic(action->text());
  return captions;
}

QStringList TabCaptions(const QTabWidget& Tabs) {
  QStringList captions;
  for (int i = 0; i < Tabs.count(); ++i) captions << Tabs.tabText(i);
  return captions;
}

QStringList ColumnTitles(const TEntryList& List) {
  QStringList titles;
  for (int i = 0; i < List.model()->columnCount(); ++i)
    titles << List.model()->headerData(i, Qt::Horizontal).toString();
  return titles;
}

class WindowLanguage : public ::testing::TestWithParam<const char*> {
 protected:
  // Installed translations and the default locale hold for the whole process; without the reset
  // the next test would inherit the language of this one.
  void TearDown() override {
    InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
    QLocale::setDefault(QLocale::c());
  }
  SettingsSandbox sandbox;
  QTemporaryDir dir;
};

TEST_P(WindowLanguage, MenusTabsAndColumnsAreInTheStartLanguage) {
  // The start of the program with its arguments, on a Chinese system.
  QStringList arguments{QStringLiteral("velmora")};
  // An empty parameter adds no option and so tests the default; "en" gives the arguments velmora
  // --lang en.
  if (*GetParam() != 0) arguments << QStringLiteral("--lang") << QString::fromLatin1(GetParam());
  const TUiLanguage language = ChooseLanguage(arguments, nullptr, {QStringLiteral("zh-CN")});
  // Must come before the window is built, and ends the test if the translations cannot be
  // installed.
  ASSERT_TRUE(InstallUiTranslations(language, QStringLiteral("velmora")));
  const TWindowTexts& expected = language == TUiLanguage::English ? kEnglish : kChinese;

  TFCatalogueForm window(WriteProductAndMeasurementCatalogue(dir));
  const QList<QAction*> menus = window.menuBar()->actions();
  EXPECT_EQ(Captions(menus), expected.Menus);
  EXPECT_EQ(Captions(menus[0]->menu()->actions()), expected.FileMenu);
  EXPECT_EQ(Captions(menus[1]->menu()->actions()), expected.EditMenu);
  EXPECT_EQ(ColumnTitles(*window.EntryList()), expected.Columns);
  // Row 0 is the product and row 1 the measurement; Pages() is asked anew after each selection.
  window.SelectRow(0);
  EXPECT_EQ(TabCaptions(*window.Pages()), expected.ProductTabs);
  window.SelectRow(1);
  EXPECT_EQ(TabCaptions(*window.Pages()), expected.MeasurementTabs);
}

INSTANTIATE_TEST_SUITE_P(StartLanguages, WindowLanguage, ::testing::Values("", "en", "zh"),
                         [](const auto& Info) {
                           // Test names in GoogleTest must not be empty, so the empty parameter
                           // gets a name of its own.
                           return *Info.param == 0 ? std::string("Default")
                                                   : std::string(Info.param);
                         });

// The mnemonic is either a letter in brackets after the text, removed with its brackets even
// before trailing dots, or an ampersand inside the word, where the letter stays. A doubled
// ampersand stands for a real one.
TEST(Mnemonic, IsRemovedInBothConventions) {
  EXPECT_EQ(WithoutMnemonic(QStringLiteral("文件(&F)")), QStringLiteral("文件"));
  EXPECT_EQ(WithoutMnemonic(QStringLiteral("打开(&O)...")), QStringLiteral("打开..."));
  EXPECT_EQ(WithoutMnemonic(QStringLiteral("Save &As...")), QStringLiteral("Save As..."));
  EXPECT_EQ(WithoutMnemonic(QStringLiteral("A && B")), QStringLiteral("A & B"));
}

}  // namespace
