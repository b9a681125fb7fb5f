/*
 * Checks that a window gets back the rectangle kept in a registry section, and where it goes when
 * that rectangle is incomplete or off the desktop. The restore cases write values with StoreRect,
 * restore them into a fresh widget and compare its geometry; the form case runs the other way and
 * reads what a destroyed form left behind. In both, the settings sandbox is created before a
 * section is opened.
 */
#include "catalogue/ui/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "catalogue/ui/app_name.h"
#include "catalogue/ui/auto_pos_form.h"
#include "catalogue/ui/registry_section.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

QRect Screen() {
  return QGuiApplication::primaryScreen()->geometry();
}

// Halves screen and widget sizes separately in integer arithmetic, and uses the widget's size at
// the time of the call, so call it after the restore has set the size.
QPoint CentredOnScreen(const QWidget& w) {
  return {Screen().width() / 2 - w.width() / 2, Screen().height() / 2 - w.height() / 2};
}

// Right and Bottom are stored as one past the last pixel, unlike QRect::right() and bottom(): a
// 300 by 200 rectangle at (20, 30) gives Right 320 and Bottom 230.
void StoreRect(TRegistrySection& section, const QRect& r, int maximized) {
  section.WriteInteger("Left", r.left());
  section.WriteInteger("Top", r.top());
  section.WriteInteger("Right", r.left() + r.width());
  section.WriteInteger("Bottom", r.top() + r.height());
  section.WriteInteger("Maximized", maximized);
}

TEST(WindowPlacement, VisibilityUsesTheMarginOnEachEdge) {
  const QRect desktop(0, 0, 1920, 1080);
  struct Case {
    QRect rect;
    bool visible;
  } cases[] = {
      {{100, 100, 400, 300}, true},
      {{5000, 100, 400, 300}, false},       // right of the desktop
      {{1920 - 150, 100, 400, 300}, true},  // exactly the margin left visible
      {{1920 - 149, 100, 400, 300}, false},
      {{-250, 100, 400, 300}, true},  // 150 px still on the left
      {{-251, 100, 400, 300}, false},
      {{100, -1, 400, 300}, false},  // title bar above the desktop
      {{100, 1080 - 150, 400, 300}, true},
      {{100, 1080 - 149, 400, 300}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlacementVisible(c.rect, desktop), c.visible) << c.rect.x() << "," << c.rect.y();
}

TEST(WindowPlacement, RestoresStoredRectangle) {
  SettingsSandbox sandbox;
  TRegistrySection section("PlacementTest");
  StoreRect(section, QRect(20, 30, 300, 200), 0);
  QWidget w;
  EXPECT_TRUE(RestorePlacement(w, section));
  EXPECT_EQ(w.geometry(), QRect(20, 30, 300, 200));
}

TEST(WindowPlacement, OffDesktopPlacementIsCentredOnTheScreen) {
  SettingsSandbox sandbox;
  TRegistrySection section("PlacementTest");
  // The left edge lies far beyond the screen; the stored size is still used and the call still
  // succeeds, only the position is replaced.
  StoreRect(section, QRect(5000, 30, 300, 200), 0);
  QWidget w;
  EXPECT_TRUE(RestorePlacement(w, section));
  EXPECT_EQ(w.size(), QSize(300, 200));
  EXPECT_EQ(w.pos(), CentredOnScreen(w));
}

TEST(WindowPlacement, MissingValueCentresAndReportsFailure) {
  SettingsSandbox sandbox;
  TRegistrySection section("PlacementTest");
  StoreRect(section, QRect(20, 30, 300, 200), 0);
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Vesk", AppName())
      .remove("PlacementTest/Maximized");
  QWidget w;
  // Differs from the stored 300 by 200, so the size check shows that the four values still present
  // are not applied without the fifth.
  w.resize(320, 240);
  EXPECT_FALSE(RestorePlacement(w, section));
  EXPECT_EQ(w.size(), QSize(320, 240));
  EXPECT_EQ(w.pos(), CentredOnScreen(w));
}

class TPlacedTestForm : public TStorePosForm {
 public:
  using TStorePosForm::TStorePosForm;
};

TEST(WindowPlacement, StorePosFormWritesAllFiveValuesWhenDestroyed) {
  SettingsSandbox sandbox;
  QWidget owner;
  owner.setGeometry(100, 100, 600, 400);
  {
    // The inner scope destroys the form, and so stores its position, before the section is read;
    // it also ends before the owner, which therefore never deletes this stack object as its child.
    TPlacedTestForm form(&owner);
    form.resize(200, 100);
    form.show();
    // Nothing stored: default placement centres the form over its owner
    // (the window frame may shift the client area by a few pixels).
    EXPECT_NEAR(form.geometry().center().x(), owner.geometry().center().x(), 4);
    form.setGeometry(40, 50, 200, 100);
  }
  TRegistrySection section("TStorePosForm");
  for (const char* ident : {"Left", "Top", "Right", "Bottom", "Maximized"})
    EXPECT_TRUE(section.ValueExists(ident)) << ident;
  // The default of -1 cannot be mistaken for a stored value here; Right is 40 + 200 and Bottom 50
  // + 100.
  EXPECT_EQ(section.ReadInteger("Left", -1), 40);
  EXPECT_EQ(section.ReadInteger("Right", -1), 240);
  EXPECT_EQ(section.ReadInteger("Bottom", -1), 150);
  EXPECT_EQ(section.ReadInteger("Maximized", -1), 0);
}

TEST(WindowPlacement, DefaultPlacementKeepsTheWindowInsideTheWorkArea) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget reference;
  reference.setGeometry(work.right() - 100, work.bottom() - 100, 100, 100);
  QWidget w;
  // Wider than the work area by 50 pixels, and centred over a reference in the bottom right corner
  // it would also run off the lower edge, so width and position both need correcting.
  w.resize(work.width() + 50, 300);
  DefaultPlacement(w, &reference);
  EXPECT_EQ(w.width(), work.width());
  EXPECT_GE(w.x(), work.left());
  // QRect::bottom() is the last row inside, so a window ending exactly at the edge has y + height
  // equal to bottom() + 1.
  EXPECT_LE(w.y() + w.height(), work.bottom() + 1);
}

}  // namespace
