/*
 * Turns a delimited text table into a product entry: a header row, then one row per wind speed
 * holding an Lw and a power column for each mode. ReadProductTable finds the separator first,
 * because it decides both how the text is split and whether a comma may be a decimal comma. The
 * rows are then checked and written into the entry in one pass. The first problem ends the reading
 * through Refuse, with a 1-based row and column, or 0 and 0 when the table as a whole is at fault.
 */
#include "catalogue/model/product_table_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "lib/text.h"
#include "lib/translation.h"

namespace {

using TRow = std::vector<std::u16string>;

// The separator the header row uses most, tabs and semicolons winning ties
// over commas (a comma may be a decimal comma there).
char16_t DetectSeparator(const std::u16string& Text) {
  int tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  bool content = false;  // the line so far holds more than blanks
  for (const char16_t c : Text) {
    // A doubled quote inside a quoted field toggles twice and leaves the state as it was.
    // Separators and line ends within quotes are not counted.
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    // The header row decides: blank lines before it (as the reader skips
    // them) do not.
    if (c == u'\n' || c == u'\r') {
      if (content) break;
      continue;
    }
    content = content || c != u' ';
    tabs += c == u'\t';
    semicolons += c == u';';
    commas += c == u',';
  }
  // A header "v;Lw 1,5;P" counts two semicolons and one comma, so the semicolon wins. With no
  // separator at all the comma is returned, and the single column is refused later.
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return u'\t';
  if (semicolons > 0 && semicolons >= commas) return u';';
  return u',';
}

// Splits the text into rows of fields (RFC 4180 quoting; CRLF, LF or CR line
// ends). Rows that hold nothing but separators and blanks are dropped later.
// False when a quoted field is not closed.
bool SplitRows(const std::u16string& Text, char16_t Separator, std::vector<TRow>& Rows) {
  TRow row;
  std::u16string field;
  bool quoted = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if (quoted) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < Text.size() && Text[i + 1] == u'"') {
        // Two quotes inside a quoted field stand for one, and the second is skipped: "a""b" gives
        // a"b.
        field += u'"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == Separator) {
      row.push_back(std::move(field));
      // A moved-from string has no specified content, so it must be cleared before it collects the
      // next field.
      field.clear();
    } else if (c == u'\r' || c == u'\n') {
      // CRLF is taken as one line end; otherwise each line would add an empty row and shift the
      // reported row numbers.
      if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
      // Pushed even when empty, so a row has at least one field; ReadProductTable relies on this
      // for row[0] and header.back().
      row.push_back(std::move(field));
      field.clear();
      Rows.push_back(std::move(row));
      row.clear();
    } else {
      field += c;
    }
  }
  if (quoted) return false;
  // Keeps a last line that has no line end, while text ending in a line break gains no extra row.
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    Rows.push_back(std::move(row));
  }
  return true;
}

std::u16string Trimmed(const std::u16string& Text) {
  size_t begin = 0, end = Text.size();
  while (begin < end && (Text[begin] == u' ' || Text[begin] == u'\t' || Text[begin] == 0xA0))
    ++begin;
  while (end > begin && (Text[end - 1] == u' ' || Text[end - 1] == u'\t' || Text[end - 1] == 0xA0))
    --end;
  return Text.substr(begin, end - begin);
}

bool BlankRow(const TRow& Row) {
  for (const std::u16string& field : Row)
    if (!Trimmed(field).empty()) return false;
  return true;
}

bool NoValueText(const std::u16string& Field) {
  const std::u16string text = Trimmed(Field);
  return text.empty() || text == u"--";
}

