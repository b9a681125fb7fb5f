#pragma once

#include <optional>
#include <string>

#include "catalogue/print/immission_report.h"
#include "lib/date_time.h"
#include "lib/stream.h"

// Writes the report of an immission check to APath as PDF (A4 portrait,
// 600 dpi), with the print dialog's margins and fonts: the header shows the
// title at the left and the layout at the right, the footer the moment of
// printing (APrintTime; 0 = now) and the page number. The file is replaced
// as a whole (ReplaceFile); raises std::runtime_error (an EStreamError) when
// it can't be written, and the old file then stays. A QGuiApplication must
// exist. AAppendixSpeed: the wind speed of the path appendix (m/s); none for
// the speed where a level comes nearest its limit.
void WriteImmissionReportPdf(const TImmissionReport& AReport, const std::string& APath,
                             TDateTime APrintTime = 0,
                             std::optional<int> AAppendixSpeed = std::nullopt);
// The same into AOut; raises EWriteError when a write falls short.
void WriteImmissionReportPdf(const TImmissionReport& AReport, TStream& AOut,
                             TDateTime APrintTime = 0,
                             std::optional<int> AAppendixSpeed = std::nullopt);
