#pragma once

#include <QByteArray>
#include <string>

// The text of a table file as a spreadsheet program writes it: UTF-16 or
// UTF-32 when the file begins with their byte order mark ("Unicode text"
// exports), else UTF-8 with or without a byte order mark, else GB18030 (what
// Chinese Windows spreadsheet programs save as "CSV"). UTF-16 without a byte
// order mark is told by its zero bytes (a table's text is mostly ASCII: every
// other byte is zero). The byte order mark is removed.
std::u16string DecodeTableText(const QByteArray& Bytes);
