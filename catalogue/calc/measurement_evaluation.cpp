#include "catalogue/calc/measurement_evaluation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "catalogue/calc/a_weighting.h"
#include "catalogue/calc/decibel.h"
#include "catalogue/calc/evaluate_polynomial.h"
#include "catalogue/calc/least_square_line_calculator.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/model_constants.h"

namespace {

// The measured band levels taken as corrected.
void TakeLevelsAsCorrected(TMeasurementList& Points) {
  for (const auto Point : Points) {
    const TStridedSpan<double> Levels = Point.LwSpectrum();
    const TStridedSpan<double> Corrected = Point.CorrectedLw();
    for (size_t I = 0; I < Levels.size(); ++I) Corrected[I] = Levels[I];
  }
}

// Hub-height speed of a V10 speed: the profile factor, then the weather
// correction where the weather differs from the reference.
struct TSpeedConversion {
  explicit TSpeedConversion(const TTurbineMeasurementInformation& Entry)
      : Profile(WindProfileFactor(Entry.HubHeight(), Entry.Roughness())),
        // Exact comparisons: only values other than the reference weather correct.
        Corrects(Entry.Pressure() != kReferencePressure || Entry.Temp() != kReferenceTemperature),
        Weather(CorrectSpeedForWeather(1.0, Entry.Temp(), Entry.Pressure())) {}
  double operator()(double V10) const {
    const double V = V10 * Profile;
    return Corrects ? V * Weather : V;
  }
  double Profile;
  bool Corrects;
  double Weather;  // factor of CorrectSpeedForWeather
};

// The relative spectrum of a result table whose row totals are known.
std::vector<double> AverageRelativeSpectrum(const TResultTable& Table,
                                            const std::vector<double>& RowTotals) {
  const Eigen::Index Columns = Table.cols();
  std::vector<double> Average(static_cast<size_t>(Columns), 0.0);
  if (Table.rows() == 0) return Average;
  for (Eigen::Index Row = 0; Row < Table.rows(); ++Row) {
    const double Total = RowTotals[static_cast<size_t>(Row)];
    for (Eigen::Index B = 0; B < Columns; ++B)
      Average[static_cast<size_t>(B)] += Table(Row, B) - Total;
  }
  for (double& A : Average) A /= static_cast<double>(Table.rows());
  const double Total = TDecibel::Add(Average);
  for (double& A : Average) A -= Total;
  return Average;
}

double RowTotal(const TResultTable& Table, Eigen::Index Row) {
  return TDecibel::Add(
      std::span<const double>(Table.row(Row).data(), static_cast<size_t>(Table.cols())));
}

}  // namespace

double LpToLw(double L, double R) {
  if (!(R > 0.0)) return L;
  return L + 20.0 * std::log10(R) + kDistanceTermOffset;
}

double PointHubHeightSpeed(const TTurbineMeasurementInformation& Entry, double V10) {
  return TSpeedConversion(Entry)(V10);
}

