/*
 * Lets a TPicture carry a chart as a paint function with its design size: ChartPicture wraps the
 * function, Paint replays it scaled into a rectangle, and PaintedPicture replays it onto white
 * pixels.
 */
#include "catalogue/print/qt/chart_art.h"

#include <memory>

#include "catalogue/print/qt/qt_painter_surface.h"

void TQtChartArt::Paint(QPainter& Painter, const QRectF& Dest) const {
  if (FSize.isEmpty() || Dest.isEmpty()) return;
  Painter.save();
  Painter.translate(Dest.topLeft());
  // Width and height scale separately: an 1800 x 800 chart put into 900 x 400 is halved both ways,
  // while another aspect ratio stretches it.
  Painter.scale(Dest.width() / FSize.width(), Dest.height() / FSize.height());
  Painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(FSize)));
  FPaint(Painter, FSize);
  Painter.restore();
}

TPicture ChartPicture(TQtChartArt::TPaint Paint, QSize Size) {
  TPicture picture(Size.width(), Size.height());
  picture.SetArt(std::make_shared<TQtChartArt>(std::move(Paint), Size));
  return picture;
}

QImage PaintedPicture(const TPicture& Picture) {
  if (Picture.Empty()) return {};
  const auto* art = dynamic_cast<const TQtChartArt*>(Picture.Art().get());
  if (art == nullptr) return ToQImage(Picture).convertToFormat(QImage::Format_RGB888);
  QImage image(Picture.Width(), Picture.Height(), QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  art->Paint(painter, QRectF(0, 0, Picture.Width(), Picture.Height()));
  painter.end();
  return image;
}
