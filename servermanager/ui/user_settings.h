#pragma once

#include <QSettings>
#include <memory>

// Ostrel's settings of the user (organisation "vesk", application
// "Quorvane"): HKEY_CURRENT_USER\Software\vesk\Quorvane on Windows,
// ~/.config/vesk/Quorvane.conf here.

// Where the language chosen in the Language menu is kept: group "Settings".
std::unique_ptr<QSettings> OpenLanguageStore();
// The window's layout (column widths, size): group "Settings/OstrelForm".
std::unique_ptr<QSettings> OpenWindowSettings();
