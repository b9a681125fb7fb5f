/*
 * Carries out the print code's drawing calls on a QPainter and converts its pictures and fonts to
 * Qt's types and back. Text is measured with cached fonts against the paint device, while drawing
 * calls first check that the painter is active. TextOut remembers the font it last gave the
 * painter and sets it again only after a change or a restored state. The pen position is tracked
 * here, not in the painter.
 */
#include "catalogue/print/qt/qt_painter_surface.h"

#include "catalogue/print/qt/chart_art.h"

#include <QPen>
#include <algorithm>
#include <cstring>

#include "common/chinese_fonts/chinese_fonts.h"

namespace {

constexpr std::size_t kCachedFonts = 8;

Qt::PenStyle ToQtPenStyle(TPenStyle AStyle) {
  switch (AStyle) {
    case TPenStyle::psSolid:
      return Qt::SolidLine;
    case TPenStyle::psDash:
      return Qt::DashLine;
    case TPenStyle::psDot:
      return Qt::DotLine;
    case TPenStyle::psDashDot:
      return Qt::DashDotLine;
    case TPenStyle::psDashDotDot:
      return Qt::DashDotDotLine;
    case TPenStyle::psClear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QRect ToQRect(const TPrintRect& ARect) {
  // Built from width and height, because QRect's two-corner form counts the bottom right pixel as
  // inside and would come out one larger.
  return QRect(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

}  // namespace

QImage ToQImage(const TPicture& APicture) {
  if (APicture.Empty()) return {};
  QImage image(APicture.Width(), APicture.Height(), QImage::Format_ARGB32);
  for (int y = 0; y < APicture.Height(); ++y) {
    // Copied row by row since QImage decides its own line stride; the picture is packed, so at
    // width 100 row 2 starts at pixel 200.
    std::memcpy(image.scanLine(y),
                APicture.Pixels().data() + static_cast<std::size_t>(y) * APicture.Width(),
                static_cast<std::size_t>(APicture.Width()) * sizeof(std::uint32_t));
  }
  return image;
}

TPicture ToPicture(const QImage& AImage) {
  if (AImage.isNull()) return {};
  // Other formats may have another pixel size or premultiplied alpha; after this each pixel is one
  // 32-bit word that can be copied as it is.
  const QImage argb = AImage.convertToFormat(QImage::Format_ARGB32);
  TPicture picture(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    std::memcpy(picture.Pixels().data() + static_cast<std::size_t>(y) * argb.width(),
                argb.constScanLine(y),
                static_cast<std::size_t>(argb.width()) * sizeof(std::uint32_t));
  }
  return picture;
}

QFont ToQFont(const TPrintFont& AFont) {
  QFont font(ToQString(AFont.Name));
  // Chinese texts of the face come from a named Chinese face, so that the
  // text of a PDF extracts as the characters drawn.
  NameChineseFonts({font.family()});
  // Qt rejects a pixel size of 0, so a tiny font at a low resolution still gets 1.
  font.setPixelSize(std::max(1, AFont.PixelHeight()));
  font.setBold(AFont.Bold());
  font.setItalic((AFont.Style & fsItalic) != 0);
  font.setUnderline((AFont.Style & fsUnderline) != 0);
  font.setStrikeOut((AFont.Style & fsStrikeOut) != 0);
  if (AFont.Pitch == TFontPitch::fpFixed) font.setFixedPitch(true);
  // Layout is measured on the printer; keep glyph advances independent of
  // screen hinting so that recorded pages replay at any scale alike.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

TQtPainterSurface::TQtPainterSurface(QPaintDevice& ADevice, QPainter& APainter)
    : FDevice(ADevice), FPainter(APainter) {
  // Read once here, so the device needs its final resolution before the surface is built.
  Font().PixelsPerInch = LogPixelsY();
}

// Returns the entry of the current font, building it on a miss, and keeps the list ordered from
// most to least recently used. Entries are held by pointer, so reordering the list doesn't move
// them; a reference lasts until its entry is dropped.
TQtPainterSurface::TCachedFont& TQtPainterSurface::Cached() {
  const TPrintFont& font = Font();
  for (std::size_t i = 0; i < FFonts.size(); ++i) {
    if (FFonts[i]->Font == font) {
      // Moves the hit to the front and keeps the order of the rest: with i = 2, A B C D becomes C
      // A B D.
      if (i != 0)
        std::rotate(FFonts.begin(), FFonts.begin() + static_cast<long>(i),
                    FFonts.begin() + static_cast<long>(i) + 1);
      return *FFonts.front();
    }
  }
  QFont qfont = ToQFont(font);
  // Metrics are bound to FDevice, so widths come out in its pixels and not the screen's.
  auto entry =
      std::make_unique<TCachedFont>(TCachedFont{font, qfont, QFontMetrics(qfont, &FDevice)});
  FFonts.insert(FFonts.begin(), std::move(entry));
  // A ninth font pushes out the one unused for longest.
  if (FFonts.size() > kCachedFonts) FFonts.pop_back();
  return *FFonts.front();
}

TTextMetrics TQtPainterSurface::TextMetrics() {
  const QFontMetrics& metrics = Cached().Metrics;
  return {metrics.height(), metrics.ascent(), metrics.averageCharWidth()};
}

int TQtPainterSurface::TextExtent(std::u16string_view AText, std::size_t ACount) {
  // Counts UTF-16 units; a count past the end means the whole text.
  ACount = std::min(ACount, AText.size());
  if (ACount == 0) return 0;
  return Cached().Metrics.horizontalAdvance(ToQString(AText.substr(0, ACount)));
}

void TQtPainterSurface::TextOut(int x, int y, std::u16string_view AText) {
  if (!Active()) return;
  if (!FPainterFont || !(*FPainterFont == Font())) {
    FPainter.setFont(Cached().QtFont);
    FPainterFont = Font();
  }
  FPainter.setPen(QPen(Qt::black));
  // Qt takes this point as the left end of the baseline, so y is not the top of the text.
  FPainter.drawText(QPoint(x, y), ToQString(AText));
}

void TQtPainterSurface::MoveTo(int x, int y) {
  FCurrent = QPoint(x, y);
}

void TQtPainterSurface::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (Active()) {
    const TPrintPen& pen = Pen();
    // Width 0 would give Qt's cosmetic pen, one pixel wide at any scale; at least 1 lets the line
    // scale with the page. Flat caps end it at its end points.
    QPen qpen(QColor::fromRgb(static_cast<QRgb>(pen.Color)), std::max(pen.Width, 1),
              ToQtPenStyle(pen.Style), Qt::FlatCap);
    FPainter.setPen(qpen);
    FPainter.drawLine(FCurrent, to);
  }
  // Moves on even when nothing was drawn, so a chain of LineTo calls stays connected.
  FCurrent = to;
}

void TQtPainterSurface::ShiftOrigin(int dx, int dy) {
  if (Active()) FPainter.translate(dx, dy);
}

void TQtPainterSurface::IntersectClip(const TPrintRect& ARect) {
  if (!Active()) return;
  // The first clip is set as it is and later ones can only narrow it; restoring a saved state
  // widens it again.
  FPainter.setClipRect(ToQRect(ARect),
                       FPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TQtPainterSurface::CopyBitmap(const TPrintRect& ADest, const TPicture& ABitmap,
                                   const TPrintRect& ASource) {
  if (!Active() || ABitmap.Empty()) return;
  // A chart is painted as vectors into the place of its picture.
  if (const auto* chart = dynamic_cast<const TQtChartArt*>(ABitmap.Art().get())) {
    // ASource plays no part here: the chart gets the whole of ADest.
    chart->Paint(FPainter, QRectF(ToQRect(ADest)));
    return;
  }
  // The pixels are 0xAARRGGBB words, which is QImage's ARGB32 layout.
  const QImage image(reinterpret_cast<const uchar*>(ABitmap.Pixels().data()), ABitmap.Width(),
                     ABitmap.Height(), ABitmap.Width() * static_cast<int>(sizeof(std::uint32_t)),
                     QImage::Format_ARGB32);
  // Matters when the bitmap is stretched to the printer's resolution. The hint stays on the
  // painter until its state is restored.
  FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  FPainter.drawImage(ToQRect(ADest), image, ToQRect(ASource));
}

void TQtPainterSurface::DoSaveState() {
  // Skipped while inactive, as is the restore, so a pair must not straddle the painter's begin or
  // end.
  if (Active()) FPainter.save();
}

void TQtPainterSurface::DoRestoreState() {
  if (Active()) FPainter.restore();
  FPainterFont.reset();  // the painter's font may have changed back
}
