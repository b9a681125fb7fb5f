#pragma once

#include <QString>

#include "common/qt_language/ui_language.h"

class QWidget;

// The program's help is an HTML user guide named after the program
// ("velmora.html", in Chinese), beside it in the build tree and under
// <prefix>/share/velmora/ when installed; the English guide beside it
// carries ".en" before the extension ("velmora.en.html"). Topics are anchors
// "topic-<number>" in the guide. The help opens in the program's own help
// window (help_window.h), never in a desktop browser.
QString HelpFile();
// The guide in Language; the Chinese guide when the English one is missing.
QString HelpFileFor(TUiLanguage Language);
// The anchor of a topic ("topic-1099"), empty for the contents (Topic 0).
QString HelpTopicAnchor(int Topic);
// Opens the guide of the UI's language in the help window (one for the
// program, raised when it exists) at its contents or at Topic; false when
// there is no guide.
bool ShowHelpContents();
bool ShowHelpTopic(int Topic);
// ShowHelpTopic, and when there is no guide the "not found" message over Parent.
void ShowHelpTopicOrTellMissing(QWidget* Parent, int Topic);
// The message shown when the guide is missing ("找不到帮助文件 <file>").
QString HelpMissingText();
