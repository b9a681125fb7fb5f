#pragma once

class QCoreApplication;

// Turns SIGINT and SIGTERM into a quit of App's event loop, so that the
// program ends the normal way (windows store their layout, registration and
// temporary files are removed) when the session ends or the user presses
// Ctrl+C. Call once, after App exists.
void QuitOnTerminationSignals(QCoreApplication& App);
