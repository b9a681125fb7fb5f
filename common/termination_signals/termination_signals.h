#pragma once

#include <functional>

class QCoreApplication;

// The termination signals SIGINT, SIGTERM and SIGHUP, taken from the signal
// handler into App's event loop, so that the program ends the normal way
// (windows store their layout, unsaved work is kept, lock, registration and
// temporary files are removed) when the session ends, the system shuts down
// or the user presses Ctrl+C. A SIGHUP that was ignored when the program
// started (nohup) stays ignored.

// Calls Handler on App's thread from the event loop, once per signal that
// arrives (signals that arrive while it runs come after it). Call once,
// after App exists; what Handler refers to must outlive App's event loop.
void OnTerminationSignals(QCoreApplication& App, std::function<void()> Handler);

// OnTerminationSignals with QCoreApplication::quit: the windows are closed
// as by the user and the event loop ends.
void QuitOnTerminationSignals(QCoreApplication& App);
