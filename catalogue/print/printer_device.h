#pragma once

#include <string>
#include <vector>

#include "catalogue/model/picture.h"
#include "catalogue/print/draw_surface.h"
#include "catalogue/print/print_types.h"

// The printer as the print jobs need it: a document of pages drawn on its
// surface, its printable size, orientation and fonts. A metafile job uses it
// only as the reference device for measuring.
class TPrinterDevice {
 public:
  virtual ~TPrinterDevice() = default;

  // Printable area in pixels.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  // Completes the document and sends it (or writes the file).
  virtual void EndDoc() = 0;
  // Pages of the current document so far, 1 after BeginDoc.
  virtual int PageNumber() const = 0;

  virtual TPrinterOrientation Orientation() const = 0;
  virtual void SetOrientation(TPrinterOrientation AValue) = 0;

  // Copies of the next document; printers that can't make copies ignore it.
  virtual void SetCopies(int /*ACopies*/) {}

  // Face names of the printer's fixed-pitch fonts.
  virtual std::vector<std::u16string> FixedPitchFonts() const = 0;

  // The printer's drawing surface; valid for the device's lifetime.
  virtual TDrawSurface& Canvas() = 0;

  // Loads a picture file (the header logo); raises std::runtime_error with
  // the reason when it can't.
  virtual TPicture LoadPicture(const std::string& AFileName) = 0;
};
