/*
 * Checks the evaluation of a turbine noise measurement against a second, plainly written
 * calculation. MeasurementInput makes repeatable data; MakeEntry loads it into a
 * TTurbineMeasurementInformation for RecalcMeasurementLw, and ReferenceEvaluation works out the
 * expected values from the same input. Both go from background fits to corrected levels, then to
 * fits over hub-height wind speed, and last to Lw per speed and the relative spectrum. Further
 * tests pin down single steps and the inputs for which earlier results must stay as they are. A
 * level of -200 means no level throughout.
 */
#include "catalogue/calc/measurement_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "tests/catalogue/calc/calc_test_support.h"

namespace {

constexpr int kBands = 27;

// ---------------------------------------------------------------------------
// A plain reference evaluation, written out independently of the code under
// test: long double normal equations on raw x solved by Gaussian elimination,
// energies by pow(10, L / 10), the A-weighting from the IEC formula.

using Real = long double;

// Sums the normal equations into M, with the right-hand side in the extra column Order, then
// eliminates downwards and solves from the last coefficient back. It needs at least Order distinct
// x values: with fewer, a pivot becomes zero or mere rounding error and the division fails, so
// this reference cannot serve for the undetermined fits that the tested code handles.
std::vector<double> ReferenceFit(int Order, const std::vector<double>& X,
                                 const std::vector<double>& Y) {
  std::vector<std::vector<Real>> M(Order, std::vector<Real>(Order + 1, 0.0L));
  for (size_t S = 0; S < X.size(); ++S) {
    for (int I = 0; I < Order; ++I) {
      for (int J = 0; J < Order; ++J) M[I][J] += std::pow(Real(X[S]), I) * std::pow(Real(X[S]), J);
      M[I][Order] += Real(Y[S]) * std::pow(Real(X[S]), I);
    }
  }
  for (int C = 0; C < Order; ++C) {
    int Pivot = C;
    // Taking the largest remaining entry as pivot limits rounding error, which matters here
    // because powers of raw x differ widely in size.
    for (int R = C + 1; R < Order; ++R)
      if (std::fabs(M[R][C]) > std::fabs(M[Pivot][C])) Pivot = R;
    std::swap(M[C], M[Pivot]);
    for (int R = C + 1; R < Order; ++R) {
      const Real F = M[R][C] / M[C][C];
      for (int K = C; K <= Order; ++K) M[R][K] -= F * M[C][K];
    }
  }
  std::vector<double> Coefficients(Order);
  for (int R = Order - 1; R >= 0; --R) {
    Real V = M[R][Order];
    for (int K = R + 1; K < Order; ++K) V -= M[R][K] * Real(Coefficients[K]);
    Coefficients[R] = double(V / M[R][R]);
  }
  return Coefficients;
}

double ReferencePolynomial(const std::vector<double>& C, double X) {
  Real Sum = 0;
  for (size_t K = 0; K < C.size(); ++K) Sum += Real(C[K]) * std::pow(Real(X), Real(K));
  return double(Sum);
}

// 10 log10 of the summed energies of the levels above -200; -200 for none.
double ReferenceSum(const std::vector<double>& Levels) {
  Real Energy = 0;
  for (const double L : Levels)
    if (L > -200) Energy += std::pow(10.0L, Real(L) / 10);
  return Energy > 0 ? double(10 * std::log10(Energy)) : -200.0;
}

// Band 16 is 1000 Hz and ten bands make a factor of ten, so band 0 lies near 25 Hz and band 26 at
// 10 kHz. The result is rounded to 0.1 dB, as in tabulated weightings; an unrounded curve would
// miss the level tolerance.
double ReferenceAWeighting(int Band) {
  const double F = 1000.0 * std::pow(10.0, (Band - 16) / 10.0);
  const double F2 = F * F;
  const double RA = std::pow(12194.0, 2) * F2 * F2 /
                    ((F2 + 20.6 * 20.6) * std::sqrt((F2 + 107.7 * 107.7) * (F2 + 737.9 * 737.9)) *
                     (F2 + 12194.0 * 12194.0));
  return std::round((20.0 * std::log10(RA) + 2.0) * 10.0) / 10.0;
}

struct TReferencePoint {
  double V10;
  std::vector<double> Levels;
};

// CutIn and CutOut are both inclusive. Linear means the levels still need the A-weighting, and a
// Distance of 0 leaves out the distance term.
struct TReferenceInput {
  double HubHeight, Roughness, Temp, Pressure, Distance, DirectionCorrection;
  int CutIn, CutOut;
  bool Linear;
  std::vector<TReferencePoint> Points, Background;
};

// BGFits and Fits hold one row per band plus a last row, index kBands, for the summed level. Lw is
// indexed by wind speed from 1 to 25, and element 0 is left unset.
struct TReferenceResult {
  std::vector<std::vector<double>> Corrected, BGFits, Fits;
  double Lw[26];
  std::vector<double> Spectrum;
};

// Background type 1 (3 dB criterion); every point has a wind speed.
TReferenceResult ReferenceEvaluation(const TReferenceInput& In) {
  TReferenceResult Out;
  // Profile carries a speed from 10 m up to the hub; for 80 m and a roughness of 0.05 m it is
  // log10(1600) / log10(200) = 1.392. It needs a roughness above 0 and other than 10, or the
  // logarithms break down.
  const double Profile = std::log10(In.HubHeight / In.Roughness) / std::log10(10.0 / In.Roughness);
  const double Weather = std::pow((In.Temp * 101.3) / (In.Pressure * 288.0), 1.0 / 3.0);

  std::vector<double> BX;
  for (const TReferencePoint& B : In.Background) BX.push_back(B.V10);
  for (int I = 0; I <= kBands; ++I) {
    std::vector<double> BY;
    for (const TReferencePoint& B : In.Background)
      BY.push_back(I < kBands ? B.Levels[I] : ReferenceSum(B.Levels));
    Out.BGFits.push_back(ReferenceFit(3, BX, BY));
  }
  for (const TReferencePoint& P : In.Points) {
    std::vector<double> C(kBands);
    for (int I = 0; I < kBands; ++I) {
      // The background is fitted over the speed at 10 m, so it is read at V10 directly, without
      // the profile or weather factor.
      const double BG = ReferencePolynomial(Out.BGFits[I], P.V10);
      const double L = P.Levels[I];
      // A background exactly 3 dB below is still subtracted, because the comparison is strict.
      // Dropping closer ones also keeps the argument of the logarithm positive.
      C[I] = BG > L - 3 ? -200.0
                        : double(10 * std::log10(std::pow(10.0L, Real(L) / 10) -
                                                 std::pow(10.0L, Real(BG) / 10)));
    }
    Out.Corrected.push_back(C);
  }

  double Lowest = 50, Highest = 0;
  for (const TReferencePoint& P : In.Points) {
    Lowest = std::min(Lowest, P.V10 * Profile);
    Highest = std::max(Highest, P.V10 * Profile);
  }
  // The range of measured speeds uses the profile factor alone, while the x values of the fits
  // below also carry the weather factor. Adding the weather here could move either limit by 1 m/s
  // and change Lw beyond the range.
  const int VMin = int(std::floor(Lowest)), VMax = int(std::ceil(Highest));

  for (int I = 0; I <= kBands; ++I) {
    std::vector<double> X, Y;
    for (size_t P = 0; P < In.Points.size(); ++P) {
      const double Level = I < kBands ? Out.Corrected[P][I] : ReferenceSum(Out.Corrected[P]);
      // A dropped point is left out of that band's fit but stays in the fit of the summed level,
      // where its remaining bands still count.
      if (I < kBands && Level <= -200) continue;
      X.push_back(In.Points[P].V10 * Profile * Weather);
      Y.push_back(Level);
    }
    Out.Fits.push_back(ReferenceFit(4, X, Y));
  }

  std::vector<Real> Average(kBands, 0.0L);
  for (int V = 1; V <= 25; ++V) {
    if (V < In.CutIn || V > In.CutOut) {
      Out.Lw[V] = -200;
      continue;  // a row of -200 adds 0 to every band
    }
    // Speeds outside the measured range take the fitted value at its nearest end, since a cubic
    // can run off quickly there. With V10 from about 3 to 10 the limits become 4 and 14, so 20 m/s
    // is read at 14.
    const int U = V > VMax ? VMax : V < VMin ? VMin : V;
    std::vector<double> Row(kBands);
    for (int B = 0; B < kBands; ++B)
      Row[B] = ReferencePolynomial(Out.Fits[B], U) + (In.Linear ? ReferenceAWeighting(B) : 0.0) +
               (In.Distance > 0 ? 20 * std::log10(In.Distance) + 5 : 0.0);
    const double Total = ReferenceSum(Row);
    // The direction correction goes into Lw alone; the spectrum below is relative to Total and
    // stays free of it.
    Out.Lw[V] = Total + In.DirectionCorrection;
    for (int B = 0; B < kBands; ++B) Average[B] += Row[B] - Total;
  }
  std::vector<double> A(kBands);
  // The divisor is all 25 speeds, not just those between cut-in and cut-out. The skipped speeds
  // thus count as 0 dB and pull the average towards 0, which the normalisation that follows does
  // not undo.
  for (int B = 0; B < kBands; ++B) A[B] = double(Average[B] / 25);
  const double Sum = ReferenceSum(A);
  for (int B = 0; B < kBands; ++B) Out.Spectrum.push_back(A[B] - Sum);
  return Out;
}

// ---------------------------------------------------------------------------

// Deterministic noise in -1..1.
class TNoise {
 public:
  // The unsigned product wraps at 64 bits by definition, so the sequence is the same on each
  // platform. The upper 53 bits fill a double exactly, giving 0 up to but not including 1 before
  // the scaling.
  double Next() {
    FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(FState >> 11) / double(1ULL << 53) * 2.0 - 1.0;
  }

