#include "catalogue/print/qt/chart_art.h"

#include <memory>

void TQtChartArt::Paint(QPainter& Painter, const QRectF& Dest) const {
  if (FSize.isEmpty() || Dest.isEmpty()) return;
  Painter.save();
  Painter.translate(Dest.topLeft());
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
