#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include "catalogue/calc/noise_grid.h"

class QPainter;

// The band colours of one speed of Grid, a pixel per node (rows north
// first), at most MaxSide pixels on the longer side (nearest node).
QImage NoiseBandImage(const TNoiseGrid& Grid, int SpeedIndex, int MaxSide = 2000);

// The legend of the bands with the wind speed (m/s) above them, its top
// left corner at TopLeft (px), NoiseLegendSize() in size, on a white ground.
void DrawNoiseLegend(QPainter& Painter, QPointF TopLeft, int Speed);
QSizeF NoiseLegendSize();

// The fill colour of Level (dB(A)); transparent below 30 dB(A) and for no level.
QRgb NoiseBandColour(float Level);
