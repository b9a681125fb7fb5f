#pragma once

#include "catalogue/print/mode_plan_report.h"
#include "lib/date_time.h"
#include "lib/stream.h"

// Writes the report of a mode plan into AOut as PDF, as the immission check's
// report is written (A4 portrait, the print dialog's margins and fonts,
// APrintTime in the footer; 0 = now). Raises EWriteError when a write falls
// short. A QGuiApplication must exist.
void WriteModePlanReportPdf(const TModePlanReport& AReport, TStream& AOut,
                            TDateTime APrintTime = 0);
