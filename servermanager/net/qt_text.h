#pragma once

#include <QString>
#include <string>

// The one place where Ostrel's UTF-16 texts (servermanager/core) meet Qt's.
inline QString ToQ(const std::u16string& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
inline std::u16string FromQ(const QString& Text) {
  return Text.toStdU16String();
}
