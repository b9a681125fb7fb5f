/*
 * Splits a table into parts that fit the free height of a page, records each part on a surface of
 * its own and passes the picture to the print canvas. Column and row line positions are computed
 * once, in printer pixels, as running sums over the whole table; each part then draws its slice of
 * rows shifted to sit below a repeated header. The size queries run the same preparation as
 * printing, so they replace the surface and positions and must not be mixed into a running print.
 */
#include "catalogue/print/table_printer.h"

#include <algorithm>
#include <cmath>

#include "catalogue/print/cell_text.h"

TTablePrinter::TTablePrinter(const TPrintTableData& APrintTableData, TPrintCanvas& APrintCanvas)
    : FPrintTableData(APrintTableData), FPrintCanvas(APrintCanvas) {
  FDefaultFont.Name = u"Courier New";
  FDefaultFont.Size = kDefaultFontSize;
}

const TPrintFont& TTablePrinter::BodyFont() const {
  return FPrintTableData.BodyFont() ? *FPrintTableData.BodyFont() : FDefaultFont;
}

// Falls back in two steps: the table's header font, then its body font, then the default font.
const TPrintFont& TTablePrinter::HeaderFont() const {
  if (FPrintTableData.HeaderFont()) return *FPrintTableData.HeaderFont();
  return BodyFont();
}

void TTablePrinter::UseFont(const TPrintFont& AFont) {
  // Point sizes come out in printer pixels.
  FCanvas->Font() = AFont;
  // Must follow the assignment, which replaces the whole font including its resolution.
  FCanvas->Font().PixelsPerInch = FPrintCanvas.Handle().LogPixelsY();
}

// Takes its size from the area that is free now, so it has to run after the page is started or
// changed.
void TTablePrinter::NewPartSurface() {
  FCanvas = std::make_unique<TRecordingSurface>(FPrintCanvas.Handle(), FPrintCanvas.PrintWidth(),
                                                FPrintCanvas.PrintHeight());
  FCanvas->Pen() = TPrintPen{};
  UseFont(HeaderFont());
}

// Entry c is the left line of column c and the last entry is the table's right edge, hence one
// entry more than columns.
void TTablePrinter::CalcColumnPositions() {
  const int nrCols = FPrintTableData.NrCols();
  FColLinePos.assign(static_cast<std::size_t>(nrCols) + 1, 0);
  for (int c = 0; c < nrCols; ++c) {
    FColLinePos[c + 1] = FColLinePos[c] + CmToPixelsX(*FCanvas, FPrintTableData.GetColWidth(c));
  }
  FTotalWidth = FColLinePos.back();
  const int printWidth = FPrintCanvas.PrintWidth();
  if (FTotalWidth >= printWidth && FTotalWidth > 0) {
    // Scaled so that the table ends one pixel inside the free width.
    const double scale = static_cast<double>(printWidth - 1) / FTotalWidth;
    // Scaling the positions instead of the widths keeps rounding errors from adding up. With 1001
    // px free, lines at 0, 500 and 2000 are scaled by 0.5 to 0, 250 and 1000.
    for (int& pos : FColLinePos) pos = static_cast<int>(std::lround(pos * scale));
    FTotalWidth = FColLinePos.back();
  }
}

// A fixed height wins; otherwise it is one text line, the padding above and below, and 1 px for
// the grid line. In that second case the surface is left with the measured font selected.
int TTablePrinter::DefaultRowHeight(bool AHeader) {
  const double fixed =
      AHeader ? FPrintTableData.HeaderRowHeight() : FPrintTableData.BodyRowHeight();
  if (fixed > 0) return CmToPixelsY(*FCanvas, fixed);
  UseFont(AHeader ? HeaderFont() : BodyFont());
  return FCanvas->TextMetrics().Height + 2 * CmToPixelsY(*FCanvas, FPrintTableData.CellPadVert()) +
         1;
}

