#include "catalogue/ui/help_file.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "catalogue/ui/app_name.h"

QString HelpFile() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(AppName() + ".html");
}

QUrl HelpTopicUrl(int Topic) {
  QUrl url = QUrl::fromLocalFile(HelpFile());
  if (Topic > 0) url.setFragment(QStringLiteral("topic-%1").arg(Topic));
  return url;
}

bool ShowHelpContents() {
  return ShowHelpTopic(0);
}

bool ShowHelpTopic(int Topic) {
  if (!QFileInfo::exists(HelpFile())) return false;
  return QDesktopServices::openUrl(HelpTopicUrl(Topic));
}
