/*
 * Converts text, file names and dates from one side's types to the other's.
 */
#include "common/qt_text/qt_text.h"

QString ToQString(std::u16string_view Text) {
  // The length is passed along because a string view need not end in a zero.
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::u16string ToU16(const QString& Text) {
  return Text.toStdU16String();
}

std::string ToFileName(const QString& Path) {
  return Path.toStdString();
}

QDate ToQDate(TDateTime Value) {
  const TDateParts parts = DecodeDate(Value);
  return QDate(parts.Year, parts.Month, parts.Day);
}
