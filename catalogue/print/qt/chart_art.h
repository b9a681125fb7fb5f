#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <functional>

#include "catalogue/model/picture.h"

// A chart carried by a picture as its drawing (TPictureArt): the Qt painter
// surface paints it straight onto the page as vectors, at the place and
// size the page gives it (a PDF stays sharp when zoomed, and no bitmap of
// the chart is rendered, nor any thread started for it). Paint draws the
// chart laid out at its design size, scaled into Dest.
class TQtChartArt : public TPictureArt {
 public:
  using TPaint = std::function<void(QPainter& Painter, QSize Size)>;
  TQtChartArt(TPaint Paint, QSize Size) : FPaint(std::move(Paint)), FSize(Size) {}

  void Paint(QPainter& Painter, const QRectF& Dest) const;
  QSize Size() const { return FSize; }

 private:
  TPaint FPaint;  // draws the chart at FSize from (0, 0)
  QSize FSize;    // px of the chart's own layout
};

// A picture of Size px that stands for the chart Paint draws: its drawing
// is the chart, its pixels white (what a surface without vectors shows).
TPicture ChartPicture(TQtChartArt::TPaint Paint, QSize Size);

// Picture as a new 24-bit image of its size: its drawing painted on white
// where it carries one, else its pixels.
QImage PaintedPicture(const TPicture& Picture);
