#pragma once

// The results charts of both entry kinds as data: every series with the
// wind speeds and values it plots, and the ranges of the value axes. The
// results pages, the print dialog and velmora-cli draw these through one
// renderer, so that all three show the same chart.
//
//   TResultsChart chart = ProductResultsChart(entry, kProductViewLw);
//   for (const TResultsCurve& curve : chart.Curves) ...
//
// The wind speed axis always runs from 1 to 25 m/s. Levels and powers at
// the no-value mark (-200) are no points and are left out.

#include <vector>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

// What a series shows; the renderer names and colours it by this.
enum TCurveRole {
  crModeSoundPower,    // hub-height sound power of mode Mode, all-modes view
  crModePower,         // power of mode Mode, all-modes view
  crNoise,             // hub-height sound power of the one mode shown
  crPower,             // power of the one mode shown
  crCorrectedLevels,   // measured points after background correction, at V10
  crBackgroundLevels,  // background points at V10
  crHubHeightLevels,   // measured points at their hub-height wind speed
  crSoundPower,        // evaluated sound power per hub-height wind speed
  crBackgroundFit,     // fitted background level over V10
  crLevelFit,          // fitted level over hub-height speed, held beyond the measured range
};

// What a value axis measures; aqNone: the axis is not shown.
enum TAxisQuantity { aqNone, aqSoundPower, aqPower, aqLevels };

struct TCurvePoint {
  double Speed = 0;  // m/s
  double Value = 0;  // dB or kW
  // A point that only holds the axes open, shown without a marker.
  bool Placeholder = false;
};

struct TResultsCurve {
  TCurveRole Role = crSoundPower;
  int Mode = -1;           // operating mode (from 0) for the mode roles
  bool Line = true;        // a line through the points; false: the points alone
  bool RightAxis = false;  // drawn against the right value axis
  std::vector<TCurvePoint> Points;
};

struct TChartAxis {
  TAxisQuantity Quantity = aqNone;
  double Min = 0;
  double Max = 1;
  double Step = 0;  // between labelled ticks; 0: the renderer chooses
};

struct TResultsChart {
  std::vector<TResultsCurve> Curves;
  TChartAxis Left;
  TChartAxis Right;
  // The number the legend gives the first mode: 0 on the pages (as their
  // lists count), 1 on paper (as the report's tables count).
  int FirstModeNumber = 0;
};

// Views of a product entry's results: all modes' sound power, all modes'
// power, then one view per mode (kFirstProductModeView + mode).
inline constexpr int kProductViewLw = 0;
inline constexpr int kProductViewPower = 1;
inline constexpr int kFirstProductModeView = 2;

TResultsChart ProductResultsChart(const TTurbineProductInformation& Entry, int View);

// Band is a band index of the entry's spectrum, or its spectrum size for
// the total over all bands.
TResultsChart MeasurementResultsChart(const TTurbineMeasurementInformation& Entry, int Band);
