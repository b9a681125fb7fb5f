/*
 * Takes the program's name from its executable; needs a QCoreApplication first.
 */
#include "catalogue/ui/app_name.h"

#include <QCoreApplication>
#include <QFileInfo>

QString AppName() {
  static const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return name;
}
