#pragma once

#include <QStringList>

// The faces that draw Chinese characters, most wanted first. WenQuanYi
// Micro Hei comes first because the text of a PDF drawn with it extracts as
// the characters drawn; Noto Sans CJK SC (simplified Chinese, not the
// Japanese default of the Noto CJK family) serves where it is missing.
QStringList ChineseFontFamilies();

// Makes every face of Faces draw its Chinese characters from
// ChineseFontFamilies(): Qt tries a face's substitutes before the system's
// fallback faces, so fontconfig's choice for Chinese (often the Japanese
// Noto CJK face, whose PDF text extracts as Kangxi radicals) never applies.
// Needs the GUI application; may be called any number of times.
void NameChineseFonts(const QStringList& Faces);
