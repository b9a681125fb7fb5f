#pragma once

#include <QImage>
#include <span>

#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"

// A picture of one speed of a noise map: a pixel per node coloured by its
// 5 dB band (from 30 dB(A); below it and without a level transparent), the
// contour lines in black, and a legend of the bands with the wind speed at
// the right. Larger grids are drawn at most MaxSide pixels on their longer
// side (nearest node).
QImage RenderNoiseMapImage(const TNoiseGrid& Grid, int SpeedIndex,
                           std::span<const TContourLine> Lines, int MaxSide = 2000);

// The fill colour of Level (dB(A)); transparent below 30 dB(A) and for no level.
QRgb NoiseBandColour(float Level);
