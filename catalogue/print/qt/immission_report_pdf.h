#pragma once

#include <string>

#include "catalogue/print/immission_report.h"
#include "lib/date_time.h"

// Writes the report of an immission check to APath as PDF (A4 portrait,
// 600 dpi), with the print dialog's margins and fonts: the header shows the
// title at the left and the layout at the right, the footer the moment of
// printing (APrintTime; 0 = now) and the page number. Raises
// std::runtime_error when the file can't be written. A QGuiApplication must
// exist.
void WriteImmissionReportPdf(const TImmissionReport& AReport, const std::string& APath,
                             TDateTime APrintTime = 0);
