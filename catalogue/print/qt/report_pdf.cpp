#include "catalogue/print/qt/report_pdf.h"

#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"

void WriteReportPdf(const TTurbineInfo& AEntry, const std::string& APath,
                    const TReportPdfOptions& AOptions) {
  TPrintWTModel model;
  model.FillPrintForm(AOptions.PrintTime != 0 ? AOptions.PrintTime : Now());
  model.SetProject(&AEntry, {}, AOptions.Chart, AOptions.ChartCaption);
  model.SetIncludeGraphs(AOptions.IncludeGraphs);
  if (AOptions.HeaderLeft) model.SetHeaderLeft(*AOptions.HeaderLeft);
  if (AOptions.HeaderRight) model.SetHeaderRight(*AOptions.HeaderRight);
  if (AOptions.FooterLeft) model.SetFooterLeft(*AOptions.FooterLeft);
  if (AOptions.FooterRight) model.SetFooterRight(*AOptions.FooterRight);

  const auto printer = CreatePdfPrinter(APath, AOptions.Resolution);
  SetReportDocumentInfo(*printer, AEntry);
  TQtPrinterDevice device(*printer);
  TPrintJob job(device);  // begins the document: the file is opened here
  model.GetPrint(job);
  model.FillJob(job);
  job.EndJob();
}
