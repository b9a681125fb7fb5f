#include "catalogue/print/report_tables.h"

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
  align[0] = TPrintAlignment::paLeft;
  table.SetAlignment(align);
  table.SetShowGrid(AGrid);
  return table;
}
