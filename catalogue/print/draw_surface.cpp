/*
 * Holds the device-independent half of a drawing surface: the font and pen with their stack of
 * saved states, and the conversions between lengths and pixels. Saving and restoring keep font and
 * pen here and pass the rest of the state to the derived class through DoSaveState and
 * DoRestoreState. The conversions relate the surface's printable pixels to its printable
 * millimetres, and give 0 where the measure they divide by is 0.
 */
#include "catalogue/print/draw_surface.h"

#include <cmath>
#include <cstdint>

#include "catalogue/print/recorded_picture.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerCm = 10.0;

// Millimetres per world unit.
double UnitFactor(TWorldUnits AUnit) {
  switch (AUnit) {
    case TWorldUnits::wuCM:
      return 10.0;
    case TWorldUnits::wuMM:
      return 1.0;
    case TWorldUnits::wuTenthMM:
      return 0.1;
  }
  return 1.0;
}

// AValue * AScale div ADivisor with 64-bit intermediates; 0 for a device
// that reports no size.
int MulDivTrunc(int AValue, std::int64_t AScale, int ADivisor) {
  if (ADivisor == 0) return 0;
  // Multiplies before dividing, so the fraction is lost only once, towards zero.
  return static_cast<int>(static_cast<std::int64_t>(AValue) * AScale / ADivisor);
}

}  // namespace

// 8 points at 600 pixels per inch are 8 * 600 / 72 = 66.7, so 67 pixels.
int TPrintFont::PixelHeight() const {
  return static_cast<int>(std::lround(Size * PixelsPerInch / kPointsPerInch));
}

void TDrawSurface::AssignFont(const TPrintFont& AFont) {
  const int ppi = FFont.PixelsPerInch;
  FFont = AFont;
  FFont.PixelsPerInch = ppi;
}

int TDrawSurface::SaveState() {
  FSaved.push_back({FFont, FPen});
  DoSaveState();
  return static_cast<int>(FSaved.size());
}

void TDrawSurface::RestoreState() {
  // An unmatched restore does nothing, and the derived class is not called either, so both stay at
  // the same depth.
  if (FSaved.empty()) return;
  FFont = FSaved.back().Font;
  FPen = FSaved.back().Pen;
  FSaved.pop_back();
  DoRestoreState();
}

void TDrawSurface::DrawPicture(int x, int y, const TRecordedPicture& APicture) {
  // The saved state undoes the origin shift and whatever font or pen the replay leaves behind.
  SaveState();
  ShiftOrigin(x, y);
  APicture.Replay(*this);
  RestoreState();
}

TPrintRect WorldToScreen(const TDrawSurface& ASurface, const TPrintRect& ARect, TWorldUnits AUnit) {
  const double factor = UnitFactor(AUnit);
  // For 4800 pixels over 200 mm, centimetres give 48000, and a coordinate of 2 becomes 2 * 48000 /
  // 200 = 480 pixels.
  const auto d = static_cast<std::int64_t>(ASurface.HorzRes() * factor);
  const auto e = static_cast<std::int64_t>(ASurface.VertRes() * factor);
  const int hs = ASurface.HorzSizeMM();
  const int vs = ASurface.VertSizeMM();
  return TPrintRect{MulDivTrunc(ARect.Left, d, hs), MulDivTrunc(ARect.Top, e, vs),
                    MulDivTrunc(ARect.Right, d, hs), MulDivTrunc(ARect.Bottom, e, vs)};
}

int CmToPixelsX(const TDrawSurface& ASurface, double ACm) {
  if (ASurface.HorzSizeMM() == 0) return 0;
  // Rounds to the nearest pixel, where WorldToScreen truncates.
  return static_cast<int>(
      std::lround(ACm * kMillimetresPerCm * ASurface.HorzRes() / ASurface.HorzSizeMM()));
}

int CmToPixelsY(const TDrawSurface& ASurface, double ACm) {
  if (ASurface.VertSizeMM() == 0) return 0;
  return static_cast<int>(
      std::lround(ACm * kMillimetresPerCm * ASurface.VertRes() / ASurface.VertSizeMM()));
}

double PixelsToCmX(const TDrawSurface& ASurface, int APixels) {
  if (ASurface.HorzRes() == 0) return 0.0;
  // The factor 0.1 turns millimetres into centimetres and, coming first, keeps the division out of
  // integers.
  return APixels * 0.1 * ASurface.HorzSizeMM() / ASurface.HorzRes();
}

double PixelsToCmY(const TDrawSurface& ASurface, int APixels) {
  if (ASurface.VertRes() == 0) return 0.0;
  return APixels * 0.1 * ASurface.VertSizeMM() / ASurface.VertRes();
}
