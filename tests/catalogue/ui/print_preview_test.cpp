/*
 * Checks the preview window with pages on which nothing was recorded: paging, the page number
 * text, the zoom steps and the result of the modal run. Fill gives a preview its page size and
 * then its pages, after which a test either calls it and sends keys directly or runs Execute with
 * a key press queued in advance. Page indexes count from 0, while the status text counts from 1.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "catalogue/ui/frm_print_preview.h"
#include "common/qt_language/ui_translations.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// A4 proportions at 600 dpi.
constexpr int kPageWidth = 4960;
// 297 mm / 25.4 * 600 is 7015.7, rounded to 7016; the width of 210 mm gives 4960.6, cut to 4960.
constexpr int kPageHeight = 7016;

class PrintPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    pages.reserve(3);
    for (int i = 0; i < 3; ++i) pages.emplace_back(kPageWidth, kPageHeight);
  }
  // count may be 3 at most, the number of pages SetUp makes. The pages belong to the fixture and
  // so outlive the previews, which are locals of the tests.
  void Fill(TFrmPrintPreview& preview, int count) {
    preview.SetWidth(kPageWidth);
    preview.SetHeight(kPageHeight);
    for (int i = 0; i < count; ++i) preview.AddPage(pages[static_cast<size_t>(i)]);
  }
  // Runs Execute and presses Key in the modal window as soon as it runs.
  bool ExecuteAndPress(TFrmPrintPreview& preview, Qt::Key key) {
    // The key must be queued first because Execute blocks until the window closes. With the
    // preview as context object, the timer is dropped if the preview is destroyed before it fires.
    QTimer::singleShot(0, &preview, [&preview, key] { QTest::keyClick(&preview, key); });
    return preview.Execute();
  }

  SettingsSandbox sandbox;
  std::vector<TRecordedPicture> pages;
};

// No key is queued here, so an Execute that opened the window anyway would hang the test instead
// of failing it.
TEST_F(PrintPreview, WithoutPagesExecuteReturnsFalseAtOnce) {
  TFrmPrintPreview preview(nullptr);
  EXPECT_FALSE(preview.Execute());
  EXPECT_FALSE(preview.isVisible());
}

TEST_F(PrintPreview, OnePageDisablesAllNavigation) {
  TFrmPrintPreview preview(nullptr);
  Fill(preview, 1);
  preview.SetActivePage(0);
  for (const char* name : {"aliFirstPage", "aliPreviousPage", "aliNextPage", "aliLastPage"})
    EXPECT_FALSE(preview.Action(name)->isEnabled()) << name;
}

TEST_F(PrintPreview, NavigationClampsAndShowsThePageNumber) {
  TFrmPrintPreview preview(nullptr);
  Fill(preview, 3);
  preview.SetActivePage(0);
  EXPECT_EQ(preview.StatusText(), "第 1 页, 共 3 页");
  preview.Action("aliPreviousPage")->trigger();  // on the first page: nothing
  EXPECT_EQ(preview.ActivePage(), 0);
  // Index 7 is past the end of three pages and is clamped to 2, shown as page 3.
  preview.SetActivePage(7);
  EXPECT_EQ(preview.ActivePage(), 2);
  EXPECT_EQ(preview.StatusText(), "第 3 页, 共 3 页");
  EXPECT_FALSE(preview.Action("aliNextPage")->isEnabled());
  EXPECT_TRUE(preview.Action("aliFirstPage")->isEnabled());
  QTest::keyClick(&preview, Qt::Key_Home);
  EXPECT_EQ(preview.ActivePage(), 0);
  QTest::keyClick(&preview, Qt::Key_PageDown);
  EXPECT_EQ(preview.ActivePage(), 1);
}

TEST_F(PrintPreview, ThePageNumberIsInTheInterfaceLanguage) {
  ASSERT_TRUE(InstallUiTranslations(TUiLanguage::English, QStringLiteral("velmora")));
  QString english;
  {
    TFrmPrintPreview preview(nullptr);
    Fill(preview, 3);
    preview.SetActivePage(1);
    // The text is copied out while English is active, and the preview is gone before Chinese is
    // restored, so the check runs with the process-wide language already put back.
    english = preview.StatusText();
  }
  InstallUiTranslations(TUiLanguage::Chinese, QStringLiteral("velmora"));
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(english, "Page 2 of 3");
}

TEST_F(PrintPreview, EnterPrintsOnlyWhenPrintingIsEnabled) {
  {
    TFrmPrintPreview preview(nullptr);
    Fill(preview, 1);
    preview.SetBtPrint(true);
    EXPECT_TRUE(ExecuteAndPress(preview, Qt::Key_Return));
  }
  {
    TFrmPrintPreview preview(nullptr);
    Fill(preview, 1);
    // With printing off, Return must still end the modal run, only with false; otherwise Execute
    // would never return here.
    preview.SetBtPrint(false);
    EXPECT_FALSE(ExecuteAndPress(preview, Qt::Key_Return));
  }
  {
    TFrmPrintPreview preview(nullptr);
    Fill(preview, 1);
    preview.SetBtPrint(true);
    EXPECT_FALSE(ExecuteAndPress(preview, Qt::Key_Escape));
  }
}

TEST_F(PrintPreview, ZoomKeysStepThroughTheModesAndWidthZoomScrollsFromTheTop) {
  TFrmPrintPreview preview(nullptr);
  Fill(preview, 1);
  // Shown first so that the scroll area has its real size, from which the page heights compared
  // below follow.
  preview.show();
  preview.SetActivePage(0);
  EXPECT_EQ(preview.ZoomMode(), TFrmPrintPreview::ZoomPage);
  // Baseline for the whole-page zoom, compared again after zooming in and back out.
  const int pageHeightFull = preview.PaintBox()->height();
  QTest::keyClick(&preview, Qt::Key_Plus);
  EXPECT_EQ(preview.ZoomMode(), TFrmPrintPreview::ZoomWidth);
  EXPECT_TRUE(preview.Action("aliZoomAndHalf")->isChecked());
  EXPECT_FALSE(preview.Action("aliZoomNormal")->isChecked());
  // The page is taller than the area now: it scrolls, starting at its top.
  EXPECT_GT(preview.PaintBox()->height(), pageHeightFull);
  EXPECT_EQ(preview.PaintBox()->y(), 20);
  EXPECT_EQ(preview.ScrollArea()->verticalScrollBar()->value(), 0);
  EXPECT_GT(preview.ScrollArea()->verticalScrollBar()->maximum(), 0);
  QTest::keyClick(&preview, Qt::Key_Plus);
  QTest::keyClick(&preview, Qt::Key_Plus);  // no change beyond twice the width
  EXPECT_EQ(preview.ZoomMode(), TFrmPrintPreview::ZoomTwiceWidth);
  // Three steps down from twice the width: to the width, to the whole page, and a third that must
  // change nothing.
  QTest::keyClick(&preview, Qt::Key_Minus);
  QTest::keyClick(&preview, Qt::Key_Minus);
  QTest::keyClick(&preview, Qt::Key_Minus);
  EXPECT_EQ(preview.ZoomMode(), TFrmPrintPreview::ZoomPage);
  // The whole page shows: height is the area's height less the margins.
  EXPECT_EQ(preview.PaintBox()->height(), pageHeightFull);
}

}  // namespace
