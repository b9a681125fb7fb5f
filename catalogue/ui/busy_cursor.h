#pragma once

// A nestable hourglass for long work (printing, preview): the hourglass shows
// from the outermost BeginBusyCursor until its matching EndBusyCursor, and
// the cursor from before comes back afterwards. An end without a begin does
// nothing. Main thread only.
void BeginBusyCursor();
void EndBusyCursor();
// The current nesting depth (0 when no busy phase is running).
int BusyCursorDepth();

// Begin on construction, end on destruction, also when an exception passes.
class TBusyCursorScope {
 public:
  TBusyCursorScope() { BeginBusyCursor(); }
  ~TBusyCursorScope() { EndBusyCursor(); }
  TBusyCursorScope(const TBusyCursorScope&) = delete;
  TBusyCursorScope& operator=(const TBusyCursorScope&) = delete;
};
