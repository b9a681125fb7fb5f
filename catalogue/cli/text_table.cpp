/*
 * Measures UTF-8 text in terminal columns and lays out a padded table with it. Rows are only
 * stored as they arrive; Render first finds the width of each column over the header and all rows,
 * then pads every cell to it. Columns have to be added before rows, since a row is fitted to the
 * column count of that moment.
 */
#include "catalogue/cli/text_table.h"

#include <algorithm>

namespace {

// The next code point of a UTF-8 string; invalid bytes count as one code
// point each (they are shown as one replacement character).
char32_t NextCodePoint(std::string_view Text, size_t& Pos) {
  // Pos must be below Text.size(). The lead byte gives the length: for E4 B8 AD, len is 3 and c
  // starts as 4, and the two trailing bytes make it 0x4E2D.
  const auto b = static_cast<unsigned char>(Text[Pos]);
  size_t len = 1;
  char32_t c = b;
  if (b >= 0xF0) {
    len = 4, c = b & 0x07;
  } else if (b >= 0xE0) {
    len = 3, c = b & 0x0F;
  } else if (b >= 0xC0) {
    len = 2, c = b & 0x1F;
  }
  // A sequence cut off by the end of the text shrinks to one byte, so the loop below stays inside
  // the string.
  if (Pos + len > Text.size()) len = 1;
  for (size_t k = 1; k < len; ++k)
    c = (c << 6) | (static_cast<unsigned char>(Text[Pos + k]) & 0x3F);
  Pos += len;
  return len == 1 && b >= 0x80 ? 0xFFFD : c;
}

bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsZeroWidth(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x200B || (c >= 0xFE00 && c <= 0xFE0F);
}

void Pad(std::string& Line, const std::string& Cell, size_t Width, TTextTable::TAlign Align) {
  // The min keeps the unsigned subtraction from wrapping when the cell is wider than Width.
  const size_t fill = Width - std::min(Width, DisplayWidth(Cell));
  if (Align == TTextTable::TAlign::taRight) Line.append(fill, ' ');
  Line += Cell;
  if (Align == TTextTable::TAlign::taLeft) Line.append(fill, ' ');
}

}  // namespace

size_t DisplayWidth(std::string_view Utf8) {
  size_t width = 0;
  size_t pos = 0;
  while (pos < Utf8.size()) {
    const char32_t c = NextCodePoint(Utf8, pos);
    width += IsZeroWidth(c) ? 0 : IsWide(c) ? 2 : 1;
  }
  return width;
}

void TTextTable::AddColumn(std::string Header, TAlign Align) {
  FColumns.push_back({std::move(Header), Align});
}

void TTextTable::AddRow(std::vector<std::string> Cells) {
  // Surplus cells are dropped, which keeps the index into widths in range in Render.
  Cells.resize(FColumns.size());
  FRows.push_back(std::move(Cells));
}

std::string TTextTable::Render() const {
  std::vector<size_t> widths;
  for (const TColumn& column : FColumns) widths.push_back(DisplayWidth(column.Header));
  for (const auto& row : FRows)
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));

  // For a line of blanks only, find_last_not_of gives npos and npos + 1 is 0, so the whole line is
  // erased down to its newline.
  auto line = [&](auto cellOf) {
    std::string out;
    for (size_t c = 0; c < FColumns.size(); ++c) {
      if (c > 0) out += "  ";
      Pad(out, cellOf(c), widths[c], FColumns[c].Align);
    }
    // Trailing blanks of a left-aligned last column are noise.
    out.erase(out.find_last_not_of(' ') + 1);
    return out + '\n';
  };
  std::string out = line([&](size_t c) { return FColumns[c].Header; });
  out += line([&](size_t c) { return std::string(widths[c], '-'); });
  for (const auto& row : FRows) out += line([&](size_t c) { return row[c]; });
  return out;
}
