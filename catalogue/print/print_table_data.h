#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/print/print_types.h"

// Header or body (first two) and horizontal or vertical lines (last two).
enum class TShowLine { slHead, slBody, slRow, slCol };

using TPrintTableRow = std::vector<std::u16string>;

// A table to print: header and body rows of NrCols cells, column widths in
// cm, alignments, multiline flags, fonts and the choice of grid lines.
//
// Grid lines are numbered 0 (above the first row / left edge) to N (below the
// last row / right edge); an entry e < 0 of a line list means line N + e + 1.
class TPrintTableData {
 public:
  TPrintTableData() = default;

  void AddHeaderRow(const TPrintTableRow& AHead);
  void AddHeaderRow() { AddHeaderRow({}); }
  void AddRow(const TPrintTableRow& ARow);
  void AddRow() { AddRow({}); }
  // Removes all rows and line lists; columns, fonts and settings stay.
  void Clear();

  void SetColumnWidth(const std::vector<double>& AColWidth);
  void SetAlignment(const std::vector<TPrintAlignment>& AAlign);
  void SetMultiline(const std::vector<bool>& AMultiline);

  void SetHeadColLines(const std::vector<int>& ALines) { FHeadColLines = ALines; }
  void SetHeadRowLines(const std::vector<int>& ALines) { FHeadRowLines = ALines; }
  void SetBodyColLines(const std::vector<int>& ALines) { FBodyColLines = ALines; }
  void SetBodyRowLines(const std::vector<int>& ALines) { FBodyRowLines = ALines; }

  // A null font is ignored; otherwise the table keeps its own copy.
  void SetHeaderFont(const TPrintFont* AFont);
  void SetBodyFont(const TPrintFont* AFont);
  const std::optional<TPrintFont>& HeaderFont() const { return FHeaderFont; }
  const std::optional<TPrintFont>& BodyFont() const { return FBodyfont; }

  int NrCols() const { return FNrCols; }
  // Grows the table to AValue columns; a smaller value is ignored. New
  // columns are 0 cm wide, right-aligned and single-line.
  void SetNrCols(int AValue);
  int NrHeaderRows() const { return static_cast<int>(FHeaderRows.size()); }
  void SetNrHeaderRows(int AValue);
  int NrRows() const { return static_cast<int>(FRows.size()); }

  bool ShowGrid() const { return FShowGrid; }
  void SetShowGrid(bool AValue) { FShowGrid = AValue; }
  double CellPadVert() const { return FCellPadVert; }  // cm
  void SetCellPadVert(double AValue) { FCellPadVert = AValue; }
  double CellPadHorz() const { return FCellPadHorz; }  // cm
  void SetCellPadHorz(double AValue) { FCellPadHorz = AValue; }
  double HeaderRowHeight() const { return FHeaderRowHeight; }  // cm, 0 = from the font
  void SetHeaderRowHeight(double AValue) { FHeaderRowHeight = AValue; }
  double BodyRowHeight() const { return FBodyRowHeight; }  // cm, 0 = from the font
  void SetBodyRowHeight(double AValue) { FBodyRowHeight = AValue; }

  // Whether grid line AIndex of the chosen kind is drawn.
  bool ShowLine(TShowLine AHeadBody, TShowLine ARowCol, int AIndex) const;

  // Outside the table a read gives "" and a write does nothing.
  std::u16string GetCell(int ARow, int ACol) const;
  void SetCell(int ARow, int ACol, const std::u16string& AVal);
  std::u16string GetHead(int ARow, int ACol) const;
  void SetHead(int ARow, int ACol, const std::u16string& AVal);

  // A write with ACol >= NrCols does nothing; a read beyond the stored
  // values gives 0 cm, paLeft and false.
  double GetColWidth(int ACol) const;
  void SetColWidth(int ACol, double AVal);
  TPrintAlignment GetAlignment(int ACol) const;
  void SetAlignmentVal(int ACol, TPrintAlignment AVal);
  bool GetMultiline(int ACol) const;
  void SetMultiLineVal(int ACol, bool AVal);

 private:
  void AppendRow(std::vector<TPrintTableRow>& ARows, const TPrintTableRow& AValues);

  std::vector<TPrintTableRow> FRows;
  std::vector<TPrintTableRow> FHeaderRows;
  std::vector<double> FColumnWidth;
  std::vector<TPrintAlignment> FAlignment;
  std::vector<bool> FMultiline;
  std::optional<TPrintFont> FHeaderFont;
  std::optional<TPrintFont> FBodyfont;
  bool FShowGrid = true;
  double FCellPadHorz = 0.0;
  double FCellPadVert = 0.0;
  std::vector<int> FHeadColLines;
  std::vector<int> FHeadRowLines;
  std::vector<int> FBodyColLines;
  std::vector<int> FBodyRowLines;
  double FHeaderRowHeight = 0.0;
  double FBodyRowHeight = 0.0;
  int FNrCols = 0;
};
