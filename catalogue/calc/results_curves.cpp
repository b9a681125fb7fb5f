#include "catalogue/calc/results_curves.h"

#include <algorithm>
#include <climits>
#include <span>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/evaluate_polynomial.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/wind_profile.h"

namespace {

// Value axes are widened by these factors around the values shown.
constexpr double kRangeBelow = 0.95;
constexpr double kRangeAbove = 1.05;

// The measurement chart's level axis, dB.
constexpr double kMinAxisLevel = 0.0;
constexpr double kMaxAxisLevel = 150.0;
constexpr double kAxisLevelStep = 25.0;
// Each point series ends with one fixed point at 25 m/s.
constexpr double kPlaceholderSpeed = 25.0;
constexpr double kPlaceholderLevel = 20.0;
constexpr double kPlaceholderBackgroundLevel = 35.0;
// The fitted lines run from cut-in to cut-out speed, which the general page
// keeps within 0..50 m/s; a damaged file cannot make them longer.
constexpr int kMinFitSpeed = 0;
constexpr int kMaxFitSpeed = 50;

bool IsValue(double Value) {
  return Value > kNoValue;
}

// An axis that Qt can draw: an empty or inverted range (no value at all, or
// one value 0) gets a width of 1.
TChartAxis Axis(TAxisQuantity Quantity, double Low, double High) {
  if (!(Low < High)) {
    Low = std::min(Low, High);
    High = Low + 1;
  }
  return TChartAxis{Quantity, Low, High, 0};
}

TResultsChart AllModes(const TTurbineProductInformation& Entry, bool SoundPower) {
  TResultsChart chart;
  // The range starts inverted so that the first value sets both ends.
  double low = INT_MAX;
  double high = 0;
  const TModeInformationList& modes = Entry.ModeInformationList();
  for (int mode = 0; mode < modes.Count(); ++mode) {
    TResultsCurve curve;
    curve.Role = SoundPower ? crModeSoundPower : crModePower;
    curve.Mode = mode;
    for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed) {
      const double value = SoundPower ? modes[mode].LwHubHeight()[speed]
                                      : static_cast<double>(modes[mode].Power()[speed]);
      // Sound power counts above 0; a power counts unless it is unset.
      if (SoundPower ? !(value > 0) : !IsValue(value)) continue;
      curve.Points.push_back({static_cast<double>(speed), value});
      low = std::min(low, value);
      high = std::max(high, value);
    }
    chart.Curves.push_back(std::move(curve));
  }
  const TAxisQuantity quantity = SoundPower ? aqSoundPower : aqPower;
  chart.Left =
      low > high ? Axis(quantity, 0, 0) : Axis(quantity, kRangeBelow * low, kRangeAbove * high);
  return chart;
}

// One mode: sound power on the left, power on the right, each only when
// its values vary.
TResultsChart OneMode(const TTurbineProductInformation& Entry, int Mode) {
  TResultsChart chart;
  const TModeInformationList& modes = Entry.ModeInformationList();
  if (Mode < 0 || Mode >= modes.Count()) return chart;
  const TModeInfo& info = modes[Mode];
  TResultsCurve lw{crNoise, Mode, true, false, {}};
  TResultsCurve power{crPower, Mode, true, true, {}};
  for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed) {
    if (info.LwHubHeight()[speed] > 0)
      lw.Points.push_back({static_cast<double>(speed), info.LwHubHeight()[speed]});
    if (IsValue(info.Power()[speed]))
      power.Points.push_back(
          {static_cast<double>(speed), static_cast<double>(info.Power()[speed])});
  }
  const auto add = [&chart](TResultsCurve& Curve, TChartAxis& Axis, TAxisQuantity Quantity) {
    if (Curve.Points.empty()) return;
    const auto [lowest, highest] = std::minmax_element(
        Curve.Points.begin(), Curve.Points.end(),
        [](const TCurvePoint& A, const TCurvePoint& B) { return A.Value < B.Value; });
    if (lowest->Value == highest->Value) return;
    Axis = ::Axis(Quantity, kRangeBelow * lowest->Value, kRangeAbove * highest->Value);
    chart.Curves.push_back(std::move(Curve));
  };
  add(lw, chart.Left, aqSoundPower);
  add(power, chart.Right, aqPower);
  return chart;
}

// The band's level of a point, or the energetic sum of its bands for the
// total (Band == size of Levels).
double BandOrTotal(TStridedSpan<const double> Levels, int Band) {
  if (Band >= static_cast<int>(Levels.size())) return TDecibel::Add(Levels.ToVector());
  return Levels[static_cast<size_t>(Band)];
}