void CorrectForBackground(TTurbineMeasurementInformation& Entry) {
  const int S = Entry.SpectrumSize();
  TMeasurementList& Points = Entry.MeasurementList();
  const TBackgroundList& Background = Entry.BackgroundList();
  const int NB = Entry.NrOfValidBackgroundMeasurements();

  if (NB == 0) {
    TakeLevelsAsCorrected(Points);
    return;
  }

  const int Type = Entry.BackgroundCorrectionType();
  const bool Subtracts = Type == TTurbineMeasurementInformation::kBackgroundCorrection3dB ||
                         Type == TTurbineMeasurementInformation::kBackgroundCorrection6dB;
  const double Criterion = Type == TTurbineMeasurementInformation::kBackgroundCorrection3dB
                               ? kBackgroundCriterion3dB
                               : kBackgroundCriterion6dB;

  TFitTable& BGResVector = Entry.BGResVector();
  std::vector<double> Bands(static_cast<size_t>(S));  // one point's levels side by side
  TLeastSquareLine_Calculator Fit(TTurbineMeasurementInformation::kBackgroundFitCoefficients, NB);
  for (int I = 0; I <= S; ++I) {
    Fit.Restart(NB);
    for (const auto Point : Background) {
      if (!(Point.V10() > 0.0)) continue;
      const double Y = I < S ? Point.LwSpectrum()[static_cast<size_t>(I)]
                             : TDecibel::Add(Point.LwSpectrum().CopyTo(Bands));
      Fit.AddXY(Point.V10(), Y);
    }
    Fit.Calculate(BGResVector[static_cast<size_t>(I)]);
  }

  // The bands of each point against the background at its speed (the
  // total is fitted, not corrected). Unknown types leave CorrectedLw as it was.
  if (Type == TTurbineMeasurementInformation::kNoBackgroundCorrection) {
    TakeLevelsAsCorrected(Points);
    return;
  }
  if (!Subtracts) return;
  std::vector<double> BG(static_cast<size_t>(S));          // background at the point's speed
  std::vector<double> Difference(static_cast<size_t>(S));  // level minus background
  for (const auto Point : Points) {
    const std::span<const double> Levels = Point.LwSpectrum().CopyTo(Bands);
    const TStridedSpan<double> Corrected = Point.CorrectedLw();
    for (size_t I = 0; I < static_cast<size_t>(S); ++I)
      BG[I] = EvaluatePolynomial(BGResVector[I], Point.V10());
    TDecibel::Subtract(Levels, BG, Difference);
    for (size_t I = 0; I < static_cast<size_t>(S); ++I)
      Corrected[I] = BG[I] > Levels[I] - Criterion ? kNoValue : Difference[I];
  }
}

std::vector<double> AverageRelativeSpectrum(const TResultTable& Table) {
  std::vector<double> RowTotals(static_cast<size_t>(Table.rows()));
  for (Eigen::Index Row = 0; Row < Table.rows(); ++Row)
    RowTotals[static_cast<size_t>(Row)] = RowTotal(Table, Row);
  return AverageRelativeSpectrum(Table, RowTotals);
}

void MeasuredSpeedRange(const TTurbineMeasurementInformation& Entry, int& VMin, int& VMax) {
  // Bounds that leave the fits unheld when no point lies beyond them.
  constexpr double kHighestVMin = 50.0;
  constexpr double kLowestVMax = 0.0;
  const double Factor = WindProfileFactor(Entry.HubHeight(), Entry.Roughness());
  double Lowest = kHighestVMin;
  double Highest = kLowestVMax;
  for (const auto Point : Entry.MeasurementList()) {
    if (!(Point.V10() > 0.0)) continue;
    Lowest = std::min(Lowest, Point.V10() * Factor);
    Highest = std::max(Highest, Point.V10() * Factor);
  }
  // Far beyond any wind speed, but inside the range of an int.
  constexpr double kSpeedLimit = 1e6;
  VMin = static_cast<int>(std::floor(std::clamp(Lowest, -kSpeedLimit, kSpeedLimit)));
  VMax = static_cast<int>(std::ceil(std::clamp(Highest, -kSpeedLimit, kSpeedLimit)));
}

bool CanEvaluate(const TTurbineMeasurementInformation& Entry) {
  return Entry.NrOfValidMeasurement() > 0 &&
         WindProfileDefined(Entry.HubHeight(), Entry.Roughness());
}

bool RecalcMeasurementLw(TTurbineMeasurementInformation& Entry) {
  TResultTable Table;
  return RecalcMeasurementLw(Entry, Table);
}

