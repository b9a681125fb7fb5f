#pragma once

#include <QString>

// The program's name and version, the same in every language.
namespace UiText {
inline const QString kProgramName = QStringLiteral("Velmora");
inline const QString kVersionNumber = QStringLiteral("1.4");
}  // namespace UiText
