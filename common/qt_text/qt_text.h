#pragma once

// The one place where the Qt-free layers' texts meet Qt's: the catalogue's
// UTF-16 strings and QString, and file names, which the model takes as
// UTF-8 paths.

#include <QString>
#include <string>
#include <string_view>

QString ToQString(std::u16string_view Text);
std::u16string ToU16(const QString& Text);
std::string ToFileName(const QString& Path);
