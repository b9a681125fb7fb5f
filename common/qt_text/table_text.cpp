#include "common/qt_text/table_text.h"

#include <QStringDecoder>
#include <optional>

namespace {

// The encoding a byte order mark (or, for UTF-16 without one, the zero
// bytes of ASCII text) names; none for UTF-8 and the 8-bit encodings.
std::optional<QStringConverter::Encoding> UnicodeEncodingOf(const QByteArray& Bytes) {
  if (Bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4))) return QStringConverter::Utf32LE;
  if (Bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4))) return QStringConverter::Utf32BE;
  if (Bytes.startsWith("\xFF\xFE")) return QStringConverter::Utf16LE;
  if (Bytes.startsWith("\xFE\xFF")) return QStringConverter::Utf16BE;
  // No mark: UTF-16 when at least half of the bytes in odd (LE) or even
  // (BE) places are zero and none in the other places; no UTF-8 or GB18030
  // text holds zero bytes like that.
  if (Bytes.size() < 2 || Bytes.size() % 2 != 0) return std::nullopt;
  qsizetype zeroEven = 0;
  qsizetype zeroOdd = 0;
  for (qsizetype i = 0; i < Bytes.size(); ++i)
    if (Bytes[i] == '\0') ++(i % 2 == 0 ? zeroEven : zeroOdd);
  const qsizetype half = Bytes.size() / 2;
  if (zeroEven == 0 && zeroOdd * 2 >= half) return QStringConverter::Utf16LE;
  if (zeroOdd == 0 && zeroEven * 2 >= half) return QStringConverter::Utf16BE;
  return std::nullopt;
}

}  // namespace

std::u16string DecodeTableText(const QByteArray& Bytes) {
  QString text;
  if (const std::optional<QStringConverter::Encoding> unicode = UnicodeEncodingOf(Bytes)) {
    QStringDecoder decoder(*unicode);
    text = decoder(Bytes);
  } else {
    QStringDecoder utf8(QStringConverter::Utf8);
    text = utf8(Bytes);
    if (utf8.hasError()) {
      QStringDecoder gb18030("GB18030");
      text = gb18030(Bytes);
    }
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text.toStdU16String();
}
