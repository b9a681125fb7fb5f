#pragma once

#include <string>

// RFC 4180 field: quoted when it holds a separator, a quote or a line break,
// quotes inside doubled. UTF-8 in, UTF-8 out.
std::string CsvField(const std::string& Text);
