#include "catalogue/print/qt/report_document_info.h"

#include <QPrinter>

#include "catalogue/print/qt/qt_painter_surface.h"
#include "catalogue/print/turbine_report.h"

namespace {

// The program and the catalogue file version it writes.
const QString kReportCreator = QStringLiteral("Velmora 1.4");

}  // namespace

void SetReportDocumentInfo(QPrinter& APrinter, const TTurbineInfo& AEntry) {
  QString title = ToQString(ReportTitle());
  if (!AEntry.Name().empty()) title += QStringLiteral(" - ") + ToQString(AEntry.Name());
  SetReportDocumentInfo(APrinter, title);
}

void SetReportDocumentInfo(QPrinter& APrinter, const QString& ATitle) {
  APrinter.setDocName(ATitle);
  APrinter.setCreator(kReportCreator);
}
