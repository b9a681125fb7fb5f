#pragma once

// Writing the report of a catalogue entry to a PDF file without a window.
//
//   QGuiApplication app(argc, argv);   // needed for fonts; the offscreen
//                                      // platform (QT_QPA_PLATFORM=offscreen) serves
//   TReportPdfOptions options;         // the print dialog's defaults
//   WriteReportPdf(entry, "report.pdf", options);
//
// The report is the one the print dialog prints: the header shows the
// entry's name at the left and its manufacturer at the right, the footer the
// date and time of printing at the right followed by ", blz. " and the page
// number. Options override these texts and add the chart.

#include <optional>
#include <string>

#include "catalogue/model/picture.h"
#include "catalogue/model/turbine_info.h"
#include "lib/date_time.h"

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
// std::runtime_error when the file can't be written. A QGuiApplication must
// exist.
void WriteReportPdf(const TTurbineInfo& AEntry, const std::string& APath,
                    const TReportPdfOptions& AOptions = {});
