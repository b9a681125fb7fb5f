#pragma once

// The results charts (series and axes computed by
// catalogue/calc/results_curves.h) drawn on screen with Qt Charts, into the
// chart of a results page, and on paper (the print dialog, its preview and
// velmora-cli) as a picture that carries the chart as vectors, laid out
// without Qt Charts (catalogue/print/results_chart_drawing.h) in the same
// words, colours and font.
//
//   TResultsChart data = MeasurementResultsChart(entry, band);
//   FillResultsChart(*view->chart(), data);                // on screen
//   TPicture chart = ResultsChartPicture(data, {900, 360});  // for printing
//
// Qt Charts draws through the graphics view, so a QApplication must exist
// (the offscreen platform serves); the printed chart needs a
// QGuiApplication for its fonts.

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include "catalogue/calc/results_curves.h"
#include "catalogue/model/picture.h"
#include "catalogue/print/results_chart_drawing.h"

class QChart;

// The picture size of a chart that has no size of its own, px.
inline constexpr QSize kResultsChartDefaultSize{900, 360};

// Gives Chart the look of a results chart: small margins, legend at the
// right. Once, when the chart is made.
void SetupResultsChart(QChart& Chart);

// Replaces the series and axes of Chart by those of Data. The chart keeps a
// left and a right value axis; one that Data does not use is hidden and
// has no caption.
void FillResultsChart(QChart& Chart, const TResultsChart& Data);

// The one font of a results chart's texts: a little smaller than the
// window's, so that the plot, all level labels and six legend entries fit
// the low page area.
QFont ResultsChartFont();

// The words of Data's axes and legend.
TResultsChartLabels ResultsChartLabels(const TResultsChart& Data);

// The chart of Data as a picture for printing (ChartPicture, chart_art.h),
// its modes numbered as on paper (OnPaper): laid out once at Size in plain
// primitives (LayOutResultsChart) with the words and the font of the
// window's chart, and painted as vectors where the page is drawn, without
// a Qt Charts chart.
TPicture ResultsChartPicture(const TResultsChart& Data, QSize Size = kResultsChartDefaultSize);

// Where ResultsChartPicture(Data, Size) puts the parts of the chart, px of
// the picture.
TResultsChartDrawing PrintedResultsChartLayout(const TResultsChart& Data, QSize Size);

// The name of a series as the legend shows it; a mode is numbered from
// FirstModeNumber (TResultsChart).
QString ResultsCurveName(const TResultsCurve& Curve, int FirstModeNumber = 0);

// Data as printed: its modes numbered as the report's tables number them.
TResultsChart OnPaper(TResultsChart Data);
