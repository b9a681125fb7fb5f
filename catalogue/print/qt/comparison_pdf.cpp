#include "catalogue/print/qt/comparison_pdf.h"

#include "catalogue/print/comparison_report.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/comparison_charts.h"
#include "catalogue/print/qt/pdf_output.h"
#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "lib/atomic_file.h"

void FillComparisonJob(TPrintJob& AJob, const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                       TDateTime APrintTime) {
  const QSize size(kComparisonChartWidth, kComparisonChartHeight);
  // Drawn as vectors on the page; the series are copied into the drawings,
  // which a preview keeps after this call.
  const TPicture lwChart = ChartPictureOf(
      [ASeries, AAt10m](QChart& Chart) { FillComparisonLwChart(Chart, ASeries, AAt10m); }, size);
  const TPicture spectraChart = ChartPictureOf(
      [ASeries](QChart& Chart) { FillComparisonSpectraChart(Chart, ASeries); }, size);

  // The print dialog's model without an entry: its margins, font, header and
  // footer, with the comparison's title in the header.
  TPrintWTModel().FillJobWithoutEntry(AJob, ComparisonTitle(), u"", APrintTime);
  PrintComparison(AJob, ASeries, AAt10m, &lwChart, &spectraChart);
}

void WriteComparisonPdf(const std::vector<TComparisonSeries>& ASeries, bool AAt10m,
                        const std::string& APath, TDateTime APrintTime) {
  ReplaceFile(APath, [&](TStream& Out) { WriteComparisonPdf(ASeries, AAt10m, Out, APrintTime); });
}

void WriteComparisonPdf(const std::vector<TComparisonSeries>& ASeries, bool AAt10m, TStream& AOut,
                        TDateTime APrintTime) {
  TPdfOutput pdf(AOut);
  SetReportDocumentInfo(pdf.Writer(), ToQString(ComparisonTitle()));
  TQtPrinterDevice device(pdf.Writer());
  TPrintJob job(device);  // begins the document
  FillComparisonJob(job, ASeries, AAt10m, APrintTime);
  job.EndJob();
  pdf.Finish();
}
