#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

// Runs its callback every Interval milliseconds on the thread that created
// it (the main thread, which must run a Qt event loop). A single-shot
// QTimer is started again only after the callback has returned, so ticks
// drift by the time the callback takes and never pile up behind a slow one.
//
// The owner holds the timer and destroys it (or calls Terminate) before
// anything the callback uses goes away; once either has happened no tick
// reaches the callback. The callback may terminate or destroy its own timer.
class TServerTimer {
 public:
  using TOnTimerProc = std::function<void()>;

  // Starts at once; Active is true. Interval in milliseconds.
  TServerTimer(TOnTimerProc OnTimerEvent, int32_t Interval);
  ~TServerTimer();
  TServerTimer(const TServerTimer&) = delete;
  TServerTimer& operator=(const TServerTimer&) = delete;

  // No tick runs any more. Safe to call from inside the callback.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // While false the timer keeps running but runs no tick.
  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }

  int32_t Interval() const { return FInterval; }

 private:
  void Tick();

  const int32_t FInterval;  // ms
  TOnTimerProc FOnTimer;
  bool FTerminated = false;
  bool FActive = true;
  // Set while the callback runs; the destructor clears it when the callback
  // destroys its own timer, so that Tick touches nothing of it afterwards.
  bool* FAliveFlag = nullptr;
  std::unique_ptr<QTimer> FTimer;
};
