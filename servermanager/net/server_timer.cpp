#include "servermanager/net/server_timer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <cstdio>
#include <exception>

TServerTimer::TServerTimer(TOnTimerProc OnTimerEvent, int32_t Interval)
    : FInterval(Interval),
      FState(std::make_shared<TState>()),
      FReceiver(std::make_unique<QObject>()) {
  FState->OnTimer = std::move(OnTimerEvent);
  FThread = std::thread(&TServerTimer::Execute, FState, FReceiver.get(), FInterval);
}

TServerTimer::~TServerTimer() {
  Terminate();
  if (FThread.joinable()) {
    if (FThread.get_id() == std::this_thread::get_id())
      FThread.detach();  // cannot happen: ticks run on the main thread
    else
      FThread.join();
  }
  // FReceiver goes last: Qt discards the ticks still posted to it.
}

void TServerTimer::Terminate() {
  {
    std::lock_guard<std::mutex> lock(FState->Mutex);
    FState->Terminated = true;
  }
  FState->Wake.notify_all();
}

bool TServerTimer::Terminated() const {
  std::lock_guard<std::mutex> lock(FState->Mutex);
  return FState->Terminated;
}

bool TServerTimer::Active() const {
  std::lock_guard<std::mutex> lock(FState->Mutex);
  return FState->Active;
}

void TServerTimer::SetActive(bool Value) {
  std::lock_guard<std::mutex> lock(FState->Mutex);
  FState->Active = Value;
}

void TServerTimer::Execute(std::shared_ptr<TState> State, QObject* Receiver, int32_t Interval) {
  std::unique_lock<std::mutex> lock(State->Mutex);
  while (!State->Terminated) {
    State->Wake.wait_for(lock, std::chrono::milliseconds(Interval),
                         [&] { return State->Terminated; });
    if (State->Terminated) break;
    if (!State->Active) continue;
    State->TickDone = false;
    lock.unlock();
    // The receiver outlives this thread (the destructor joins first), so
    // posting to it is safe here.
    QMetaObject::invokeMethod(
        Receiver, [State] { RunTick(State); }, Qt::QueuedConnection);
    lock.lock();
    State->Wake.wait(lock, [&] { return State->TickDone || State->Terminated; });
  }
}

void TServerTimer::RunTick(const std::shared_ptr<TState>& State) {
  TOnTimerProc callback;
  {
    std::lock_guard<std::mutex> lock(State->Mutex);
    if (!State->Terminated) {
      if (State->OnTimer)
        callback = State->OnTimer;
      else
        State->Terminated = true;  // nothing to run: the thread ends
    }
  }
  if (callback) {
    // The callback may destroy the timer itself; from here on only the
    // shared state is touched.
    try {
      callback();
    } catch (const std::exception& e) {
      // An exception must not unwind through the event loop.
      std::fprintf(stderr, "Timer callback raised: %s\n", e.what());
    }
  }
  {
    std::lock_guard<std::mutex> lock(State->Mutex);
    State->TickDone = true;
  }
  State->Wake.notify_all();
}