// Needs the column positions, as wrapped texts are measured against them. Row heights of 20, 35
// and 20 give lines at 0, 20, 55 and 75.
void TTablePrinter::CalcRowPositions() {
  const int nrCols = FPrintTableData.NrCols();
  bool anyMultiline = false;
  for (int c = 0; c < nrCols; ++c) anyMultiline = anyMultiline || FPrintTableData.GetMultiline(c);
  const int padV = CmToPixelsY(*FCanvas, FPrintTableData.CellPadVert());

  for (const bool header : {true, false}) {
    const int defaultHeight = DefaultRowHeight(header);
    const int rows = header ? FPrintTableData.NrHeaderRows() : FPrintTableData.NrRows();
    std::vector<int>& pos = header ? FHeaderRowLinePos : FBodyRowLinePos;
    pos.assign(static_cast<std::size_t>(rows) + 1, 0);
    // Selected again here because DefaultRowHeight leaves the font alone when the height is fixed.
    UseFont(header ? HeaderFont() : BodyFont());
    for (int r = 0; r < rows; ++r) {
      int height = defaultHeight;
      if (anyMultiline) {
        for (int c = 0; c < nrCols; ++c) {
          const std::u16string text =
              header ? FPrintTableData.GetHead(r, c) : FPrintTableData.GetCell(r, c);
          const int cellWidth = FColLinePos[c + 1] - FColLinePos[c];
          // The highest cell decides; the default height is the lower limit, even when it is a
          // fixed one.
          height = std::max(height, WrappedTextHeight(*FCanvas, text, cellWidth) + 2 * padV);
        }
      }
      pos[r + 1] = pos[r] + height;
    }
  }
  FHeaderHeight = FHeaderRowLinePos.back();
}

// The order matters: the surface takes its size from the started page, the columns need the
// surface, and the rows need the columns.
void TTablePrinter::Prepare() {
  FPrintCanvas.StartPrint();
  NewPartSurface();
  CalcColumnPositions();
  CalcRowPositions();
}

// Chooses the rows from FStartRow up to, but not including, FEndRow. With a 30 px header, 20 px
// rows and 100 px free, three rows take 91 px and a fourth would make 111, so FEndRow is 3. If not
// even one row fits, FEndRow equals FStartRow.
void TTablePrinter::FitRows() {
  const int nrRows = FPrintTableData.NrRows();
  const int printHeight = FPrintCanvas.PrintHeight();
  FEndRow = FStartRow;
  for (int i = FStartRow + 1; i <= nrRows; ++i) {
    FEndRow = i;
    FTotalHeight = FHeaderHeight + FBodyRowLinePos[i] - FBodyRowLinePos[FStartRow] + 1;
    if (FTotalHeight > printHeight) {
      FEndRow = i - 1;
      FTotalHeight = FHeaderHeight + FBodyRowLinePos[FEndRow] - FBodyRowLinePos[FStartRow] + 1;
      break;
    }
  }
}

// The caller selects the font first, since a fixed row height centres the text by its metrics: a
// 41 px row with 20 px text gets 10 px above it.
void TTablePrinter::DrawCells(int ARow, bool AHeader, int ATop) {
  const std::vector<int>& pos = AHeader ? FHeaderRowLinePos : FBodyRowLinePos;
  const int rowHeight = pos[ARow + 1] - pos[ARow];
  const double fixedHeight =
      AHeader ? FPrintTableData.HeaderRowHeight() : FPrintTableData.BodyRowHeight();
  const int padH = CmToPixelsX(*FCanvas, FPrintTableData.CellPadHorz());
  const int padV = fixedHeight > 0 ? (rowHeight - FCanvas->TextMetrics().Height - 1) / 2
                                   : CmToPixelsY(*FCanvas, FPrintTableData.CellPadVert());
  for (int c = 0; c < FPrintTableData.NrCols(); ++c) {
    const std::u16string text =
        AHeader ? FPrintTableData.GetHead(ARow, c) : FPrintTableData.GetCell(ARow, c);
    const TPrintRect cell{FColLinePos[c] + padH, ATop + padV, FColLinePos[c + 1] - padH,
                          ATop + rowHeight - padV};
    DrawCellText(*FCanvas, cell, text, FPrintTableData.GetAlignment(c),
                 FPrintTableData.GetMultiline(c));
  }
}

