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

namespace {

// Characters that make spreadsheet programs read a cell as a formula (or, for
// tab and CR, that they strip before looking for one).
bool StartsLikeFormula(const std::string& Text) {
  if (Text.empty() || Text == "--") return false;
  switch (Text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string CsvTextField(const std::string& Text, TCsvForm Form) {
  if (Form == TCsvForm::Spreadsheet && StartsLikeFormula(Text)) return CsvField("'" + Text);
  return CsvField(Text);
}
