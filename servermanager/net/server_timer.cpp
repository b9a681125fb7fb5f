#include "servermanager/net/server_timer.h"

#include <QTimer>
#include <cstdio>
#include <exception>

TServerTimer::TServerTimer(TOnTimerProc OnTimerEvent, int32_t Interval)
    : FInterval(Interval), FOnTimer(std::move(OnTimerEvent)), FTimer(std::make_unique<QTimer>()) {
  FTimer->setSingleShot(true);
  FTimer->setInterval(FInterval);
  // Precise: the coarse default may fire up to 5 % early, which would make
  // a round shorter than its interval.
  FTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
  FTimer->start();
}

TServerTimer::~TServerTimer() {
  if (FAliveFlag) {
    // Destroyed by its own callback, inside the QTimer's timeout signal: the
    // QTimer is deleted once the signal has returned.
    *FAliveFlag = false;
    FTimer->disconnect();
    FTimer.release()->deleteLater();
  }
}

void TServerTimer::Terminate() {
  FTerminated = true;
  if (FTimer) FTimer->stop();
}

void TServerTimer::Tick() {
  if (FTerminated) return;
  if (!FOnTimer) {
    FTerminated = true;  // nothing to run: the timer ends
    return;
  }
  if (FActive) {
    bool alive = true;
    FAliveFlag = &alive;
    try {
      FOnTimer();
    } catch (const std::exception& e) {
      // An exception must not unwind through the event loop.
      std::fprintf(stderr, "Timer callback raised: %s\n", e.what());
    }
    if (!alive) return;  // the callback destroyed this timer
    FAliveFlag = nullptr;
  }
  if (!FTerminated) FTimer->start();
}
