#include "common/chinese_fonts/chinese_fonts.h"

#include <QFont>
#include <QFontInfo>

QStringList ChineseFontFamilies() {
  return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
}

void NameChineseFonts(const QStringList& Faces) {
  const QStringList chinese = ChineseFontFamilies();
  for (const QString& face : Faces) {
    if (QFont::substitutes(face).contains(chinese.first(), Qt::CaseInsensitive)) continue;
    // A face that is an alias ("Arial" for Liberation Sans) would be drawn
    // wholly in the first substitute: the family it resolves to comes first,
    // so that its Latin letters keep their metrics.
    QStringList substitutes;
    const QString resolved = QFontInfo(QFont(face)).family();
    if (resolved.compare(face, Qt::CaseInsensitive) != 0) substitutes += resolved;
    QFont::insertSubstitutions(face, substitutes + chinese);
  }
}
