#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <span>
#include <string>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/noise_contours.h"
#include "catalogue/calc/noise_grid.h"
#include "catalogue/print/noise_bands.h"

class QPainter;

// What a drawing of a noise map shows: one speed of a grid, its contour
// lines, when given the turbines and receivers of the layout, and the
// coordinate reference system named under the legend.
struct TNoiseMapScene {
  const TNoiseGrid* Grid = nullptr;
  int SpeedIndex = 0;
  std::span<const TContourLine> Lines;
  const TImmissionLayout* Layout = nullptr;  // none: the map alone
  std::string CoordinateSystem;              // "EPSG:25832"; empty: local metres
};

// Draws Scene into Target (painter units, px for images): the map north up
// at one scale in both directions, its 5 dB bands, the contour lines, the
// turbines (triangles) and receivers (squares) with their names, a north
// arrow, a scale bar, and at the right the legend of the bands with the
// wind speed and the coordinate reference system.
void DrawNoiseMap(QPainter& Painter, const QRectF& Target, const TNoiseMapScene& Scene);

// A picture size for Grid: the map MapSide px on its longer side and the
// legend beside it.
QSize NoiseMapPictureSize(const TNoiseGrid& Grid, int MapSide = 1200);

// The drawing as a picture of Size (px) on white, and as an SVG document.
QImage NoiseMapImage(const TNoiseMapScene& Scene, QSize Size);
QByteArray NoiseMapSvg(const TNoiseMapScene& Scene, QSize Size);
