#pragma once

#include <QString>
#include <QUrl>

// The program's help is an HTML user guide named after the program
// ("velmora.html"), beside it in the build tree and under
// <prefix>/share/velmora/ when installed; it opens in the desktop's default
// viewer. Topics are anchors "topic-<number>" in that file.
QString HelpFile();
QUrl HelpTopicUrl(int Topic);
// Opens the help at its contents; false when there is no help file or no viewer.
bool ShowHelpContents();
bool ShowHelpTopic(int Topic);
