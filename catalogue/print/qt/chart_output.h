#pragma once

// Charts drawn off the screen at a size of the caller's choice: into a
// picture (PNG export, the clipboard, printed reports) or as SVG. The chart
// is made anew for the drawing, so a chart on screen keeps its own size.
//
//   const TChartFiller fill = [&](QChart& Chart) { ...add series and axes... };
//   QImage picture = RenderChartImage(fill, {1200, 600});
//   QByteArray svg = RenderChartSvg(fill, {1200, 600}, title);
//
// The line and point series are drawn as one path each (a series' points
// as one path of circles), so that an SVG opens in a drawing program with
// one object per series. Qt Charts draws through the graphics view: a
// QApplication must exist (the offscreen platform serves).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "catalogue/model/picture.h"

class QChart;
class QPainter;

// Gives a new, empty chart its series and axes.
using TChartFiller = std::function<void(QChart& Chart)>;

// The chart drawn at Size (px) into a new 24-bit picture on white.
QImage RenderChartImage(const TChartFiller& Fill, QSize Size);

// The chart laid out at Size (px) as a picture for printing: painted as
// vectors where the page is drawn (ChartPicture, chart_art.h).
TPicture ChartPictureOf(const TChartFiller& Fill, QSize Size);

// The chart drawn at Size (px) as an SVG document titled Title.
// An SVG document of Size (px) titled Title, drawn by Paint.
QByteArray PaintSvg(QSize Size, const QString& Title,
                    const std::function<void(QPainter& Painter)>& Paint);
QByteArray RenderChartSvg(const TChartFiller& Fill, QSize Size, const QString& Title);
