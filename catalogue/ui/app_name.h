#pragma once

#include <QString>

// The running program's file name without directory and extension
// ("velmora"), determined once. It names the program's settings key.
QString AppName();

// The settings key of the program: organisation "Vesk", application AppName().
// On Windows QSettings maps it to "\Software\Vesk\<AppName>" in the registry;
// on Linux to an ini file under the XDG configuration directories.
inline constexpr const char* kSettingsOrganisation = "Vesk";