// The number a field holds; empty when it holds none. A decimal comma counts
// only where the comma does not separate fields.
std::optional<double> NumberIn(const std::u16string& Field, bool DecimalComma) {
  const std::u16string text = Trimmed(Field);
  std::string ascii;
  for (const char16_t c : text) {
    // Tested before the narrowing cast, which would turn U+0130 into the digit 0.
    if (c > 0x7F) return std::nullopt;
    // "45,5" becomes 45.5 in a semicolon table. In a comma table a quoted "45,5" keeps its comma,
    // parsing stops there and the field is refused.
    ascii += static_cast<char>(c == u',' && DecimalComma ? u'.' : c);
  }
  // from_chars does not accept a leading plus sign.
  if (!ascii.empty() && ascii.front() == '+') ascii.erase(0, 1);
  double value = 0.0;
  const char* end = ascii.data() + ascii.size();
  const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
  // The end check refuses trailing text such as "45 dB"; the finite check is needed because
  // from_chars also reads "inf" and "nan".
  if (ascii.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

TProductTableResult Refuse(int Row, int Column, std::string Error) {
  TProductTableResult result;
  result.Row = Row;
  result.Column = Column;
  result.Error = std::move(Error);
  return result;
}

// A field as a message quotes it: UTF-8, with control characters (a NUL
// among them, which would end the text) written as \xNN so that they show.
std::string ShownField(const std::u16string& Field) {
  std::string shown;
  for (const char c : ToUtf8(Trimmed(Field))) {
    // Unsigned, so that the bytes of multi-byte characters compare as 0x80 and above and pass
    // unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      shown += c;
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", b);
    shown += escape;
  }
  return shown;
}

std::string NumberText(double Value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", Value);
  return buffer;
}

}  // namespace

TProductTableResult ReadProductTable(const std::u16string& Text,
                                     const TProductTableOptions& Options) {
  std::u16string text = Text;
  // A byte order mark would otherwise become part of the first field and make a blank first line
  // look filled.
  if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
  const char16_t separator = DetectSeparator(text);
  const bool decimalComma = separator != u',';
  std::vector<TRow> rows;
  if (!SplitRows(text, separator, rows))
    return Refuse(0, 0, Translate("TProductTableReader", "表格中有一个引号没有结束"));

  // Row numbers count every line of the file, blank ones included.
  size_t headerIndex = 0;
  while (headerIndex < rows.size() && BlankRow(rows[headerIndex])) ++headerIndex;
  if (headerIndex == rows.size())
    return Refuse(0, 0, Translate("TProductTableReader", "表格是空的"));
  // The trimmed header sets the table's width: "v;Lw;P;;" has five fields, is cut to three and
  // gives one mode.
  TRow header = rows[headerIndex];
  while (header.size() > 1 && Trimmed(header.back()).empty()) header.pop_back();
  const int headerRow = static_cast<int>(headerIndex) + 1;
  const int valueColumns = static_cast<int>(header.size()) - 1;
  if (valueColumns < 2)
    return Refuse(headerRow, 2,
                  Translate("TProductTableReader", "风速列后面至少需要一个模式的 Lw 列和功率列"));
  // With the headers v, Lw, P, Lw the count is 3, and column 5 is reported, where the missing
  // power column belongs.
  if (valueColumns % 2 != 0)
    return Refuse(headerRow, static_cast<int>(header.size()) + 1,
                  Translate("TProductTableReader",
                            "每个模式需要两列: Lw [dB(A)] 和功率 [kW]; 最后一个模式缺少功率列"));
  const int modes = valueColumns / 2;
  // Speed takes column 1 and six modes take columns 2 to 13, so column 14 is the first one too
  // many.
  if (modes > kMaxModes)
    return Refuse(headerRow, 2 + 2 * kMaxModes,
                  Format(Translate("TProductTableReader", "最多 %d 个模式, 表格有 %d 个").c_str(),
                         kMaxModes, modes));

  auto entry = std::make_unique<TTurbineProductInformation>(Options.SpectrumSize, modes);
  entry->SetName(Options.Name);
  entry->SetInputType(Options.InputType);
  if (Options.HubHeight > 0.0) entry->SetHubHeight(Options.HubHeight);

  // Indexed by the speed itself, 1 to 25; element 0 stays unused.
  bool seen[kMaxWindSpeed + 1] = {};
  for (size_t r = headerIndex + 1; r < rows.size(); ++r) {
    const TRow& row = rows[r];
    if (BlankRow(row)) continue;
    const int rowNumber = static_cast<int>(r) + 1;
    // Surplus fields are refused only when they hold text, so trailing separators do no harm.
    for (size_t c = header.size(); c < row.size(); ++c)
      if (!Trimmed(row[c]).empty())
        return Refuse(rowNumber, static_cast<int>(c) + 1,
                      Translate("TProductTableReader", "这一列没有标题"));
    const std::optional<double> speed = NumberIn(row[0], decimalComma);
    // "5.0" passes as 5, while 5.5, 0 and 26 are refused. The empty case is tested first because
    // the other tests read the number.
    if (!speed || *speed != std::floor(*speed) || *speed < kMinWindSpeed || *speed > kMaxWindSpeed)
      return Refuse(
          rowNumber, 1,
          Format(Translate("TProductTableReader", "风速必须是 %d 到 %d m/s 之间的整数: \"%s\"")
                     .c_str(),
                 kMinWindSpeed, kMaxWindSpeed, ShownField(row[0]).c_str()));
    const int v = static_cast<int>(*speed);
    if (seen[v])
      return Refuse(rowNumber, 1,
                    Format(Translate("TProductTableReader", "风速 %d m/s 出现了两次").c_str(), v));
    seen[v] = true;
    for (int m = 0; m < modes; ++m) {
      TModeInfo& mode = entry->ModeInformationList()[m];
      // Mode index 2 has its Lw at field 5 and its power at field 6, shown to the user as columns
      // 6 and 7.
      const size_t lwColumn = 1 + 2 * static_cast<size_t>(m);
      for (size_t c = lwColumn; c <= lwColumn + 1; ++c) {
        // A short row, a blank field or "--" is no error; the value stays as the new entry had it.
        if (c >= row.size() || NoValueText(row[c])) continue;
        const int columnNumber = static_cast<int>(c) + 1;
        const std::optional<double> value = NumberIn(row[c], decimalComma);
        if (!value)
          return Refuse(rowNumber, columnNumber,
                        Format(Translate("TProductTableReader", "不是数字: \"%s\"").c_str(),
                               ShownField(row[c]).c_str()));
        if (c == lwColumn) {
          if (*value < 0.0 || *value > kMaxEnteredLw)
            return Refuse(
                rowNumber, columnNumber,
                Format(Translate("TProductTableReader", "Lw 必须在 0 到 %s dB(A) 之间: %s").c_str(),
                       NumberText(kMaxEnteredLw).c_str(), NumberText(*value).c_str()));
          mode.Lw()[v] = *value;
        } else {
          // Rounded before the range check, so 99999.4 is stored as 99999 while 99999.5 becomes
          // 100000 and is refused. The message shows the number as entered, not the rounded one.
          const double kw = std::round(*value);
          if (kw < 0.0 || kw > kMaxEnteredPower)
            return Refuse(
                rowNumber, columnNumber,
                Format(Translate("TProductTableReader", "功率必须在 0 到 %d kW 之间: %s").c_str(),
                       kMaxEnteredPower, NumberText(*value).c_str()));
          mode.Power()[v] = static_cast<int32_t>(kw);
        }
      }
    }
  }

  // A header alone would make an entry without a single value.
  if (std::find(std::begin(seen), std::end(seen), true) == std::end(seen))
    return Refuse(0, 0, Translate("TProductTableReader", "表格只有标题行, 没有数据行"));

  // The notes keep the title of each mode's Lw column, since the entry itself only numbers its
  // modes: titles A and B give " 1 = A; 2 = B" after the prefix. Titles of power columns are
  // dropped.
  std::u16string names = FromUtf8(Translate("TProductTableReader", "从表格导入的模式:"));
  for (int m = 0; m < modes; ++m)
    names += u" " + FromUtf8(std::to_string(m)) + u" = " +
             Trimmed(header[1 + 2 * static_cast<size_t>(m)]) + (m + 1 < modes ? u";" : u"");
  entry->SetNotes({names});
  TProductTableResult result;
  result.Entry = std::move(entry);
  return result;
}
