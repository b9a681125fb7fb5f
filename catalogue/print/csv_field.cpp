#include "catalogue/print/csv_field.h"

std::string CsvField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string out = "\"";
  for (const char c : Text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}
