#pragma once

#include <QString>
#include <exception>

// The window's Chinese messages for a catalogue file that could not be
// opened or saved. The exception's own text (English system reasons, the
// reader's technical detail) goes to standard error, the message says the
// reason in the program's own words.
QString OpenErrorText(const std::exception& Error, const QString& FileName);
QString SaveErrorText(const std::exception& Error, const QString& FileName);
