#pragma once

#include <QString>
#include <string>

// The one place where the catalogue's UTF-16 texts meet Qt's.
inline QString ToQString(const std::u16string& Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
inline std::u16string ToU16(const QString& Text) {
  return std::u16string(reinterpret_cast<const char16_t*>(Text.utf16()),
                        static_cast<size_t>(Text.size()));
}
// File names: the model takes UTF-8 paths.
inline std::string ToFileName(const QString& Path) {
  return Path.toStdString();
}
