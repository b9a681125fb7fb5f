// The help opens in the program's own window on the shipped guides, on a
// machine without any browser; only a missing guide shows the message.
#include "catalogue/ui/help_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/frm_about_wt.h"
#include "catalogue/ui/help_file.h"
#include "common/qt_language/ui_translations.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// Tests that call ShowGuide directly read the guides at these paths. Those that go through the
// program need InstallGuides to copy them to where HelpFile points.
const QString kChineseGuide = QStringLiteral(VELMORA_DOCS_DIR "/user-guide.html");
const QString kEnglishGuide = QStringLiteral(VELMORA_DOCS_DIR "/user-guide.en.html");

// Cutting five characters takes off ".html", so a path ending in "guide.html" becomes
// "guide.en.html"; this holds only while HelpFile ends in that extension.
QString EnglishHelpFile() {
  return HelpFile().chopped(5) + QStringLiteral(".en.html");
}

// The program creates the help window itself and hands out no pointer, so it is looked up among
// the top-level widgets. Hidden ones are skipped, so a window already closed does not count;
// nullptr means none is visible.
THelpWindow* ShownHelpWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* help = qobject_cast<THelpWindow*>(widget); help != nullptr && help->isVisible())
      return help;
  return nullptr;
}

// The guides where the program looks for them (beside the test program),
// with no browser on the path; both go again at the end.
class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // QFile::copy does not overwrite, so a guide left by an aborted run would make InstallGuides
    // fail, and the missing-guide test would find a file.
    QFile::remove(HelpFile());
    QFile::remove(EnglishHelpFile());
    path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyDir.path()));
    qunsetenv("BROWSER");
  }
  void TearDown() override {
    // The environment belongs to the whole process, so later tests would inherit the empty path.
    qputenv("PATH", path);
    if (THelpWindow* help = ShownHelpWindow()) help->close();
    QFile::remove(HelpFile());
    QFile::remove(EnglishHelpFile());
    // Language and default locale are process-wide too; the messages other tests compare with are
    // Chinese.
    InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
    QLocale::setDefault(QLocale::c());
  }
  // A failed ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  void InstallGuides() {
    ASSERT_TRUE(QFile::copy(kChineseGuide, HelpFile()));
    ASSERT_TRUE(QFile::copy(kEnglishGuide, EnglishHelpFile()));
  }

  SettingsSandbox sandbox;
  // Must stay empty: it is the whole PATH during a test, and a file name inside it serves as a
  // guide that does not exist.
  QTemporaryDir emptyDir;
  QByteArray path;
};

TEST_F(HelpTest, ContentsListTheGuidesHeadingsAndLeadThere) {
  THelpWindow help;
  ASSERT_TRUE(help.ShowGuide(kChineseGuide, QString()));
  QTreeWidget* contents = help.Contents();
  ASSERT_EQ(contents->topLevelItemCount(), 9);  // the title and eight chapters
  EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Velmora — 风力发电机噪声目录"));
  EXPECT_EQ(contents->topLevelItem(6)->text(0), QStringLiteral("6. 打印和预览"));
  EXPECT_FALSE(help.BackAction()->isEnabled());

  // Emitting the signal stands in for the user activating the entry. Item 0 is the title, so item
  // 6 is chapter 6.
  Q_EMIT contents->itemActivated(contents->topLevelItem(6), 0);
  EXPECT_EQ(help.Browser()->source().fragment(), QStringLiteral("topic-1100"));
  ASSERT_TRUE(help.BackAction()->isEnabled());
  help.BackAction()->trigger();
  // The first history entry is the guide opened without a topic, hence the empty fragment.
  EXPECT_EQ(help.Browser()->source().fragment(), QString());
  ASSERT_TRUE(help.ForwardAction()->isEnabled());
  help.ForwardAction()->trigger();
  EXPECT_EQ(help.Browser()->source().fragment(), QStringLiteral("topic-1100"));
}

TEST_F(HelpTest, SearchFindsTextsAndWrapsAround) {
  THelpWindow help;
  ASSERT_TRUE(help.ShowGuide(kChineseGuide, QString()));
  // From the end, past the only "粗糙度" (chapter 2): found again from the start.
  QTextCursor end = help.Browser()->textCursor();
  end.movePosition(QTextCursor::End);
  // textCursor() returns a copy, so moving it has no effect on the browser until it is set back.
  help.Browser()->setTextCursor(end);
  EXPECT_TRUE(help.Find(QStringLiteral("粗糙度")));
  EXPECT_EQ(help.Browser()->textCursor().selectedText(), QStringLiteral("粗糙度"));
  EXPECT_TRUE(help.Find(QStringLiteral("粗糙度"), true));
  EXPECT_FALSE(help.Find(QStringLiteral("没有这样的文字")));
  EXPECT_FALSE(help.Find(QString()));
}

TEST_F(HelpTest, MissingGuideLeavesTheWindowAlone) {
  THelpWindow help;
  EXPECT_FALSE(help.ShowGuide(emptyDir.filePath("none.html"), QString()));
  EXPECT_TRUE(help.Browser()->source().isEmpty());
}

TEST_F(HelpTest, MainWindowHelpOpensTheHelpWindowWithoutABrowser) {
  ASSERT_NO_FATAL_FAILURE(InstallGuides());
  TFCatalogueForm window;
  QStringList messages;
  // Collecting the texts replaces a message box, which would wait for a click.
  window.ShowMessage = [&messages](QMessageBox::Icon, const QString& text) { messages << text; };
  window.Action("actHelp")->trigger();
  THelpWindow* help = ShownHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Browser()->source(), QUrl::fromLocalFile(HelpFile()));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HelpTest, OnlyAMissingGuideShowsTheNotFoundText) {
  TFCatalogueForm window;
  QStringList messages;
  window.ShowMessage = [&messages](QMessageBox::Icon, const QString& text) { messages << text; };
  window.Action("actHelp")->trigger();
  EXPECT_EQ(ShownHelpWindow(), nullptr);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first(), QStringLiteral("找不到帮助文件 %1").arg(HelpFile()));
}

TEST_F(HelpTest, F1InTheAboutBoxOpensItsTopic) {
  ASSERT_NO_FATAL_FAILURE(InstallGuides());
  TfrmAboutWT about(nullptr);
  about.show();
  // The box has no parent and no main window exists here, so F1 has to work from the box alone.
  QTest::keyClick(&about, Qt::Key_F1);
  THelpWindow* help = ShownHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Browser()->source().fragment(), QStringLiteral("topic-1099"));
}

TEST_F(HelpTest, TheEnglishUiShowsTheEnglishGuide) {
  ASSERT_NO_FATAL_FAILURE(InstallGuides());
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora")));
  EXPECT_EQ(HelpFileFor(TUiLanguage::English), EnglishHelpFile());
  ASSERT_TRUE(ShowHelpContents());
  THelpWindow* help = ShownHelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Browser()->source(), QUrl::fromLocalFile(EnglishHelpFile()));
  EXPECT_EQ(help->Contents()->topLevelItem(6)->text(0), QStringLiteral("6. Printing and preview"));
  // Without the English guide the Chinese one serves.
  QFile::remove(EnglishHelpFile());
  // The guide is chosen by what exists at the time of the call, so the earlier answer for English
  // must not be kept.
  EXPECT_EQ(HelpFileFor(TUiLanguage::English), HelpFile());
}

}  // namespace
