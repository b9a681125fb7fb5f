#include "catalogue/ui/help_file.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "catalogue/ui/app_name.h"
#include "lib/program_data.h"

QString HelpFile() {
  const QString name = AppName() + ".html";
  const std::string found = FindProgramData(AppName().toStdString(), name.toStdString());
  if (!found.empty()) return QString::fromStdString(found);
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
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
