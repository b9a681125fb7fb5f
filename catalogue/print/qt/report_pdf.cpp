/*
 * Prints turbine reports into a PDF stream, one at a time or several in a single document. In both
 * forms a print model lays out the report, a print job paints it through a printer device, and
 * TPdfOutput passes the bytes to the stream. The job has to end before the output is finished.
 */
#include "catalogue/print/qt/report_pdf.h"

#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/pdf_output.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "lib/atomic_file.h"

// Members are destroyed in reverse, so the job goes before the device it prints on, and the device
// before the PDF it paints into.
struct TReportPdfWriter::TState {
  TPrintWTModel Model;
  bool IncludeGraphs = false;
  std::unique_ptr<TPdfOutput> Pdf;
  std::unique_ptr<TQtPrinterDevice> Device;
  std::unique_ptr<TPrintJob> Job;
  int Reports = 0;
};

TReportPdfWriter::TReportPdfWriter(TStream& AOut, const TReportPdfOptions& AOptions)
    : FState(std::make_unique<TState>()) {
  TState& s = *FState;
  s.Model.FillPrintForm(AOptions.PrintTime != 0 ? AOptions.PrintTime : Now());
  s.IncludeGraphs = AOptions.IncludeGraphs;
  // Set after FillPrintForm, so these texts replace the defaults.
  if (AOptions.FooterLeft) s.Model.SetFooterLeft(*AOptions.FooterLeft);
  if (AOptions.FooterRight) s.Model.SetFooterRight(*AOptions.FooterRight);
  s.Pdf = std::make_unique<TPdfOutput>(AOut, AOptions.Resolution);
  s.Device = std::make_unique<TQtPrinterDevice>(s.Pdf->Writer());
}

TReportPdfWriter::~TReportPdfWriter() = default;

void TReportPdfWriter::Add(const TTurbineInfo& AEntry, const TPicture* AChart,
                           const std::u16string& AChartCaption) {
  TState& s = *FState;
  s.Model.SetProject(&AEntry, {}, AChart, AChartCaption);
  s.Model.SetIncludeGraphs(s.IncludeGraphs);
  // Only the first entry opens the document; later ones continue the same job, which lets the page
  // numbers run on.
  if (s.Reports++ == 0) {
    // The document's title names the first entry.
    SetReportDocumentInfo(s.Pdf->Writer(), AEntry);
    s.Job = std::make_unique<TPrintJob>(*s.Device);  // the file is opened here
    s.Model.GetPrint(*s.Job);
    s.Model.FillJob(*s.Job);
  } else {
    s.Model.FillNextJob(*s.Job);
  }
}

void TReportPdfWriter::Finish() {
  // Without an Add there is no job to end.
  if (FState->Job) FState->Job->EndJob();
  FState->Pdf->Finish();
}

void WriteReportPdf(const TTurbineInfo& AEntry, const std::string& APath,
                    const TReportPdfOptions& AOptions) {
  // An exception from the stream form leaves through ReplaceFile, so the old file stays.
  ReplaceFile(APath, [&](TStream& Out) { WriteReportPdf(AEntry, Out, AOptions); });
}

void WriteReportPdf(const TTurbineInfo& AEntry, TStream& AOut, const TReportPdfOptions& AOptions) {
  TPrintWTModel model;
  model.FillPrintForm(AOptions.PrintTime != 0 ? AOptions.PrintTime : Now());
  model.SetProject(&AEntry, {}, AOptions.Chart, AOptions.ChartCaption);
  model.SetIncludeGraphs(AOptions.IncludeGraphs);
  // Overrides come after FillPrintForm and SetProject, so that the defaults don't overwrite them.
  if (AOptions.HeaderLeft) model.SetHeaderLeft(*AOptions.HeaderLeft);
  if (AOptions.HeaderRight) model.SetHeaderRight(*AOptions.HeaderRight);
  if (AOptions.FooterLeft) model.SetFooterLeft(*AOptions.FooterLeft);
  if (AOptions.FooterRight) model.SetFooterRight(*AOptions.FooterRight);

  TPdfOutput pdf(AOut, AOptions.Resolution);
  // Title and creator are set before the job begins the document.
  SetReportDocumentInfo(pdf.Writer(), AEntry);
  TQtPrinterDevice device(pdf.Writer());
  TPrintJob job(device);  // begins the document
  model.GetPrint(job);
  model.FillJob(job);
  // Ending the painter still writes the rest of the PDF; checked any earlier, Finish would miss a
  // failure there.
  job.EndJob();
  pdf.Finish();
}
