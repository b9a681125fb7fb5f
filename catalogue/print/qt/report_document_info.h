#pragma once

#include <QString>
#include <string>

#include "catalogue/model/turbine_info.h"

class QPdfWriter;
class QPrinter;

// The document information of a report: the title (the report's title and
// the entry's name, "风力发电机摘要 - <name>"), which a PDF carries as its
// title and a printer queue shows as the job's name, and the creator
// ("Velmora 1.4").
void SetReportDocumentInfo(QPrinter& APrinter, const TTurbineInfo& AEntry);

// "TITLE - NAME", or TITLE alone for a document without a name: the title of
// a report about one entry or one layout.
QString ReportDocumentTitle(const std::u16string& ATitle, const std::u16string& AName);
// The title of the report of AEntry ("风力发电机摘要 - <name>").
QString ReportDocumentTitle(const TTurbineInfo& AEntry);

// The same for a document of its own title (a comparison, a layout report).
void SetReportDocumentInfo(QPrinter& APrinter, const QString& ATitle);

// The same for a PDF written through QPdfWriter.
void SetReportDocumentInfo(QPdfWriter& APdf, const TTurbineInfo& AEntry);
void SetReportDocumentInfo(QPdfWriter& APdf, const QString& ATitle);
