#pragma once

#include <Eigen/Core>
#include <vector>

#include "catalogue/model/turbine_measurement_information.h"

// Evaluation of a measurement entry: background correction of the measured
// band levels, polynomial fits against hub-height wind speed, and the
// A-weighted sound power per whole hub-height wind speed with the relative
// spectrum.

// Band levels of the results, dB: row v - 1 for the hub-height wind speed v
// = 1..25 m/s, one column per band.
using TResultTable = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Criteria of the background correction types 1 and 2, dB: a band level that
// is not at least this far above the background is dropped.
inline constexpr double kBackgroundCriterion3dB = 3.0;
inline constexpr double kBackgroundCriterion6dB = 6.0;
// Term of the sound power of a level measured at distance R: 20 log10(R) + 5 dB.
inline constexpr double kDistanceTermOffset = 5.0;

// Sound power level of a level L (dB) measured at distance R (m):
// L + 20 log10(R) + 5 for R > 0, otherwise L unchanged.
double LpToLw(double L, double R);

// The hub-height wind speed of a point, m/s: V10 carried by the wind profile
// of the entry, then corrected for the weather when Temp or Pressure differ
// from 288 K and 101.3 kPa. The profile must be defined
// (WindProfileDefined of the entry's hub height and roughness).
double PointHubHeightSpeed(const TTurbineMeasurementInformation& Entry, double V10);

// The whole hub-height speeds (profile only, no weather correction) between
// which the fits are evaluated: VMin is the lowest speed of the points with
// V10 > 0 (at most 50) rounded down, VMax the highest (at least 0) rounded
// up. Points without a wind speed do not widen the range. The profile must be
// defined.
void MeasuredSpeedRange(const TTurbineMeasurementInformation& Entry, int& VMin, int& VMax);

// Background correction of every measured point into CorrectedLw. Without a
// background point of V10 > 0 the measured levels are taken as they are
// (BGResVector keeps its values). Otherwise a quadratic of each band level
// and of the total is fitted against V10 through the background points
// (stored in BGResVector), and each band level of each point is corrected
// by the background at its V10: type 0 keeps the level; types 1 and 2 drop
// it (-200) when the background is not below the level minus 3 or 6 dB and
// subtract the background energy otherwise; other types leave CorrectedLw
// as it was.
void CorrectForBackground(TTurbineMeasurementInformation& Entry);

// Whether the evaluation can run: at least one valid measured point and a
// defined wind profile. Otherwise it changes nothing in the entry.
bool CanEvaluate(const TTurbineMeasurementInformation& Entry);

// Relative spectrum of a result table: the mean over all rows (including
// rows of -200 outside cut-in and cut-out, which add 0) of each band minus
// the row's total, normalised so that the bands sum to 0 dB.
std::vector<double> AverageRelativeSpectrum(const TResultTable& Table);

// The whole evaluation: CorrectForBackground; a cubic of each corrected band
// level (points with V10 > 0 and a corrected level above -200) and of the
// total (points with V10 > 0) against the hub-height speed into ResVector;
// the band levels at 1..25 m/s (the fits held constant beyond the
// MeasuredSpeedRange; A-weighted when the entry's levels are linear; converted to sound
// power at the first LAeq sample's distance) summed into Lw plus
// DirectionCorrection, -200 outside cut-in and cut-out; the relative
// Spectrum.
//
// Returns false and changes nothing when there is no point with V10 > 0 or
// the wind profile is undefined (roughness 0 or less, 10 m or more, or no
// hub height): the entry keeps its previous results.
bool RecalcMeasurementLw(TTurbineMeasurementInformation& Entry);

// The same, also returning the band levels per hub-height speed behind Lw
// (left empty when the evaluation does not run).
bool RecalcMeasurementLw(TTurbineMeasurementInformation& Entry, TResultTable& Table);
