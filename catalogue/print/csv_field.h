#pragma once

#include <string>

// RFC 4180 field: quoted when it holds a separator, a quote or a line break,
// quotes inside doubled. UTF-8 in, UTF-8 out. The text is kept exactly.
std::string CsvField(const std::string& Text);

// Which reader a CSV file is written for. The plain form carries every text
// exactly, for scripts. The spreadsheet form is opened by people in
// spreadsheet programs, which run a cell that begins with a formula sign.
enum class TCsvForm { Plain, Spreadsheet };

// The field of a text column (a name, a manufacturer, a series' title; never
// a number column, whose negative values begin with '-' too). In the
// spreadsheet form a text beginning with '=', '+', '-', '@', a tab or a
// carriage return gets a leading apostrophe, so that the program shows it as
// text instead of evaluating it; the "--" no-value marker stays as it is.
// Then quoted as CsvField does.
std::string CsvTextField(const std::string& Text, TCsvForm Form);
