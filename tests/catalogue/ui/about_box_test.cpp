/*
 * Builds the about dialog without a parent, checks its texts, and closes it by mouse in one case
 * and by keyboard in the other.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "catalogue/ui/frm_about_wt.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

TEST(AboutBox, ShowsProgramAndVersionAndClosesWithOk) {
  SettingsSandbox sandbox;
  TfrmAboutWT box(nullptr);
  EXPECT_EQ(box.windowTitle(), QString::fromUtf8("关于"));
  EXPECT_EQ(box.ProgramLabel()->text(), "Velmora");
  EXPECT_EQ(box.VersionLabel()->text(), QString::fromUtf8("版本 1.4"));
  EXPECT_TRUE(box.ProgramLabel()->font().bold());
  box.show();
  QTest::mouseClick(box.OkButton(), Qt::LeftButton);
  EXPECT_EQ(box.result(), QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
}

TEST(AboutBox, EscapeClosesLikeOk) {
  SettingsSandbox sandbox;
  TfrmAboutWT box(nullptr);
  box.show();
  // QDialog by itself answers Escape with a rejection, so Accepted holds here only when the dialog
  // handles the key its own way.
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
