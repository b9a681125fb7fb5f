#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

// A thread that sleeps Interval milliseconds and then runs its callback on
// the thread that created the timer (the main thread, which must run a Qt
// event loop), waiting until the callback has returned. The next sleep starts
// after that, so ticks drift by the time the callback takes.
//
// The owner holds the timer and destroys it (or calls Terminate) before
// anything the callback uses goes away: once Terminate has returned on the
// main thread, no further tick reaches the callback, not even one already
// posted to the event loop. The destructor terminates and joins the thread.
class TServerTimer {
 public:
  using TOnTimerProc = std::function<void()>;

  // Starts the thread at once; Active is true. Interval in milliseconds.
  TServerTimer(TOnTimerProc OnTimerEvent, int32_t Interval);
  ~TServerTimer();
  TServerTimer(const TServerTimer&) = delete;
  TServerTimer& operator=(const TServerTimer&) = delete;

  // Asks the thread to end: it ends after its current sleep (cut short), and
  // no tick runs any more. Safe to call from inside the callback.
  void Terminate();
  bool Terminated() const;

  // While false the thread keeps sleeping but runs no tick.
  bool Active() const;
  void SetActive(bool Value);

  int32_t Interval() const { return FInterval; }

 private:
  // Shared between the thread, the ticks posted to the event loop and the
  // timer object, so that a tick still queued after the timer is gone finds
  // a valid (terminated) state.
  struct TState {
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Terminated = false;
    bool TickDone = false;
    bool Active = true;
    TOnTimerProc OnTimer;
  };

  static void Execute(std::shared_ptr<TState> State, QObject* Receiver, int32_t Interval);
  static void RunTick(const std::shared_ptr<TState>& State);

  const int32_t FInterval;  // ms
  std::shared_ptr<TState> FState;
  // Lives on the creating thread; the posted ticks are delivered to it and
  // dropped by Qt when it is destroyed.
  std::unique_ptr<QObject> FReceiver;
  std::thread FThread;
};
