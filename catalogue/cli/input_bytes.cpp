#include "catalogue/cli/input_bytes.h"

#include <QFile>
#include <iostream>
#include <iterator>

#include "catalogue/cli/cli_text.h"

bool ReadInputBytes(const std::string& File, QByteArray& Bytes, std::ostream& Err) {
  if (File == "-") {
    std::string all{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Bytes = QByteArray::fromStdString(all);
    return true;
  }
  QFile file(QString::fromStdString(File));
  if (!file.open(QIODevice::ReadOnly)) {
    Err << "velmora-cli: "
        << CliText(TCliText::tr("无法打开 %1: %2").arg(CliArg(File), file.errorString())) << '\n';
    return false;
  }
  Bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Err << "velmora-cli: "
        << CliText(TCliText::tr("无法读取 %1: %2").arg(CliArg(File), file.errorString())) << '\n';
    return false;
  }
  return true;
}
