#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "catalogue/print/printer_device.h"
#include "catalogue/print/qt/qt_painter_surface.h"

// The printer of the print jobs over a QPrinter: a system printer, or a PDF
// file when the printer's output format is QPrinter::PdfFormat. Layout is in
// the printer's device pixels (its resolution), so point sizes become printer
// pixels through the surface's pixels per inch.
class TQtPrinterDevice : public TPrinterDevice {
 public:
  // APrinter is not owned and must outlive the device.
  explicit TQtPrinterDevice(QPrinter& APrinter);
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
  void SetCopies(int ACopies) override { FPrinter.setCopyCount(ACopies); }
  std::vector<std::u16string> FixedPitchFonts() const override;
  TDrawSurface& Canvas() override { return *FSurface; }
  // Any format Qt's image readers know; raises with the reader's reason.
  TPicture LoadPicture(const std::string& AFileName) override;

  QPrinter& Printer() { return FPrinter; }

 private:
  QPrinter& FPrinter;
  QPainter FPainter;
  std::unique_ptr<TQtPainterSurface> FSurface;
  int FPageNumber = 0;
};

// A printer for a PDF file: A4, no unprintable border (margins count from
// the paper's edge), AResolution dots per inch.
std::unique_ptr<QPrinter> CreatePdfPrinter(const std::string& AFileName, int AResolution = 600);
