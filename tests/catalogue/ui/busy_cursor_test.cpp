/*
 * Checks how nested busy phases act on Qt's stack of override cursors, which outlives a single
 * test and is therefore restored at each end.
 */
#include "catalogue/ui/busy_cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace {

Qt::CursorShape Shown() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c != nullptr ? c->shape() : Qt::ArrowCursor;
}

TEST(BusyCursor, NestedPhasesKeepTheHourglassUntilTheOutermostEnds) {
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);  // the cursor from before
  BeginBusyCursor();
  BeginBusyCursor();
  EXPECT_EQ(Shown(), Qt::WaitCursor);
  EndBusyCursor();
  EXPECT_EQ(Shown(), Qt::WaitCursor);
  EXPECT_EQ(BusyCursorDepth(), 1);
  EndBusyCursor();
  EXPECT_EQ(Shown(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
}

TEST(BusyCursor, EndWithoutBeginChangesNothing) {
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  // The cross did not come from BeginBusyCursor, so an unmatched end must neither pop it nor take
  // the depth to -1.
  EndBusyCursor();
  EXPECT_EQ(BusyCursorDepth(), 0);
  EXPECT_EQ(Shown(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace
