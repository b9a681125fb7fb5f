/*
 * Fits a recorded picture into a rectangle by transforming the painter and replaying through a
 * temporary surface, so the recorded coordinates need no change.
 */
#include "catalogue/print/qt/qt_picture_replay.h"

#include "catalogue/print/qt/qt_painter_surface.h"

void DrawRecordedPicture(QPainter& APainter, const TRecordedPicture& APicture,
                         const QRectF& ATarget) {
  if (APicture.Width() <= 0 || APicture.Height() <= 0 || !APainter.isActive()) return;
  APainter.save();
  // Shifted before scaling, because the target's corner is in the painter's units, not the
  // picture's.
  APainter.translate(ATarget.topLeft());
  APainter.scale(ATarget.width() / APicture.Width(), ATarget.height() / APicture.Height());
  APainter.setRenderHint(QPainter::Antialiasing, true);
  APainter.setRenderHint(QPainter::TextAntialiasing, true);
  TQtPainterSurface surface(*APainter.device(), APainter);
  APicture.Replay(surface);
  APainter.restore();
}
