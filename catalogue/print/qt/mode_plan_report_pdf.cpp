/*
 * Writes a mode plan report as a PDF into a stream: document info first, then the job with its
 * margins, header and footer, then the report itself.
 */
#include "catalogue/print/qt/mode_plan_report_pdf.h"

#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/pdf_output.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"

void WriteModePlanReportPdf(const TModePlanReport& AReport, TStream& AOut, TDateTime APrintTime) {
  TPdfOutput pdf(AOut);
  SetReportDocumentInfo(pdf.Writer(),
                        ReportDocumentTitle(mode_plan_texts::Title(), AReport.LayoutName));
  TQtPrinterDevice device(pdf.Writer());
  TPrintJob job(device);  // begins the document
  TPrintWTModel().FillJobWithoutEntry(job, mode_plan_texts::Title(), AReport.LayoutName,
                                      APrintTime);
  PrintModePlanReport(AReport, job);
  // Ends the document while the writer is still open; Finish comes last.
  job.EndJob();
  pdf.Finish();
}