 private:
  uint64_t FState = 42;
};

// A one-third-octave measurement: levels rising with the wind, some bands
// (the lowest and highest) close enough to the background for points to be
// dropped there.
TReferenceInput MeasurementInput(int NrOfPoints, int NrOfBackground) {
  TNoise Noise;
  TReferenceInput In{80.0, 0.05, 298.0, 99.5, 120.0, 0.7, 3, 20, true, {}, {}};
  for (int P = 0; P < NrOfPoints; ++P) {
    // The divisor is kept at 1 or more so that a single point does not divide by zero. Speeds run
    // from 3 to 10 m/s, moved by up to 0.05.
    TReferencePoint Point{3.0 + 7.0 * P / std::max(1, NrOfPoints - 1) + 0.05 * Noise.Next(), {}};
    for (int B = 0; B < kBands; ++B)
      Point.Levels.push_back(52 - std::abs(B - 12) * 0.8 + 1.3 * Point.V10 + 1.5 * Noise.Next());
    In.Points.push_back(Point);
  }
  for (int P = 0; P < NrOfBackground; ++P) {
    TReferencePoint Point{2.5 + 8.0 * P / std::max(1, NrOfBackground - 1) + 0.05 * Noise.Next(),
                          {}};
    for (int B = 0; B < kBands; ++B) {
      // With slopes of 1.3 and 1.2 the nominal distance is Gap + 0.1 V10, so in the outer bands it
      // is about 3.9 dB at 3 m/s. Noise of up to 1.5 dB on the points then pushes some of them
      // under the 3 dB limit, while 9 dB keeps the middle bands clear of it.
      const double Gap = (B < 3 || B > 23) ? 3.6 : 9.0;  // dB below the points
      Point.Levels.push_back(52 - std::abs(B - 12) * 0.8 - Gap + 1.2 * Point.V10 + Noise.Next());
    }
    In.Background.push_back(Point);
  }
  return In;
}

// Sets correction type 1 because ReferenceEvaluation implements that criterion alone; another type
// here would make the two disagree.
std::unique_ptr<TTurbineMeasurementInformation> MakeEntry(const TReferenceInput& In) {
  auto Entry = std::make_unique<TTurbineMeasurementInformation>(kBands);
  Entry->SetHubHeight(In.HubHeight);
  Entry->SetRoughness(In.Roughness);
  Entry->SetTemp(In.Temp);
  Entry->SetPressure(In.Pressure);
  Entry->SetCutInSpeed(In.CutIn);
  Entry->SetCutOutSpeed(In.CutOut);
  Entry->SetResultType(In.Linear ? mtLinear : mtAWeighted);
  Entry->SetDirectionCorrection(In.DirectionCorrection);
  Entry->SetBackgroundCorrectionType(1);
  // Writes to sample 0 without resizing, so it relies on a new entry already having one.
  Entry->DeltaLList()[0].SetDistance(In.Distance);
  for (const TReferencePoint& P : In.Points) {
    TMeasurement Point(kBands);
    Point.SetV10(P.V10);
    Point.LwSpectrum() = P.Levels;
    Entry->MeasurementList().Add(Point);
  }
  for (const TReferencePoint& P : In.Background) {
    TBackgroundMeasurement Point(kBands);
    Point.SetV10(P.V10);
    Point.LwSpectrum() = P.Levels;
    Entry->BackgroundList().Add(Point);
  }
  return Entry;
}

// Actual and Expected: arrays of Doubles (std::vector, a row of fit
// coefficients, a point's band view).
template <class TActual, class TExpected>
void ExpectVectorsNear(const TActual& Actual, const TExpected& Expected, double Tolerance,
                       const char* What, int Index) {
  ASSERT_EQ(Actual.size(), Expected.size()) << What << " " << Index;
  for (size_t K = 0; K < Actual.size(); ++K)
    EXPECT_TRUE(Near(Actual[K], Expected[K], Tolerance)) << What << " " << Index << "[" << K << "]";
}

TEST(RecalcMeasurementLw, OneThirdOctaveEntryWithBackgroundMatchesThePlainReference) {
  const TReferenceInput In = MeasurementInput(40, 12);
  const TReferenceResult Expected = ReferenceEvaluation(In);
  auto Entry = MakeEntry(In);

  TResultTable Table;
  ASSERT_TRUE(RecalcMeasurementLw(*Entry, Table));

  int Dropped = 0;
  for (int P = 0; P < Entry->MeasurementList().Count(); ++P) {
    ExpectVectorsNear(Entry->MeasurementList()[P].CorrectedLw(), Expected.Corrected[P],
                      kLevelTolerance, "CorrectedLw of point", P);
    Dropped += int(std::count(Expected.Corrected[P].begin(), Expected.Corrected[P].end(), -200.0));
  }
  EXPECT_GT(Dropped, 10);  // the data do exercise the 3 dB criterion
  for (int I = 0; I <= kBands; ++I) {
    // Coefficients are not levels; the fitted values below are held to 1e-6 dB.
    ExpectVectorsNear(Entry->BGResVector()[I], Expected.BGFits[I], 1e-7, "BGResVector", I);
    ExpectVectorsNear(Entry->ResVector()[I], Expected.Fits[I], 1e-7, "ResVector", I);
  }
  for (int V = 1; V <= 25; ++V)
    EXPECT_TRUE(Near(Entry->Lw()[V], Expected.Lw[V])) << "Lw at " << V << " m/s";
  ExpectVectorsNear(Entry->Spectrum(), Expected.Spectrum, kLevelTolerance, "Spectrum", 0);
  EXPECT_EQ(Table.rows(), 25);
  EXPECT_EQ(Table(0, 0), -200);  // below cut-in
}

TEST(RecalcMeasurementLw, WeightsLinearLevelsOnlyAndAddsTheDistanceTermOnlyForADistance) {
  struct TCase {
    const char* Name;
    bool Linear;
    double Distance;  // m; 0 is the first sample's initial value
    bool WithoutSamples;
  };
  const TCase Cases[] = {{"A-weighted levels at 120 m", false, 120, false},
                         {"linear levels, first distance 0", true, 0, false},
                         {"A-weighted levels, first distance 0", false, 0, false},
                         {"linear levels, no LAeq sample", true, 0, true}};
  for (const TCase& Case : Cases) {
    TReferenceInput In = MeasurementInput(25, 6);
    In.Linear = Case.Linear;
    In.Distance = Case.Distance;
    const TReferenceResult Expected = ReferenceEvaluation(In);
    auto Entry = MakeEntry(In);
    // The list is emptied after MakeEntry, which needs the first sample to store the distance. The
    // expected values are those for distance 0.
    if (Case.WithoutSamples) Entry->DeltaLList().Resize(0);
    ASSERT_TRUE(RecalcMeasurementLw(*Entry)) << Case.Name;
    for (int V = 1; V <= 25; ++V)
      EXPECT_TRUE(Near(Entry->Lw()[V], Expected.Lw[V])) << Case.Name << ", Lw at " << V << " m/s";
    ExpectVectorsNear(Entry->Spectrum(), Expected.Spectrum, kLevelTolerance, Case.Name, 0);
  }
}

// Recognisable values are stored first, so that a false return can be shown to leave Lw, the
// spectrum and the fits untouched. The roughness cases are those where the profile factor fails:
// 10 m makes its denominator zero, and a larger value makes it negative.
TEST(RecalcMeasurementLw, KeepsThePreviousResultsWhenThereIsNothingToEvaluate) {
  struct TCase {
    const char* Name;
    double HubHeight, Roughness;
    bool WithPoints;
  };
  const TCase Cases[] = {{"no point with a wind speed", 80, 0.05, false},
                         {"roughness 0", 80, 0, true},
                         {"roughness 10 m", 80, 10, true},
                         {"roughness above 10 m", 80, 12.5, true},
                         {"negative roughness", 80, -0.1, true},
                         {"no hub height", 0, 0.05, true}};
  for (const TCase& Case : Cases) {
    TReferenceInput In = MeasurementInput(Case.WithPoints ? 10 : 0, 4);
    In.HubHeight = Case.HubHeight;
    In.Roughness = Case.Roughness;
    auto Entry = MakeEntry(In);
    // The added row has no wind speed, so the list is not empty yet offers nothing to evaluate.
    if (!Case.WithPoints) Entry->MeasurementList().Add();
    Entry->Lw().Fill(97.5);
    Entry->Spectrum().assign(kBands, -14.0);
    const std::vector<double> Fit{1, 2, 3, 4};
    std::ranges::copy(Fit, Entry->ResVector()[3].begin());
    EXPECT_FALSE(RecalcMeasurementLw(*Entry)) << Case.Name;
    EXPECT_EQ(Entry->Lw(), TWindSpeeds(97.5)) << Case.Name;
    EXPECT_EQ(Entry->Spectrum(), std::vector<double>(kBands, -14.0)) << Case.Name;
    EXPECT_TRUE(std::ranges::equal(Entry->ResVector()[3], Fit)) << Case.Name;
  }
}

TEST(RecalcMeasurementLw, RowsWithoutWindSpeedChangeNeitherTheFitsNorTheResults) {
  const TReferenceInput In = MeasurementInput(12, 5);
  auto Plain = MakeEntry(In);
  auto WithEmptyRows = MakeEntry(In);
  // An empty row in the middle, one at the end, and a row whose levels were
  // typed before its wind speed.
  WithEmptyRows->MeasurementList().Insert(6, TMeasurement(kBands));
  WithEmptyRows->MeasurementList().Add();
  TMeasurement Unfinished(kBands);
  Unfinished.LwSpectrum() = In.Points[3].Levels;
  // A speed of 0 counts as not entered, so the levels already in this row must not reach the fits.
  Unfinished.SetV10(0);
  WithEmptyRows->MeasurementList().Insert(2, Unfinished);
  WithEmptyRows->BackgroundList().Insert(1, TBackgroundMeasurement(kBands));

  ASSERT_TRUE(RecalcMeasurementLw(*Plain));
  ASSERT_TRUE(RecalcMeasurementLw(*WithEmptyRows));
  for (int I = 0; I <= kBands; ++I) {
    ExpectVectorsNear(WithEmptyRows->ResVector()[I], Plain->ResVector()[I], 1e-12, "ResVector", I);
    ExpectVectorsNear(WithEmptyRows->BGResVector()[I], Plain->BGResVector()[I], 1e-12,
                      "BGResVector", I);
  }
  for (int V = 1; V <= 25; ++V)
    EXPECT_TRUE(Near(WithEmptyRows->Lw()[V], Plain->Lw()[V], 1e-12)) << V;
  ExpectVectorsNear(WithEmptyRows->Spectrum(), Plain->Spectrum(), 1e-12, "Spectrum", 0);
}

// One point at 6 m/s with 50 dB in band 0 over a single background point at
// 5 m/s whose band 0 level is BG (its fit is then exactly BG).
double CorrectedBand0(int Type, double BG) {
  TTurbineMeasurementInformation Entry(kBands);
  Entry.SetBackgroundCorrectionType(Type);
  TMeasurement Point(kBands);
  Point.SetV10(6);
  Point.LwSpectrum().assign(kBands, 40.0);
  Point.LwSpectrum()[0] = 50;
  Point.CorrectedLw().assign(kBands, 12.5);  // what an unknown type leaves
  Entry.MeasurementList().Add(Point);
  TBackgroundMeasurement Background(kBands);
  Background.SetV10(5);
  Background.LwSpectrum().assign(kBands, 20.0);
  Background.LwSpectrum()[0] = BG;
  Entry.BackgroundList().Add(Background);
  CorrectForBackground(Entry);
  // One background speed determines just the constant, so the fit is BG with zero higher terms and
  // gives BG at 6 m/s too.
  EXPECT_TRUE(std::ranges::equal(Entry.BGResVector()[0], std::vector<double>{BG, 0, 0}));
  return Entry.MeasurementList()[0].CorrectedLw()[0];
}

// Against 50 dB, type 1 accepts a background up to 47 and type 2 up to 44, both inclusive; beyond
// that the level becomes -200. Type 0 takes the measured level as it is, and the unknown type 5
// leaves the earlier 12.5.
TEST(CorrectForBackground, AppliesTheCriterionOfTheCorrectionType) {
  const double Subtracted47 = 10 * std::log10(1e5 - std::pow(10, 4.7));
  EXPECT_TRUE(Near(CorrectedBand0(1, 47), Subtracted47, 1e-9));
  EXPECT_TRUE(Near(CorrectedBand0(1, 47), 46.98, 0.005));
  EXPECT_EQ(CorrectedBand0(1, 47.01), -200);
  EXPECT_TRUE(Near(CorrectedBand0(2, 44), 10 * std::log10(1e5 - std::pow(10, 4.4)), 1e-9));
  EXPECT_EQ(CorrectedBand0(2, 44.01), -200);
  EXPECT_EQ(CorrectedBand0(2, 47), -200);
  EXPECT_EQ(CorrectedBand0(0, 49.5), 50);
  EXPECT_EQ(CorrectedBand0(5, 20), 12.5);
}

// With no usable background speed the type makes no difference, not even the unknown 7: measured
// levels are copied, -200 included, and the old background fit stays.
TEST(CorrectForBackground, WithoutBackgroundSpeedsTakesTheMeasuredLevels) {
  for (const int Type : {0, 1, 2, 7}) {
    TTurbineMeasurementInformation Entry(9);
    Entry.SetBackgroundCorrectionType(Type);
    TMeasurement Point(9);
    Point.SetV10(6);
    Point.LwSpectrum() = {30, 35, 40, 45, 50, 49, 48, 47, -200};
    Entry.MeasurementList().Add(Point);
    TBackgroundMeasurement Background(9);
    Background.LwSpectrum().assign(9, 60.0);  // no wind speed: not a background point
    Entry.BackgroundList().Add(Background);
    const std::vector<double> Fit{7, 8, 9};
    std::ranges::copy(Fit, Entry.BGResVector()[2].begin());
    CorrectForBackground(Entry);
    EXPECT_EQ(Entry.MeasurementList()[0].CorrectedLw(), Entry.MeasurementList()[0].LwSpectrum())
        << "type " << Type;
    EXPECT_TRUE(std::ranges::equal(Entry.BGResVector()[2], Fit)) << "type " << Type;
  }
}

// A speed of 6 m/s at 10 m becomes about 8.355 at the hub. Raising 288 K to 298 K multiplies it by
// the cube root of 298/288, which is 1.0114.
TEST(PointHubHeightSpeed, AppliesTheProfileThenTheWeather) {
  TTurbineMeasurementInformation Entry(9);  // 80 m, 0.05 m, 288 K, 101.3 kPa
  const double Profile = std::log10(1600.0) / std::log10(200.0);
  EXPECT_TRUE(Near(PointHubHeightSpeed(Entry, 6), 6 * Profile, 1e-12));
  EXPECT_TRUE(Near(PointHubHeightSpeed(Entry, 6), 8.35, 0.005));
  Entry.SetTemp(298);
  EXPECT_TRUE(Near(PointHubHeightSpeed(Entry, 6) / (6 * Profile), 1.0114, 5e-5));
}

TEST(LpToLw, AddsTheDistanceTermOnlyForAPositiveDistance) {
  EXPECT_TRUE(Near(LpToLw(60, 100), 105, 1e-12));
  EXPECT_EQ(LpToLw(60, 0), 60);
  EXPECT_EQ(LpToLw(60, -3), 60);
}

TEST(AverageRelativeSpectrum, AveragesOverAllRowsAndSumsToZeroDecibels) {
  TResultTable Table(25, 3);
  Table.setConstant(-200);
  // Rows 4..12 (speeds 4 to 12 m/s, cut-in 4, cut-out 12) hold levels.
  for (int Row = 3; Row < 12; ++Row) Table.row(Row) << 90, 96, 93;
  const std::vector<double> Spectrum = AverageRelativeSpectrum(Table);
  const double Total = 10 * std::log10(1e9 + std::pow(10, 9.6) + std::pow(10, 9.3));
  // Nine rows hold levels and the sixteen rows of -200 add 0, but the mean is still taken over 25.
  // With a Total of 98.44, the first band gives -8.44 × 9 / 25 = -3.04 before normalising.
  std::vector<double> A = {(90 - Total) * 9 / 25, (96 - Total) * 9 / 25, (93 - Total) * 9 / 25};
  const double SumA =
      10 * std::log10(std::pow(10, A[0] / 10) + std::pow(10, A[1] / 10) + std::pow(10, A[2] / 10));
  ASSERT_EQ(Spectrum.size(), 3u);
  for (int B = 0; B < 3; ++B) EXPECT_TRUE(Near(Spectrum[B], A[B] - SumA, 1e-9)) << B;
}

TEST(RecalcMeasurementLw, CutInAndCutOutBoundLwAndTheSpectrumAveragesOverAllSpeeds) {
  TReferenceInput In = MeasurementInput(20, 0);
  In.CutIn = 4;
  In.CutOut = 12;
  auto Entry = MakeEntry(In);
  TResultTable Table;
  ASSERT_TRUE(RecalcMeasurementLw(*Entry, Table));
  for (int V = 1; V <= 25; ++V) {
    if (V < 4 || V > 12) {
      EXPECT_EQ(Entry->Lw()[V], -200) << V;
    } else {
      EXPECT_GT(Entry->Lw()[V], 0) << V;
    }
  }
  const std::vector<double> FromTable = AverageRelativeSpectrum(Table);
  // Exact equality is meant: the stored spectrum must be what AverageRelativeSpectrum yields for
  // the returned table, so both have to use the same band levels, without the direction
  // correction.
  EXPECT_EQ(Entry->Spectrum(), FromTable);
}

}  // namespace