bool RecalcMeasurementLw(TTurbineMeasurementInformation& Entry, TResultTable& Table) {
  Table.resize(0, 0);
  if (!CanEvaluate(Entry)) return false;

  const int S = Entry.SpectrumSize();
  const TMeasurementList& Points = Entry.MeasurementList();

  // Step A: background correction.
  CorrectForBackground(Entry);

  // Step B: cubic fits against the hub-height speed. Only points with a
  // wind speed can be placed in a fit against wind speed.
  const TSpeedConversion HubHeightSpeed(Entry);
  std::vector<double> Speeds;  // hub-height speed of each point, m/s
  Speeds.reserve(static_cast<size_t>(Points.Count()));
  for (const auto Point : Points)
    Speeds.push_back(Point.V10() > 0.0 ? HubHeightSpeed(Point.V10()) : 0.0);

  TFitTable& ResVector = Entry.ResVector();
  // The samples of every band, gathered point by point: band B holds
  // SampleCount[B] samples from B * NrOfPoints on.
  const size_t NrOfPoints = static_cast<size_t>(Points.Count());
  std::vector<double> SampleX(static_cast<size_t>(S) * NrOfPoints);
  std::vector<double> SampleY(static_cast<size_t>(S) * NrOfPoints);
  std::vector<size_t> SampleCount(static_cast<size_t>(S), 0);
  std::vector<double> TotalX, TotalY;
  TotalX.reserve(NrOfPoints);
  TotalY.reserve(NrOfPoints);
  std::vector<double> Bands(static_cast<size_t>(S));  // one point's levels side by side
  for (size_t P = 0; P < NrOfPoints; ++P) {
    const TConstMeasurementRef Point = Points[static_cast<int>(P)];
    if (!(Point.V10() > 0.0)) continue;
    const std::span<const double> Corrected = Point.CorrectedLw().CopyTo(Bands);
    for (size_t B = 0; B < static_cast<size_t>(S); ++B) {
      if (!(Corrected[B] > kNoValue)) continue;
      const size_t Index = B * NrOfPoints + SampleCount[B]++;
      SampleX[Index] = Speeds[P];
      SampleY[Index] = Corrected[B];
    }
    TotalX.push_back(Speeds[P]);
    TotalY.push_back(TDecibel::Add(Corrected));
  }
  TLeastSquareLine_Calculator Fit(TTurbineMeasurementInformation::kFitCoefficients, 0);
  for (size_t B = 0; B <= static_cast<size_t>(S); ++B) {
    const bool Total = B == static_cast<size_t>(S);
    const size_t N = Total ? TotalX.size() : SampleCount[B];
    const double* X = Total ? TotalX.data() : SampleX.data() + B * NrOfPoints;
    const double* Y = Total ? TotalY.data() : SampleY.data() + B * NrOfPoints;
    Fit.Restart(static_cast<int>(N));
    for (size_t K = 0; K < N; ++K) Fit.AddXY(X[K], Y[K]);
    Fit.Calculate(ResVector[B]);
  }

  // Step C: the measured range of hub-height speeds, whole m/s.
  int VMin = 0;
  int VMax = 0;
  MeasuredSpeedRange(Entry, VMin, VMax);

  // Step D: band levels and sound power per hub-height speed.
  const bool Linear = Entry.ResultType() == mtLinear;
  // Sound power at the first LAeq sample's distance: the same term for every level.
  const double Distance = Entry.DeltaLList().IsEmpty() ? 0.0 : Entry.DeltaLList()[0].Distance();
  const double DistanceTerm = LpToLw(0.0, Distance);
  Table.resize(kWindSpeedCount, S);
  std::vector<double> RowTotals(kWindSpeedCount, kNoValue);
  TWindSpeeds& Lw = Entry.Lw();
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const Eigen::Index Row = V - kMinWindSpeed;
    if (V < Entry.CutInSpeed() || V > Entry.CutOutSpeed()) {
      Lw[V] = kNoValue;
      Table.row(Row).setConstant(kNoValue);
      continue;
    }
    // The fits are held constant beyond the measured range.
    int U = V;
    if (VMax > 0 && V > VMax) {
      U = VMax;
    } else if (VMin > 0 && V < VMin) {
      U = VMin;
    }
    for (int B = 0; B < S; ++B) {
      double L = EvaluatePolynomial(ResVector[static_cast<size_t>(B)], U);
      if (Linear) L += AWeightingCorrection(S, B);
      Table(Row, B) = L + DistanceTerm;
    }
    RowTotals[static_cast<size_t>(Row)] = RowTotal(Table, Row);
    Lw[V] = RowTotals[static_cast<size_t>(Row)] + Entry.DirectionCorrection();
  }

  // Step E: relative spectrum (a row of -200 has the total -200).
  const std::vector<double> Spectrum = AverageRelativeSpectrum(Table, RowTotals);
  Entry.Spectrum().assign(Spectrum.begin(), Spectrum.end());
  return true;
}
