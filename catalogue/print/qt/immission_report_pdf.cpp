/*
 * Writes an immission report as a PDF, either to a path or into a stream. The path version lets
 * ReplaceFile supply the stream and calls the stream version, which sets the document info, begins
 * the job, fills in the page frame, prints the report and closes the job before the PDF.
 */
#include "catalogue/print/qt/immission_report_pdf.h"

#include "catalogue/calc/immission_texts.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/pdf_output.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "lib/atomic_file.h"

void WriteImmissionReportPdf(const TImmissionReport& AReport, const std::string& APath,
                             TDateTime APrintTime, std::optional<int> AAppendixSpeed) {
  ReplaceFile(APath, [&](TStream& Out) {
    WriteImmissionReportPdf(AReport, Out, APrintTime, AAppendixSpeed);
  });
}

void WriteImmissionReportPdf(const TImmissionReport& AReport, TStream& AOut,
                             TDateTime APrintTime, std::optional<int> AAppendixSpeed) {
  TPdfOutput pdf(AOut);
  SetReportDocumentInfo(pdf.Writer(),
                        ReportDocumentTitle(immission_texts::Title(), AReport.LayoutName));
  TQtPrinterDevice device(pdf.Writer());
  TPrintJob job(device);  // begins the document
  // The print dialog's model without an entry: its margins, font, header and
  // footer, with the report's own header texts.
  TPrintWTModel().FillJobWithoutEntry(job, immission_texts::Title(), AReport.LayoutName,
                                      APrintTime);
  PrintImmissionReport(AReport, job, AAppendixSpeed);
  // The job draws through the device on the PDF's writer, so it has to end before the PDF is
  // finished.
  job.EndJob();
  pdf.Finish();
}
