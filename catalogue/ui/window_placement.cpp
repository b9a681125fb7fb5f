/*
 * Places top-level windows and keeps their rectangle in a registry section. StorePlacement and
 * RestorePlacement share the five value names and the convention that right and bottom are
 * exclusive edges. RestorePlacement tests the stored rectangle with PlacementVisible and falls
 * back to centring on the primary screen. DefaultPlacement does not use the section; it works from
 * another window's geometry.
 */
#include "catalogue/ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "catalogue/ui/registry_section.h"

namespace {

// These names are the stored format: after renaming one, RestorePlacement finds it missing in
// existing sections and centres the window instead.
const char* const kLeft = "Left";
const char* const kTop = "Top";
const char* const kRight = "Right";
const char* const kBottom = "Bottom";
const char* const kMaximized = "Maximized";

void CentreOnPrimaryScreen(QWidget& Window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect s = screen->geometry();
  Window.move(s.width() / 2 - Window.width() / 2, s.height() / 2 - Window.height() / 2);
}

}  // namespace

void DefaultPlacement(QWidget& Window, const QWidget* Reference) {
  // Read before the window is resized and moved, so that the last step acts on the state the
  // caller left.
  const bool maximized = Window.isMaximized();
  if (Reference != nullptr) {
    const QRect ref = Reference->geometry();
    // Half the difference in size is the offset: a reference at left 100, 800 wide, puts a window
    // 400 wide at 300. A window larger than the reference gets a negative offset.
    int left = ref.left() + (ref.width() - Window.width()) / 2;
    int top = ref.top() + (ref.height() - Window.height()) / 2;

    // The centre decides when the reference spans two screens; if it lies on none, the primary
    // screen is used.
    const QScreen* screen = QGuiApplication::screenAt(ref.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      const QRect work = screen->availableGeometry();
      const int height = std::min(Window.height(), work.height());
      const int width = std::min(Window.width(), work.width());
      Window.resize(width, height);
      // QRect::bottom() is the last row inside, hence the + 1. With a work area of rows 0 to 1079,
      // top 900 and height 300 reach 1200, so top moves up by 120 to 780.
      if (top + height > work.bottom() + 1) top -= top + height - (work.bottom() + 1);
      if (left + width > work.right() + 1) left -= left + width - (work.right() + 1);
      // Height and width no longer exceed the work area here, so moving to its top or left edge
      // cannot push the opposite edge out.
      top = std::max(top, work.top());
      left = std::max(left, work.left());
    }
    Window.move(left, top);
  }
  if (maximized) Window.showMaximized();
}

bool PlacementVisible(const QRect& Rect, const QRect& Desktop) {
  // Desktop.right()/bottom() are inclusive in Qt; the edges counted here are
  // the exclusive ones of the stored rectangle.
  const int dRight = Desktop.left() + Desktop.width();
  const int dBottom = Desktop.top() + Desktop.height();
  // Sideways, 150 px must remain within the desktop; the top edge may not lie above it and must be
  // at least 150 px over its bottom. On a desktop 1920 wide starting at 0, left 1770 still passes
  // and 1771 does not.
  return Rect.left() + Rect.width() - kVisibleMargin >= Desktop.left() &&
         Rect.left() + kVisibleMargin <= dRight && Rect.top() + kVisibleMargin <= dBottom &&
         Rect.top() >= Desktop.top();
}

bool RestorePlacement(QWidget& Window, const TRegistrySection& Section) {
  // All five are checked before any is used, so an incomplete section never yields a rectangle
  // mixed with the zero defaults below.
  for (const char* ident : {kLeft, kTop, kRight, kBottom, kMaximized}) {
    if (!Section.ValueExists(ident)) {
      CentreOnPrimaryScreen(Window);
      return false;
    }
  }
  const int left = Section.ReadInteger(kLeft, 0);
  const int top = Section.ReadInteger(kTop, 0);
  const QRect stored(left, top, Section.ReadInteger(kRight, 0) - left,
                     Section.ReadInteger(kBottom, 0) - top);
  Window.setGeometry(stored);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the rectangle is compared with itself, which passes when it is at least 150
  // px in both directions.
  const QRect desktop = screen != nullptr ? screen->virtualGeometry() : stored;
  if (!PlacementVisible(stored, desktop)) CentreOnPrimaryScreen(Window);
  // Comes after setGeometry, so the stored rectangle is the one the window returns to when it is
  // no longer maximized.
  if (Section.ReadInteger(kMaximized, 0) != 0) Window.showMaximized();
  return true;
}

void StorePlacement(const QWidget& Window, TRegistrySection& Section) {
  const QRect normal = Window.isMaximized() ? Window.normalGeometry() : Window.geometry();
  // Without a usable rectangle nothing is written, and the values stored earlier remain.
  if (!normal.isValid()) return;
  Section.WriteInteger(kLeft, normal.left());
  Section.WriteInteger(kTop, normal.top());
  // Not normal.right(), which is one less: left 100 and width 800 store 900, and RestorePlacement
  // gets the width back as 900 - 100.
  Section.WriteInteger(kRight, normal.left() + normal.width());
  Section.WriteInteger(kBottom, normal.top() + normal.height());
  Section.WriteInteger(kMaximized, Window.isMaximized() ? 1 : 0);
}
