#pragma once

// Writing the report of a catalogue entry to a PDF file without a window.
//
//   QGuiApplication app(argc, argv);   // needed for fonts; the offscreen
//                                      // platform (QT_QPA_PLATFORM=offscreen) serves
//   TReportPdfOptions options;         // the print dialog's defaults
//   WriteReportPdf(entry, "report.pdf", options);
//
// A file by name is replaced as a whole (ReplaceFile, lib/atomic_file.h):
// a failed run leaves the old file as it was. The stream forms draw into
// any byte stream (the replace routine's temporary file, memory).
//
// The report is the one the print dialog prints: the header shows the
// entry's name at the left and its manufacturer at the right, the footer the
// date and time of printing at the right followed by the page number
// (", 第 N 页" in Chinese, ", page N" in English). Options override these texts and add the chart.

#include <memory>
#include <optional>
#include <string>

#include "catalogue/model/picture.h"
#include "catalogue/model/turbine_info.h"
#include "lib/date_time.h"
#include "lib/stream.h"

struct TReportPdfOptions {
  // The chart section: printed when IncludeGraphs is set and Chart is not
  // empty, captioned ChartCaption.
  bool IncludeGraphs = false;
  const TPicture* Chart = nullptr;  // not owned
  std::u16string ChartCaption;
  // Header and footer texts; unset ones take the dialog's defaults.
  std::optional<std::u16string> HeaderLeft;
  std::optional<std::u16string> HeaderRight;
  std::optional<std::u16string> FooterLeft;
  std::optional<std::u16string> FooterRight;
  // Moment printed in the default footer; 0 = now.
  TDateTime PrintTime = 0;
  int Resolution = 600;  // dots per inch of the PDF's layout
};

// Writes the report of AEntry to APath (A4 portrait). Raises
// std::runtime_error (an EStreamError from the replace routine) when the
// file can't be written. A QGuiApplication must exist.
void WriteReportPdf(const TTurbineInfo& AEntry, const std::string& APath,
                    const TReportPdfOptions& AOptions = {});
// The same into AOut; raises EWriteError when a write falls short.
void WriteReportPdf(const TTurbineInfo& AEntry, TStream& AOut,
                    const TReportPdfOptions& AOptions = {});

// The reports of several entries in one PDF, each starting on a new page
// with its own header; the page numbers run on through the document.
//
//   TReportPdfWriter writer(out, options);  // out: a TStream, not owned
//   for (entry : entries) writer.Add(entry, &chart, caption);
//   writer.Finish();
//
// The header texts of AOptions are ignored (each report names its entry);
// its chart fields are replaced by what Add is given.
class TReportPdfWriter {
 public:
  TReportPdfWriter(TStream& AOut, const TReportPdfOptions& AOptions);
  ~TReportPdfWriter();
  TReportPdfWriter(const TReportPdfWriter&) = delete;
  TReportPdfWriter& operator=(const TReportPdfWriter&) = delete;

  // The report of AEntry; AChart (not owned, used during the call only) is
  // printed under AChartCaption when the options include graphs.
  void Add(const TTurbineInfo& AEntry, const TPicture* AChart = nullptr,
           const std::u16string& AChartCaption = {});
  // Ends the document (the last footer); raises when it could not be
  // written whole (EWriteError).
  void Finish();

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};
