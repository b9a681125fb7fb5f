#pragma once

#include <string>

#include "catalogue/model/picture.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/print_job.h"

// The printed report of a catalogue entry, written into a job at its cursor:
// a title, the general data and the spectrum, then the measurement results
// or the sound power and power per operating mode, and optionally the chart.
// The job may print or record; the report doesn't know which.

// The report's title, its first line ("风力发电机摘要").
std::u16string ReportTitle();

// The part common to both kinds: title, rule, general table, spectrum table.
// IncludeGraphs is not used here.
void PrintProject(const TTurbineInfo& AItem, TPrintJob& APrintJob, bool AIncludeGraphs);

// The measurement report. The chart (ABmp, captioned ABmpString) is printed
// when AIncludeGraphs is set and ABmp is given and not empty.
void PrintProject(const TTurbineMeasurementInformation& AItem, TPrintJob& APrintJob,
                  bool AIncludeGraphs, const TPicture* ABmp, const std::u16string& ABmpString);

// The product report with one table per operating mode, numbered from 1.
void PrintProject(const TTurbineProductInformation& AItem, TPrintJob& APrintJob,
                  bool AIncludeGraphs, const TPicture* ABmp, const std::u16string& ABmpString);

// The report of an entry of either kind.
void PrintEntryReport(const TTurbineInfo& AItem, TPrintJob& APrintJob, bool AIncludeGraphs,
                      const TPicture* ABmp, const std::u16string& ABmpString);
