#pragma once

#include <QSettings>
#include <memory>

// Where Velmora keeps the language chosen in its Language menu: the
// program's per-user settings.
std::unique_ptr<QSettings> OpenLanguageStore();
