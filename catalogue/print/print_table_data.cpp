/*
 * Stores a table's cells, column settings and grid line lists in plain vectors and looks them up
 * by index. Adding a row or handing over a list of widths, alignments or multiline flags goes
 * through SetNrCols first, so each row and each per-column vector stays exactly FNrCols long.
 * Columns are never removed, not even by Clear. Lookups check their index against the vector's
 * size, and ShowLine works from the row and column counts at the moment it is asked.
 */
#include "catalogue/print/print_table_data.h"

#include <algorithm>

namespace {

bool InRange(int AIndex, std::size_t ASize) {
  return AIndex >= 0 && static_cast<std::size_t>(AIndex) < ASize;
}

}  // namespace

// Widening comes before the copy, so AValues always fits into the new row. With 3 columns, a row
// of 2 values gets one empty cell, while a row of 5 first gives all earlier header and body rows
// two more empty cells.
void TPrintTableData::AppendRow(std::vector<TPrintTableRow>& ARows, const TPrintTableRow& AValues) {
  SetNrCols(static_cast<int>(AValues.size()));
  TPrintTableRow row(static_cast<std::size_t>(FNrCols));
  std::copy(AValues.begin(), AValues.end(), row.begin());
  ARows.push_back(std::move(row));
}

void TPrintTableData::AddHeaderRow(const TPrintTableRow& AHead) {
  AppendRow(FHeaderRows, AHead);
}

void TPrintTableData::AddRow(const TPrintTableRow& ARow) {
  AppendRow(FRows, ARow);
}

// FNrCols survives, so rows added afterwards are still padded to the old width. With the line
// lists empty, ShowLine depends on FShowGrid alone again.
void TPrintTableData::Clear() {
  FRows.clear();
  FHeaderRows.clear();
  FHeadColLines.clear();
  FHeadRowLines.clear();
  FBodyColLines.clear();
  FBodyRowLines.clear();
}

// A list shorter than the table changes only the leading columns; the others keep their widths. A
// longer one adds columns to the whole table.
void TPrintTableData::SetColumnWidth(const std::vector<double>& AColWidth) {
  SetNrCols(static_cast<int>(AColWidth.size()));
  std::copy(AColWidth.begin(), AColWidth.end(), FColumnWidth.begin());
}

void TPrintTableData::SetAlignment(const std::vector<TPrintAlignment>& AAlign) {
  SetNrCols(static_cast<int>(AAlign.size()));
  std::copy(AAlign.begin(), AAlign.end(), FAlignment.begin());
}

void TPrintTableData::SetMultiline(const std::vector<bool>& AMultiline) {
  SetNrCols(static_cast<int>(AMultiline.size()));
  std::copy(AMultiline.begin(), AMultiline.end(), FMultiline.begin());
}

void TPrintTableData::SetHeaderFont(const TPrintFont* AFont) {
  if (AFont) FHeaderFont = *AFont;
}

void TPrintTableData::SetBodyFont(const TPrintFont* AFont) {
  if (AFont) FBodyfont = *AFont;
}

// The only place that changes FNrCols; rows and per-column vectors must be resized together here,
// because the copies in the callers rely on their length.
void TPrintTableData::SetNrCols(int AValue) {
  if (AValue <= FNrCols) return;
  FNrCols = AValue;
  const auto n = static_cast<std::size_t>(AValue);
  for (auto& row : FRows) row.resize(n);
  for (auto& row : FHeaderRows) row.resize(n);
  FColumnWidth.resize(n, 0.0);
  FAlignment.resize(n, TPrintAlignment::paRight);
  FMultiline.resize(n, false);
}

// Extra rows are cut from the end, new ones start with FNrCols empty cells, and a negative count
// removes all header rows.
void TPrintTableData::SetNrHeaderRows(int AValue) {
  FHeaderRows.resize(static_cast<std::size_t>(std::max(AValue, 0)),
                     TPrintTableRow(static_cast<std::size_t>(FNrCols)));
}

bool TPrintTableData::ShowLine(TShowLine AHeadBody, TShowLine ARowCol, int AIndex) const {
  const bool head = AHeadBody == TShowLine::slHead;
  const bool row = ARowCol == TShowLine::slRow;
  const std::vector<int>& lines =
      head ? (row ? FHeadRowLines : FHeadColLines) : (row ? FBodyRowLines : FBodyColLines);
  const int n = row ? (head ? NrHeaderRows() : NrRows()) : FNrCols;
  // FShowGrid counts only while the list is empty; a list with entries decides alone, even with
  // the grid switched off.
  bool result = FShowGrid && lines.empty();
  for (const int e : lines) {
    if (e == AIndex || (e < 0 && n + e + 1 == AIndex)) result = true;
  }
  return result;
}

std::u16string TPrintTableData::GetCell(int ARow, int ACol) const {
  if (!InRange(ARow, FRows.size())) return {};
  const auto& row = FRows[static_cast<std::size_t>(ARow)];
  return InRange(ACol, row.size()) ? row[static_cast<std::size_t>(ACol)] : std::u16string();
}

// Writing never adds rows or columns, so the row must exist before its cells are set.
void TPrintTableData::SetCell(int ARow, int ACol, const std::u16string& AVal) {
  if (!InRange(ARow, FRows.size())) return;
  auto& row = FRows[static_cast<std::size_t>(ARow)];
  if (InRange(ACol, row.size())) row[static_cast<std::size_t>(ACol)] = AVal;
}

std::u16string TPrintTableData::GetHead(int ARow, int ACol) const {
  if (!InRange(ARow, FHeaderRows.size())) return {};
  const auto& row = FHeaderRows[static_cast<std::size_t>(ARow)];
  return InRange(ACol, row.size()) ? row[static_cast<std::size_t>(ACol)] : std::u16string();
}

void TPrintTableData::SetHead(int ARow, int ACol, const std::u16string& AVal) {
  if (!InRange(ARow, FHeaderRows.size())) return;
  auto& row = FHeaderRows[static_cast<std::size_t>(ARow)];
  if (InRange(ACol, row.size())) row[static_cast<std::size_t>(ACol)] = AVal;
}

double TPrintTableData::GetColWidth(int ACol) const {
  return InRange(ACol, FColumnWidth.size()) ? FColumnWidth[static_cast<std::size_t>(ACol)] : 0.0;
}

void TPrintTableData::SetColWidth(int ACol, double AVal) {
  if (InRange(ACol, FColumnWidth.size())) FColumnWidth[static_cast<std::size_t>(ACol)] = AVal;
}

TPrintAlignment TPrintTableData::GetAlignment(int ACol) const {
  return InRange(ACol, FAlignment.size()) ? FAlignment[static_cast<std::size_t>(ACol)]
                                          : TPrintAlignment::paLeft;
}

void TPrintTableData::SetAlignmentVal(int ACol, TPrintAlignment AVal) {
  if (InRange(ACol, FAlignment.size())) FAlignment[static_cast<std::size_t>(ACol)] = AVal;
}

bool TPrintTableData::GetMultiline(int ACol) const {
  return InRange(ACol, FMultiline.size()) && FMultiline[static_cast<std::size_t>(ACol)];
}

void TPrintTableData::SetMultiLineVal(int ACol, bool AVal) {
  if (InRange(ACol, FMultiline.size())) FMultiline[static_cast<std::size_t>(ACol)] = AVal;
}
