#pragma once

#include <memory>
#include <vector>

#include "catalogue/print/print_canvas.h"
#include "catalogue/print/print_table_data.h"
#include "catalogue/print/recorded_picture.h"

// Lays a table out at the job's cursor, in parts: each part holds the body
// rows that fit in the room left on the page and repeats the header rows;
// each part after the first starts on a new page. A part is recorded as a
// picture of its own and placed like a graphics area, so the table never
// draws outside the part's rectangle.
//
// A body row that doesn't fit even on a fresh page is printed on a page of
// its own, cut off at the page's free height.
class TTablePrinter {
 public:
  // Neither argument is owned; both must outlive the printer.
  TTablePrinter(const TPrintTableData& APrintTableData, TPrintCanvas& APrintCanvas);

  void Execute();
  // Whether the whole table fits below the cursor.
  bool TableFits();
  // How many more body rows of default height fit below the table; negative
  // when the table doesn't fit.
  int RowsLeft();

  // Layout of the last preparation, in pixels (for tests).
  const std::vector<int>& ColLinePos() const { return FColLinePos; }
  const std::vector<int>& HeaderRowLinePos() const { return FHeaderRowLinePos; }
  const std::vector<int>& BodyRowLinePos() const { return FBodyRowLinePos; }

  static constexpr double kDefaultFontSize = 11.0;  // points, "Courier New"

 private:
  void Prepare();
  void NewPartSurface();
  void CalcColumnPositions();
  void CalcRowPositions();
  void FitRows();
  void DrawPart();
  void DrawCells(int ARow, bool AHeader, int ATop);
  void UseFont(const TPrintFont& AFont);
  const TPrintFont& BodyFont() const;
  const TPrintFont& HeaderFont() const;
  int DefaultRowHeight(bool AHeader);

  const TPrintTableData& FPrintTableData;
  TPrintCanvas& FPrintCanvas;
  TPrintFont FDefaultFont;
  std::unique_ptr<TRecordingSurface> FCanvas;
  int FStartRow = 0;
  int FEndRow = 0;
  int FHeaderHeight = 0;
  int FTotalHeight = 0;
  int FTotalWidth = 0;
  std::vector<int> FHeaderRowLinePos;
  std::vector<int> FBodyRowLinePos;
  std::vector<int> FColLinePos;
};
