/*
 * Paints the same vector shapes anew at six pixel sizes and gathers the pixmaps in one icon.
 */
#include "catalogue/ui/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap DrawIcon(int Size) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The shapes below use a 64 by 64 grid whatever Size is: at 16 the factor is 0.25 and the
  // 60-unit disc is 15 pixels wide.
  p.scale(Size / 64.0, Size / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 84, 147));
  p.drawEllipse(QRectF(2, 2, 60, 60));
  p.setBrush(Qt::white);
  p.drawPolygon(
      QPolygonF({QPointF(30.5, 30), QPointF(33.5, 30), QPointF(35, 56), QPointF(29, 56)}));
  const QPointF hub(32, 26);
  for (int blade = 0; blade < 3; ++blade) {
    p.save();
    p.translate(hub);
    // The blades stand at -15, 105 and 225 degrees; save and restore keep the turns from adding
    // up.
    p.rotate(blade * 120.0 - 15.0);
    QPainterPath path;
    path.moveTo(-2.2, 0);
    path.quadTo(-3.5, -12, 0, -22);
    path.quadTo(2.5, -12, 2.2, 0);
    path.closeSubpath();
    p.drawPath(path);
    p.restore();
  }
  p.setBrush(QColor(0, 84, 147));
  p.drawEllipse(hub, 2.2, 2.2);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawIcon(size));
  return icon;
}
