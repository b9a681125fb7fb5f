/*
 * Sends a print job either to the printer device or, for a PDF printer with a file name, through a
 * PDF writer into the stream that ReplaceDocumentFile supplies. Both branches run Fill and then
 * EndJob.
 */
#include "catalogue/ui/printer_job.h"

#include "catalogue/print/print_job.h"
#include "catalogue/print/qt/pdf_output.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "catalogue/ui/file_messages/document_file.h"

QString RunPrintJob(QPrinter& APrinter, const QString& ATitle,
                    const std::function<void(TPrintJob& Job)>& Fill) {
  SetReportDocumentInfo(APrinter, ATitle);
  if (APrinter.outputFormat() != QPrinter::PdfFormat || APrinter.outputFileName().isEmpty()) {
    TQtPrinterDevice device(APrinter);
    TPrintJob job(device);
    Fill(job);
    job.EndJob();
    return {};
  }
  return ReplaceDocumentFile(APrinter.outputFileName(), [&](TStream& Out) {
    TPdfOutput pdf(Out, APrinter.resolution());
    pdf.Writer().setPageLayout(APrinter.pageLayout());
    pdf.Writer().setTitle(APrinter.docName());
    pdf.Writer().setCreator(APrinter.creator());
    {
      // The inner block destroys job and then device, which was built on the writer, before Finish
      // is called.
      TQtPrinterDevice device(pdf.Writer());
      TPrintJob job(device);
      Fill(job);
      job.EndJob();
    }
    pdf.Finish();
  });
}
