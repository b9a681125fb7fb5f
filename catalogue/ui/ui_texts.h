#pragma once

#include <QString>

// The program's own texts shown in the catalogue editor's windows.
namespace UiText {
inline const QString kProgramName = QStringLiteral("Velmora");
inline const QString kVersionNumber = QStringLiteral("1.4");
inline const QString kVersionPrefix = QStringLiteral("版本");
inline const QString kAboutCaption = QStringLiteral("关于");
}  // namespace UiText
