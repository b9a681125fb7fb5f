/*
 * Builds and prints the tables and bold headings of the layout reports. A table starts with
 * minimum widths, is filled by the caller, then is measured on the job's canvas, widened to its
 * texts or squeezed to the line, and handed to the job for printing.
 */
#include "catalogue/print/report_tables.h"

#include "catalogue/print/draw_surface.h"

void PrintHeading(TPrintJob& AJob, const std::u16string& AText) {
  AJob.NewLine();
  AJob.Font().Style |= fsBold;
  AJob.WriteLn(AText);
  AJob.Font().Style &= ~static_cast<unsigned>(fsBold);
}

TPrintTableData ReportTable(const TPrintFont& AFont, std::vector<double> AWidths, bool AGrid) {
  TPrintTableData table;
  table.SetBodyFont(&AFont);
  table.SetHeaderFont(&AFont);
  const size_t columns = AWidths.size();
  table.SetColumnWidth(AWidths);
  std::vector<TPrintAlignment> align(columns, TPrintAlignment::paRight);
  // AWidths must hold at least one width, because the first entry is set in every case.
  align[0] = TPrintAlignment::paLeft;
  table.SetAlignment(align);
  table.SetShowGrid(AGrid);
  // Room between a right-aligned number and the text of the next column.
  table.SetCellPadHorz(kReportCellPadding);
  return table;
}

void PrintFittedTable(TPrintJob& AJob, TPrintTableData& ATable) {
  TDrawSurface& canvas = AJob.Canvas();
  canvas.SaveState();
  if (ATable.BodyFont()) canvas.AssignFont(*ATable.BodyFont());
  // Room for the cell padding on both sides and the grid line, cm.
  const double padding = 2.0 * ATable.CellPadHorz() + 0.1;
  std::vector<double> widths;
  for (int c = 0; c < ATable.NrCols(); ++c) {
    int widest = 0;
    for (int r = 0; r < ATable.NrHeaderRows(); ++r)
      widest = std::max(widest, canvas.TextWidth(ATable.GetHead(r, c)));
    for (int r = 0; r < ATable.NrRows(); ++r)
      widest = std::max(widest, canvas.TextWidth(ATable.GetCell(r, c)));
    // The given width is a minimum. With 0.08 cm cell padding the addition is 0.26 cm, so a 2 cm
    // text widens a 1.8 cm column to 2.26 cm.
    widths.push_back(std::max(ATable.GetColWidth(c), PixelsToCmX(canvas, widest) + padding));
  }
  canvas.RestoreState();
  double total = 0.0;
  for (const double w : widths) total += w;
  const TPrintRect& margins = AJob.MarginsPixels();  // widths of the margins
  const double line = PixelsToCmX(canvas, AJob.PageWidthPx() - margins.Left - margins.Right);
  if (total > line && total > 0.0) {
    // Widths of 4, 8 and 12 cm on a 16 cm line are scaled by 2/3 to about 2.67, 5.33 and 8 cm.
    for (double& w : widths) w *= line / total;
    ATable.SetMultiline(std::vector<bool>(widths.size(), true));
  }
  ATable.SetColumnWidth(widths);
  AJob.PrintTable(ATable);
}
