#pragma once

#include <vector>

#include "catalogue/print/immission_report.h"

// Charts of the level against the wind speed per receiver, with the
// receiver's limit, drawn as lines and text on the page (vectors: they stay
// sharp when the PDF is zoomed), two side by side. Levels that lack a
// turbine are drawn as open circles. Receivers: ADetail, in receiver order.
void PrintReceiverLevelCharts(const TImmissionReport& AReport, const std::vector<int>& ADetail,
                              TPrintJob& AJob, const TPrintFont& AFont);
