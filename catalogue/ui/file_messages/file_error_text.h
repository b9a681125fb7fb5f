#pragma once

#include <QString>
#include <exception>

// The window's Chinese messages for a catalogue file that could not be
// opened or saved. The exception's own text (English system reasons, the
// reader's technical detail) goes to standard error, the message says the
// reason in the program's own words.
QString OpenErrorText(const std::exception& Error, const QString& FileName);
// The message for a FileName to be opened as a catalogue that is there but
// no regular file (a folder, a named pipe, a device): opening a pipe would
// wait for a writer. Empty for a regular file, and for a missing one, whose
// opening says why it fails.
QString NotAFileText(const QString& FileName);
QString SaveErrorText(const std::exception& Error, const QString& FileName);