double Polynomial(const TFitTable& Fits, int Band, double X) {
  if (Band < 0 || Band >= static_cast<int>(Fits.Rows())) return 0.0;
  return EvaluatePolynomial(Fits[static_cast<size_t>(Band)], X);
}

void AddPoint(TResultsCurve& Curve, double Speed, double Value) {
  if (IsValue(Speed) && IsValue(Value)) Curve.Points.push_back({Speed, Value});
}

}  // namespace

TResultsChart ProductResultsChart(const TTurbineProductInformation& Entry, int View) {
  if (View == kProductViewLw || View == kProductViewPower)
    return AllModes(Entry, View == kProductViewLw);
  return OneMode(Entry, View - kFirstProductModeView);
}

TResultsChart MeasurementResultsChart(const TTurbineMeasurementInformation& Entry, int Band) {
  TResultsChart chart;
  chart.Left = TChartAxis{aqLevels, kMinAxisLevel, kMaxAxisLevel, kAxisLevelStep};
  if (Band < 0) return chart;
  const int bands = Entry.SpectrumSize();
  const bool total = Band >= bands;
  const bool withBackground = Entry.NrOfValidBackgroundMeasurements() > 0;

  // The measured points after background correction.
  TResultsCurve corrected{crCorrectedLevels, -1, false, false, {}};
  for (const auto point : Entry.MeasurementList())
    AddPoint(corrected, point.V10(), BandOrTotal(point.CorrectedLw(), Band));
  corrected.Points.push_back({kPlaceholderSpeed, kPlaceholderLevel, true});
  chart.Curves.push_back(std::move(corrected));

  if (withBackground) {
    TResultsCurve background{crBackgroundLevels, -1, false, false, {}};
    for (const auto point : Entry.BackgroundList())
      AddPoint(background, point.V10(), BandOrTotal(point.LwSpectrum(), Band));
    background.Points.push_back({kPlaceholderSpeed, kPlaceholderBackgroundLevel, true});
    chart.Curves.push_back(std::move(background));
  }

  // The measured points at their hub-height wind speed; an undefined
  // profile leaves them out.
  TResultsCurve hubHeight{crHubHeightLevels, -1, false, false, {}};
  if (WindProfileDefined(Entry.HubHeight(), Entry.Roughness())) {
    const double factor = WindProfileFactor(Entry.HubHeight(), Entry.Roughness());
    for (const auto point : Entry.MeasurementList())
      if (IsValue(point.V10()))
        AddPoint(hubHeight, point.V10() * factor, BandOrTotal(point.CorrectedLw(), Band));
  }
  hubHeight.Points.push_back({kPlaceholderSpeed, kPlaceholderLevel, true});
  chart.Curves.push_back(std::move(hubHeight));

  // The evaluated sound power, per band with the relative spectrum.
  TResultsCurve lw{crSoundPower, -1, false, false, {}};
  const std::vector<double>& spectrum = Entry.Spectrum();
  const double relative = !total && Band < static_cast<int>(spectrum.size())
                              ? spectrum[static_cast<size_t>(Band)]
                              : 0.0;
  for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed)
    if (Entry.Lw()[speed] > 0)
      lw.Points.push_back({static_cast<double>(speed), Entry.Lw()[speed] + relative});
  chart.Curves.push_back(std::move(lw));

  const int cutIn = std::max(Entry.CutInSpeed(), kMinFitSpeed);
  const int cutOut = std::min(Entry.CutOutSpeed(), kMaxFitSpeed);
  if (withBackground) {
    TResultsCurve fit{crBackgroundFit, -1, true, false, {}};
    for (int speed = cutIn; speed <= cutOut; ++speed)
      fit.Points.push_back(
          {static_cast<double>(speed), Polynomial(Entry.BGResVector(), Band, speed)});
    chart.Curves.push_back(std::move(fit));
  }

  // The fit against hub-height speed, held flat beyond the highest measured
  // speed.
  TResultsCurve fit{crLevelFit, -1, true, false, {}};
  const int vMax = Entry.GetVMax();
  for (int speed = cutIn; speed <= cutOut; ++speed) {
    const double at = vMax > 0 && speed > vMax ? vMax : speed;
    fit.Points.push_back({static_cast<double>(speed), Polynomial(Entry.ResVector(), Band, at)});
  }
  chart.Curves.push_back(std::move(fit));
  return chart;
}