void TTablePrinter::DrawPart() {
  const int nrHeaderRows = FPrintTableData.NrHeaderRows();
  const int nrCols = FPrintTableData.NrCols();

  // 1. Header lines.
  for (int k = 0; k <= nrHeaderRows; ++k) {
    if (!FPrintTableData.ShowLine(TShowLine::slHead, TShowLine::slRow, k)) continue;
    FCanvas->MoveTo(0, FHeaderRowLinePos[k]);
    FCanvas->LineTo(FTotalWidth, FHeaderRowLinePos[k]);
  }
  for (int c = 0; c <= nrCols; ++c) {
    if (!FPrintTableData.ShowLine(TShowLine::slHead, TShowLine::slCol, c)) continue;
    FCanvas->MoveTo(FColLinePos[c], 0);
    FCanvas->LineTo(FColLinePos[c], FHeaderHeight);
  }
  // 2. Header cells.
  UseFont(HeaderFont());
  for (int r = 0; r < nrHeaderRows; ++r) DrawCells(r, true, FHeaderRowLinePos[r]);

  // 3. Body lines, measured from the part's first row.
  const int base = FBodyRowLinePos[FStartRow];
  // Subtracting base moves the part up to the header: with a 30 px header and rows from 60 to 100,
  // the bottom is at 70.
  const int bottom = FHeaderHeight + FBodyRowLinePos[FEndRow] - base;
  // FEndRow is included, so the line at a page break closes one part and also opens the next.
  // ShowLine is asked with the row number in the whole table.
  for (int k = FStartRow; k <= FEndRow; ++k) {
    if (!FPrintTableData.ShowLine(TShowLine::slBody, TShowLine::slRow, k)) continue;
    const int y = FHeaderHeight + FBodyRowLinePos[k] - base;
    FCanvas->MoveTo(0, y);
    FCanvas->LineTo(FTotalWidth, y);
  }
  for (int c = 0; c <= nrCols; ++c) {
    if (!FPrintTableData.ShowLine(TShowLine::slBody, TShowLine::slCol, c)) continue;
    FCanvas->MoveTo(FColLinePos[c], FHeaderHeight);
    FCanvas->LineTo(FColLinePos[c], bottom);
  }
  // 4. Body cells.
  UseFont(BodyFont());
  for (int r = FStartRow; r < FEndRow; ++r) {
    DrawCells(r, false, FHeaderHeight + FBodyRowLinePos[r] - base);
  }
}

void TTablePrinter::Execute() {
  Prepare();
  const int nrRows = FPrintTableData.NrRows();
  // A table with header rows but no body rows prints nothing.
  if (nrRows == 0) return;
  FEndRow = 0;
  bool firstPass = true;
  while (FEndRow < nrRows) {
    FStartRow = FEndRow;
    if (!firstPass) {
      FPrintCanvas.NextPage();
      NewPartSurface();
    }
    FitRows();
    if (FEndRow == FStartRow && !firstPass) {
      // Not even one row fits on a fresh page: it gets the page to itself,
      // cut off at the free height, so that the table still ends.
      FEndRow = FStartRow + 1;
      FTotalHeight = std::max(FPrintCanvas.PrintHeight(), 0);
    }
    firstPass = false;
    // Reached only on the first pass, when the rest of the page is too low for a row: nothing is
    // drawn, and the next pass starts on a new page with a new surface.
    if (FEndRow == FStartRow) continue;
    DrawPart();
    const std::unique_ptr<TRecordedPicture> part = FCanvas->TakePicture();
    // There is no surface from here until NewPartSurface makes the next one, so conversions below
    // use the print canvas's handle.
    FCanvas.reset();
    TDrawSurface& handle = FPrintCanvas.Handle();
    FPrintCanvas.PrintTablePart(*part, PixelsToCmX(handle, FTotalWidth),
                                PixelsToCmY(handle, FTotalHeight));
  }
}

// The comparison is strict: a table exactly as high as the free area counts as not fitting.
bool TTablePrinter::TableFits() {
  Prepare();
  return FHeaderHeight + FBodyRowLinePos.back() + 1 < FPrintCanvas.PrintHeight();
}

// Counts the further body rows of default height that fit below the whole table. With 400 px free,
// a table of 251 px and 20 px rows, 149 / 20 gives 7; a table 30 px too high gives -1, one 10 px
// too high gives 0.
int TTablePrinter::RowsLeft() {
  Prepare();
  const int rowHeight = DefaultRowHeight(false);
  if (rowHeight <= 0) return 0;
  const int left = FPrintCanvas.PrintHeight() - (FHeaderHeight + FBodyRowLinePos.back() + 1);
  // Integer division truncating towards zero, as the count is meant.
  return left / rowHeight;
}
