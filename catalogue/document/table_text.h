#pragma once

#include <QByteArray>
#include <string>

// The text of a table file as a spreadsheet program writes it: UTF-8 with
// or without a byte order mark, else GB18030 (what Chinese Windows
// spreadsheet programs save as "CSV"). The byte order mark is removed.
std::u16string DecodeTableText(const QByteArray& Bytes);
