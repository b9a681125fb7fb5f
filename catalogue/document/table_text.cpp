/*
 * Tries the bytes as UTF-8 and decodes them all again as GB18030 once a sequence proves invalid.
 */
#include "catalogue/document/table_text.h"

#include <QStringDecoder>

std::u16string DecodeTableText(const QByteArray& Bytes) {
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8(Bytes);
  if (utf8.hasError()) {
    QStringDecoder gb18030("GB18030");
    text = gb18030(Bytes);
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text.toStdU16String();
}
