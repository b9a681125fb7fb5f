#include "catalogue/ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <cstdint>

namespace {
// 16 bits, as deep as any nesting of busy phases goes.
uint16_t gBusyDepth = 0;
}  // namespace

void BeginBusyCursor() {
  // Qt's override-cursor stack keeps the cursor that was current before.
  if (gBusyDepth == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  ++gBusyDepth;
}

void EndBusyCursor() {
  if (gBusyDepth == 0) return;
  if (--gBusyDepth == 0) QGuiApplication::restoreOverrideCursor();
}

int BusyCursorDepth() {
  return gBusyDepth;
}
