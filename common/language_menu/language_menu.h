#pragma once

#include <QString>
#include <functional>

#include "common/qt_language/ui_language.h"

class QMenu;
class QMenuBar;

// The 语言/Language menu of a main window: one checkable entry per
// language, each in its own name ("中文", "English"), the running language
// checked. Choosing another one than the one stored last calls Store with
// it (also the running language again, after another one) and tells the
// user that the program shows it from the next start.
using TStoreLanguage = std::function<void(TUiLanguage)>;
QMenu* AddLanguageMenu(QMenuBar* Bar, TUiLanguage Current, TStoreLanguage Store);
