#pragma once

#include <QSettings>
#include <memory>

// Where Ostrel keeps the language chosen in its Language menu: the user's
// settings of the window (organisation "vesk", application "Quorvane",
// group "Settings").
std::unique_ptr<QSettings> OpenLanguageStore();
