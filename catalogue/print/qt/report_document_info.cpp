/*
 * Builds a report's title and stores it with the creator in a printer or a PDF writer. The
 * overloads that take an entry compose the title and pass it to those that take a string, where
 * the values are set, so a change there reaches both ways in.
 */
#include "catalogue/print/qt/report_document_info.h"

#include <QPdfWriter>
#include <QPrinter>

#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/turbine_report.h"

namespace {

// The program and the catalogue file version it writes.
const QString kReportCreator = QStringLiteral("Velmora 1.4");

}  // namespace

QString ReportDocumentTitle(const std::u16string& ATitle, const std::u16string& AName) {
  QString title = ToQString(ATitle);
  // "Report" and "T1" give "Report - T1"; an empty name leaves no dangling dash.
  if (!AName.empty()) title += QStringLiteral(" - ") + ToQString(AName);
  return title;
}

QString ReportDocumentTitle(const TTurbineInfo& AEntry) {
  return ReportDocumentTitle(ReportTitle(), AEntry.Name());
}

void SetReportDocumentInfo(QPrinter& APrinter, const TTurbineInfo& AEntry) {
  SetReportDocumentInfo(APrinter, ReportDocumentTitle(AEntry));
}

void SetReportDocumentInfo(QPrinter& APrinter, const QString& ATitle) {
  // QPrinter has no title of its own; its document name takes that role.
  APrinter.setDocName(ATitle);
  APrinter.setCreator(kReportCreator);
}

void SetReportDocumentInfo(QPdfWriter& APdf, const TTurbineInfo& AEntry) {
  SetReportDocumentInfo(APdf, ReportDocumentTitle(AEntry));
}

void SetReportDocumentInfo(QPdfWriter& APdf, const QString& ATitle) {
  APdf.setTitle(ATitle);
  APdf.setCreator(kReportCreator);
}
