/*
 * Carries termination signals into the Qt event loop through a socket pair. The signal handler
 * writes a byte to one end; a notifier on the other end reads it and runs the callback as ordinary
 * code. The pair and notifier are set up before the handlers, so the first signal already has
 * somewhere to go.
 */
#include "common/termination_signals/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace {

// The handler may only write to a descriptor; the event loop reads the other
// end of the pair, one byte per signal.
int gSignalPair[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(gSignalPair[0], &byte, 1);
}

bool Ignored(int Signal) {
  // With a null new action, sigaction only reports the current one.
  struct sigaction current {};
  return sigaction(Signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void OnTerminationSignals(QCoreApplication& App, std::function<void()> Handler) {
  // A second call returns here and its Handler is dropped.
  if (gSignalPair[0] >= 0) return;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPair) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPair[1], QSocketNotifier::Read, &App);
  QObject::connect(notifier, &QSocketNotifier::activated, &App, [Handler = std::move(Handler)] {
    char byte = 0;
    // Takes one byte per activation; bytes left over keep the socket readable, so the notifier
    // fires again for them.
    if (read(gSignalPair[1], &byte, 1) == 1) Handler();
  });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  if (!Ignored(SIGHUP)) sigaction(SIGHUP, &action, nullptr);
}

void QuitOnTerminationSignals(QCoreApplication& App) {
  OnTerminationSignals(App, &QCoreApplication::quit);
}
