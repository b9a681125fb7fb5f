#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/model/picture.h"
#include "catalogue/print/print_types.h"

class TRecordedPicture;

// Where the print code draws: a printer page, a recorded page, a window or
// a test double. The surface keeps the current font and pen; drawing and
// measuring use them. Positions are in pixels of the surface relative to the
// current origin.
//
// Text is drawn with its baseline at the given y.
class TDrawSurface {
 public:
  virtual ~TDrawSurface() = default;

  // The current font and pen. Changing them through these references takes
  // effect with the next drawing or measuring call.
  TPrintFont& Font() { return FFont; }
  const TPrintFont& Font() const { return FFont; }
  TPrintPen& Pen() { return FPen; }
  const TPrintPen& Pen() const { return FPen; }

  // Puts a font on: name, size, style and pitch are taken, the surface's
  // pixels per inch stay, so point sizes keep meaning this device's pixels.
  void AssignFont(const TPrintFont& AFont);

  // Metrics and extents of the current font.
  virtual TTextMetrics TextMetrics() = 0;
  // Width of the first ACount code units of AText.
  virtual int TextExtent(std::u16string_view AText, std::size_t ACount) = 0;
  int TextWidth(std::u16string_view AText) { return TextExtent(AText, AText.size()); }

  // Baseline text at (x, y) in the current font.
  virtual void TextOut(int x, int y, std::u16string_view AText) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the current point to (x, y) with the current pen.
  virtual void LineTo(int x, int y) = 0;

  // Drawing state (font, pen, origin, clip). Save returns the depth after
  // saving; Restore goes back to the state of the matching Save.
  int SaveState();
  void RestoreState();
  // Shifts the origin by (dx, dy) pixels.
  virtual void ShiftOrigin(int dx, int dy) = 0;
  // Narrows the clip to ARect (local coordinates, right/bottom exclusive).
  virtual void IntersectClip(const TPrintRect& ARect) = 0;

  // Copies ASource (a rectangle of ABitmap) stretched into ADest.
  virtual void CopyBitmap(const TPrintRect& ADest, const TPicture& ABitmap,
                          const TPrintRect& ASource) = 0;
  // Draws a recorded picture with its origin at (x, y), at the size it was
  // recorded. The default replays its operations here.
  virtual void DrawPicture(int x, int y, const TRecordedPicture& APicture);

  // Device measures.
  virtual int HorzRes() const = 0;     // printable width, pixels
  virtual int VertRes() const = 0;     // printable height, pixels
  virtual int HorzSizeMM() const = 0;  // printable width, mm
  virtual int VertSizeMM() const = 0;  // printable height, mm
  virtual int LogPixelsY() const = 0;  // pixels per inch vertically

 protected:
  virtual void DoSaveState() = 0;
  virtual void DoRestoreState() = 0;

 private:
  struct TSavedState {
    TPrintFont Font;
    TPrintPen Pen;
  };
  TPrintFont FFont;
  TPrintPen FPen;
  std::vector<TSavedState> FSaved;
};

// Conversion of a world-unit rectangle to pixels of ASurface.
TPrintRect WorldToScreen(const TDrawSurface& ASurface, const TPrintRect& ARect, TWorldUnits AUnit);
// Centimetres to pixels and back, horizontally (X) and vertically (Y).
int CmToPixelsX(const TDrawSurface& ASurface, double ACm);
int CmToPixelsY(const TDrawSurface& ASurface, double ACm);
double PixelsToCmX(const TDrawSurface& ASurface, int APixels);
double PixelsToCmY(const TDrawSurface& ASurface, int APixels);
