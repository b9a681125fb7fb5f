/*
 * Runs a print document on a QPrinter or a QPdfWriter through their common paged device. BeginDoc
 * starts the painter, NewPage advances the device beneath it and EndDoc closes it; the canvas
 * draws with that same painter, so drawing outside this span has no effect. FPrinter is null for a
 * PDF writer, which is how the printer-only steps are told apart.
 */
#include "catalogue/print/qt/qt_printer_device.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <stdexcept>

// The surface keeps references to FDevice and FPainter, so both must stay declared before
// FSurface.
TQtPrinterDevice::TQtPrinterDevice(QPrinter& APrinter)
    : FDevice(APrinter),
      FPrinter(&APrinter),
      FSurface(std::make_unique<TQtPainterSurface>(FDevice, FPainter)) {}

TQtPrinterDevice::TQtPrinterDevice(QPdfWriter& APdf)
    : FDevice(APdf), FSurface(std::make_unique<TQtPainterSurface>(FDevice, FPainter)) {}

TQtPrinterDevice::~TQtPrinterDevice() {
  // Closes an abandoned document without raising, as EndDoc could.
  if (FPainter.isActive()) FPainter.end();
}

int TQtPrinterDevice::PageWidth() const {
  return FDevice.width();
}

int TQtPrinterDevice::PageHeight() const {
  return FDevice.height();
}

void TQtPrinterDevice::BeginDoc() {
  // A repeated call leaves the running document and its page number alone.
  if (FPainter.isActive()) return;
  if (!FPainter.begin(&FDevice)) {
    if (FPrinter == nullptr) throw std::runtime_error("Cannot begin the PDF document");
    const QString target = FPrinter->outputFileName().isEmpty() ? FPrinter->printerName()
                                                                : FPrinter->outputFileName();
    throw std::runtime_error("Cannot print to " + target.toStdString());
  }
  // Starting the painter already opens page 1, so a document of three pages takes two NewPage
  // calls.
  FPageNumber = 1;
}

void TQtPrinterDevice::NewPage() {
  if (!FPainter.isActive()) return;
  // The painter keeps its state across pages; the job restores what it saved.
  FDevice.newPage();
  ++FPageNumber;
}

void TQtPrinterDevice::EndDoc() {
  if (!FPainter.isActive()) return;
  if (!FPainter.end()) throw std::runtime_error("The print document could not be completed");
}

TPrinterOrientation TQtPrinterDevice::Orientation() const {
  return FDevice.pageLayout().orientation() == QPageLayout::Landscape
             ? TPrinterOrientation::poLandscape
             : TPrinterOrientation::poPortrait;
}

void TQtPrinterDevice::SetOrientation(TPrinterOrientation AValue) {
  // Turning the page swaps the width and height reported, so measures taken before no longer fit.
  FDevice.setPageOrientation(AValue == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

std::vector<std::u16string> TQtPrinterDevice::FixedPitchFonts() const {
  std::vector<std::u16string> fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isFixedPitch(family)) fonts.push_back(ToU16(family));
  }
  return fonts;
}

TPicture TQtPrinterDevice::LoadPicture(const std::string& AFileName) {
  QImageReader reader(QString::fromStdString(AFileName));
  const QImage image = reader.read();
  // The message is the reader's reason alone; the file name isn't added.
  if (image.isNull()) throw std::runtime_error(reader.errorString().toStdString());
  return ToPicture(image);
}

std::unique_ptr<QPrinter> CreatePdfPrinter(const std::string& AFileName, int AResolution) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Set outright, so that a file name without a .pdf ending still gives a PDF.
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(AFileName));
  printer->setResolution(AResolution);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  // Coordinates then count from the margins' corner, which zero margins put at the corner of the
  // paper.
  printer->setFullPage(false);
  return printer;
}
