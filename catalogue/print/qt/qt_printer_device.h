#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "catalogue/print/printer_device.h"
#include "catalogue/print/qt/qt_painter_surface.h"

// The printer of the print jobs over a QPrinter (a system printer; a PDF
// printer serves as the page a preview measures on) or over a QPdfWriter
// (a PDF into a stream, pdf_output.h: documents are written that way so
// that a failed write is seen). Layout is in
// the printer's device pixels (its resolution), so point sizes become printer
// pixels through the surface's pixels per inch.
class TQtPrinterDevice : public TPrinterDevice {
 public:
  // APrinter is not owned and must outlive the device.
  explicit TQtPrinterDevice(QPrinter& APrinter);
  // APdf is not owned and must outlive the device; copies do not apply.
  explicit TQtPrinterDevice(QPdfWriter& APdf);
  ~TQtPrinterDevice() override;

  int PageWidth() const override;
  int PageHeight() const override;
  // Raises std::runtime_error when the printer or the file can't be opened.
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  int PageNumber() const override { return FPageNumber; }
  TPrinterOrientation Orientation() const override;
  void SetOrientation(TPrinterOrientation AValue) override;
  void SetCopies(int ACopies) override {
    if (FPrinter != nullptr) FPrinter->setCopyCount(ACopies);
  }
  std::vector<std::u16string> FixedPitchFonts() const override;
  TDrawSurface& Canvas() override { return *FSurface; }
  // Any format Qt's image readers know; raises with the reader's reason.
  TPicture LoadPicture(const std::string& AFileName) override;

 private:
  QPagedPaintDevice& FDevice;
  QPrinter* FPrinter = nullptr;  // set when FDevice is a printer
  QPainter FPainter;
  std::unique_ptr<TQtPainterSurface> FSurface;
  int FPageNumber = 0;
};

// A printer for a PDF file: A4, no unprintable border (margins count from
// the paper's edge), AResolution dots per inch.
std::unique_ptr<QPrinter> CreatePdfPrinter(const std::string& AFileName, int AResolution = 600);
