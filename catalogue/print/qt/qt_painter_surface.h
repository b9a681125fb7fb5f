#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/model/picture.h"
#include "catalogue/print/draw_surface.h"
#include "common/qt_text/qt_text.h"
#include "common/qt_text/qt_text.h"

// The model's 0xAARRGGBB pixels as a QImage (a copy) and back.
QImage ToQImage(const TPicture& APicture);
TPicture ToPicture(const QImage& AImage);
// A print font as a QFont sized in pixels of its PixelsPerInch. "Arial" and
// "Courier New" resolve through fontconfig (Liberation Sans and Mono); Qt's
// font fallback finds Noto CJK for Chinese text.
QFont ToQFont(const TPrintFont& AFont);

// A drawing surface on a QPainter. Measures and metrics come from the paint
// device, so they are valid before the painter is active; drawing calls do
// nothing while it isn't.
class TQtPainterSurface : public TDrawSurface {
 public:
  // ADevice and APainter (which paints on ADevice, or on a device of the
  // same resolution when a transform scales the drawing) are not owned.
  TQtPainterSurface(QPaintDevice& ADevice, QPainter& APainter);

  TTextMetrics TextMetrics() override;
  int TextExtent(std::u16string_view AText, std::size_t ACount) override;
  void TextOut(int x, int y, std::u16string_view AText) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void ShiftOrigin(int dx, int dy) override;
  void IntersectClip(const TPrintRect& ARect) override;
  void CopyBitmap(const TPrintRect& ADest, const TPicture& ABitmap,
                  const TPrintRect& ASource) override;

  int HorzRes() const override { return FDevice.width(); }
  int VertRes() const override { return FDevice.height(); }
  int HorzSizeMM() const override { return FDevice.widthMM(); }
  int VertSizeMM() const override { return FDevice.heightMM(); }
  int LogPixelsY() const override { return FDevice.logicalDpiY(); }

  QPainter& Painter() { return FPainter; }

 protected:
  void DoSaveState() override;
  void DoRestoreState() override;

 private:
  struct TCachedFont {
    TPrintFont Font;
    QFont QtFont;
    QFontMetrics Metrics;
  };
  TCachedFont& Cached();
  bool Active() const { return FPainter.isActive(); }

  QPaintDevice& FDevice;
  QPainter& FPainter;
  // Recently used fonts; jobs and table parts switch between a few.
  std::vector<std::unique_ptr<TCachedFont>> FFonts;
  std::optional<TPrintFont> FPainterFont;  // font set on the painter, if known
  QPoint FCurrent;
};
