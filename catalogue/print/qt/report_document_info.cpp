#include "catalogue/print/qt/report_document_info.h"

#include <QPdfWriter>
#include <QPrinter>

#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/turbine_report.h"

namespace {

// The program and the catalogue file version it writes.
const QString kReportCreator = QStringLiteral("Velmora 1.4");

QString EntryReportTitle(const TTurbineInfo& AEntry) {
  QString title = ToQString(ReportTitle());
  if (!AEntry.Name().empty()) title += QStringLiteral(" - ") + ToQString(AEntry.Name());
  return title;
}

}  // namespace

void SetReportDocumentInfo(QPrinter& APrinter, const TTurbineInfo& AEntry) {
  SetReportDocumentInfo(APrinter, EntryReportTitle(AEntry));
}

void SetReportDocumentInfo(QPrinter& APrinter, const QString& ATitle) {
  APrinter.setDocName(ATitle);
  APrinter.setCreator(kReportCreator);
}

void SetReportDocumentInfo(QPdfWriter& APdf, const TTurbineInfo& AEntry) {
  SetReportDocumentInfo(APdf, EntryReportTitle(AEntry));
}

void SetReportDocumentInfo(QPdfWriter& APdf, const QString& ATitle) {
  APdf.setTitle(ATitle);
  APdf.setCreator(kReportCreator);
}
