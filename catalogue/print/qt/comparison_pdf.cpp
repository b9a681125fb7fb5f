#include "catalogue/print/qt/comparison_pdf.h"

#include <QPrinter>

#include "catalogue/print/comparison_report.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/comparison_charts.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"

void FillComparisonJob(TPrintJob& AJob, const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                       TDateTime APrintTime) {
  const QSize size(kComparisonChartWidth, kComparisonChartHeight);
  const TPicture lwChart = ToPicture(RenderChartImage(
      [&](QChart& Chart) { FillComparisonLwChart(Chart, ASeries, AAt10m); }, size));
  const TPicture spectraChart = ToPicture(
      RenderChartImage([&](QChart& Chart) { FillComparisonSpectraChart(Chart, ASeries); }, size));

  // The print dialog's model without an entry: its margins, font, header and
  // footer, with the comparison's title in the header.
  TPrintWTModel().FillJobWithoutEntry(AJob, ComparisonTitle(), u"", APrintTime);
  PrintComparison(AJob, ASeries, AAt10m, &lwChart, &spectraChart);
}

void WriteComparisonPdf(const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                        const std::string& APath, TDateTime APrintTime) {
  const auto printer = CreatePdfPrinter(APath);
  SetReportDocumentInfo(*printer, ToQString(ComparisonTitle()));
  TQtPrinterDevice device(*printer);
  TPrintJob job(device);  // begins the document: the file is opened here
  FillComparisonJob(job, ASeries, AAt10m, APrintTime);
  job.EndJob();
}
