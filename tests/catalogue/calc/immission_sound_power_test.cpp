/*
 * Checks how a catalogue entry becomes the octave-band sound power of a turbine in a layout.
 * OctaveRelativeSpectrum reduces the entry's spectrum to nine bands that sum to 0 dB, LevelAtSpeed
 * reads a level between whole speeds, and TurbineSoundPower combines them with the turbine's mode,
 * hub height and the conditions. LayoutSoundPowers does this for each turbine after looking up its
 * entry. Without an overridden hub height the results stored in the entry are used, so tests run
 * RecalcLw or EvaluateEntry on it first.
 */
#include "catalogue/calc/immission_sound_power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/calc/hub_height_recalculation.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "tests/catalogue/calc/calc_test_support.h"

namespace {

// Total level of the bands that have one. Bands at kNoValue are skipped, as the marker is no
// level; with none left the result is minus infinity.
double EnergySum(const TBandLevels& Bands) {
  double Sum = 0;
  for (const double B : Bands)
    if (B > kNoValue) Sum += std::pow(10.0, B / 10);
  return 10 * std::log10(Sum);
}

TEST(OctaveRelativeSpectrum, NormalisesTheDefaultOctaveSpectrumToZeroDecibels) {
  const std::vector<double> Spectrum = TTurbineInfo::DefaultSpectrum(9);
  const TBandLevels Octaves = OctaveRelativeSpectrum(Spectrum);
  // The default spectrum sums to about +0.4 dB; every band moves by that.
  const double Shift = 10 * std::log10([&] {
                         double S = 0;
                         for (const double B : Spectrum) S += std::pow(10.0, B / 10);
                         return S;
                       }());
  EXPECT_GT(Shift, 0.3);
  EXPECT_LT(Shift, 0.6);
  for (size_t B = 0; B < 9; ++B) EXPECT_TRUE(Near(Octaves[B], Spectrum[B] - Shift, 1e-12)) << B;
  EXPECT_TRUE(Near(EnergySum(Octaves), 0.0, 1e-12));
}

TEST(OctaveRelativeSpectrum, SumsThreeThirdsPerOctaveAndKeepsBandsWithoutValue) {
  // Octave B takes the thirds 3B to 3B + 2, so elements 3 to 5 fall into band 1 and element 15
  // into band 5.
  std::vector<double> Thirds(27, kNoValue);
  // 63 Hz octave: 50, 63, 80 Hz; 1 kHz octave: 800 Hz only.
  Thirds[3] = -10.0;
  Thirds[4] = -8.0;
  Thirds[5] = -12.0;
  Thirds[15] = -6.0;
  const TBandLevels Octaves = OctaveRelativeSpectrum(Thirds);
  // Energies 0.322 and 0.251 share a total of 0.573, so the bands come out at -2.51 and -3.58 dB.
  // An octave with only one valued third still gets a level.
  const double E63 = std::pow(10.0, -1.0) + std::pow(10.0, -0.8) + std::pow(10.0, -1.2);
  const double E1k = std::pow(10.0, -0.6);
  EXPECT_TRUE(Near(Octaves[1], 10 * std::log10(E63 / (E63 + E1k)), 1e-12));
  EXPECT_TRUE(Near(Octaves[5], 10 * std::log10(E1k / (E63 + E1k)), 1e-12));
  for (const size_t B : {0, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(Octaves[B], kNoValue) << B;
  // Without any energy there is no total to normalise by, and the bands keep the marker.
  EXPECT_EQ(OctaveRelativeSpectrum(std::vector<double>(9, kNoValue))[4], kNoValue);
}

TEST(LevelAtSpeed, InterpolatesBetweenWholeSpeedsWithLevelsOnly) {
  TWindSpeeds Levels(kNoValue);
  Levels[5] = 100;
  Levels[6] = 104;
  // A quarter of the way from 100 to 104 dB. At a whole speed, as in the next check, the neighbour
  // above is not needed.
  EXPECT_TRUE(Near(LevelAtSpeed(Levels, 5.25), 101, 1e-12));
  EXPECT_EQ(LevelAtSpeed(Levels, 6.0), 104);
  EXPECT_EQ(LevelAtSpeed(Levels, 6.5), kNoValue);  // 7 m/s has no level
  EXPECT_EQ(LevelAtSpeed(Levels, 4.5), kNoValue);
  EXPECT_EQ(LevelAtSpeed(Levels, 25.5), kNoValue);
}

// The two modes have different levels, 98 against 93 dB at 10 m/s, so picking the wrong one shows.
// Levels are entered for all 25 speeds, but cut-in 3 and cut-out 22 bound the results.
class TurbineSoundPowerOfAProduct : public ::testing::Test {
 protected:
  TurbineSoundPowerOfAProduct() : Entry(9, 2) {
    Entry.SetHubHeight(80);
    Entry.SetRoughness(0.05);
    Entry.SetCutInSpeed(3);
    Entry.SetCutOutSpeed(22);
    for (int V = 1; V <= 25; ++V) {
      Entry.ModeInformationList()[0].Lw()[V] = 90 + 0.8 * V;
      Entry.ModeInformationList()[1].Lw()[V] = 88 + 0.5 * V;
    }
    Turbine.Mode = 2;
  }
  TTurbineProductInformation Entry;  // levels entered against the speed at 10 m
  TLayoutTurbine Turbine;
  TImmissionConditions Conditions;
};

TEST_F(TurbineSoundPowerOfAProduct, SpreadsTheModesHubHeightLevelOverTheNormalisedBands) {
  // Must come before TurbineSoundPower, which reads the hub-height levels of the entry when the
  // turbine keeps its hub height.
  RecalcLw(Entry);
  const TTurbineSoundPower Power = TurbineSoundPower(Entry, Turbine, Conditions);
  ASSERT_EQ(Power.Status, TSoundPowerStatus::spOk);
  EXPECT_EQ(Power.HubHeight, 80);
  const TBandLevels Spectrum = OctaveRelativeSpectrum(Entry.Spectrum());
  for (int V = 1; V <= 25; ++V) {
    const double Lw = Entry.ModeInformationList()[1].LwHubHeight()[V];
    if (V < 3 || V > 22) {
      EXPECT_EQ(Power.Lw[V], kNoValue) << V;
      EXPECT_EQ(Power.BandLw[V - 1][4], kNoValue) << V;
      continue;
    }
    EXPECT_TRUE(Near(Power.Lw[V], Lw, 1e-12)) << V;
    for (size_t B = 0; B < 9; ++B)
      EXPECT_TRUE(Near(Power.BandLw[V - 1][B], Lw + Spectrum[B], 1e-12)) << V << " " << B;
    // Because the relative spectrum sums to 0 dB, the bands must add up to the mode's level again.
    EXPECT_TRUE(Near(EnergySum(Power.BandLw[V - 1]), Lw, 1e-9)) << V;
  }
}

TEST_F(TurbineSoundPowerOfAProduct, AnOverriddenHubHeightRecalculatesTheEntryForIt) {
  // RecalcLw has not run on the entry at this point, so the levels for 120 m have to come from the
  // entered ones.
  Turbine.HubHeight = 120.0;
  const TTurbineSoundPower Power = TurbineSoundPower(Entry, Turbine, Conditions);
  EXPECT_EQ(Power.HubHeight, 120);
  // The entry itself is changed only after Power has been computed, to produce the expected
  // values.
  Entry.SetHubHeight(120);
  RecalcLw(Entry);
  for (int V = 3; V <= 22; ++V)
    EXPECT_TRUE(Near(Power.Lw[V], Entry.ModeInformationList()[1].LwHubHeight()[V], 1e-12)) << V;
}

TEST_F(TurbineSoundPowerOfAProduct, TenMetreSpeedsGoThroughTheEntrysProfileAndTheMarginIsAdded) {
  RecalcLw(Entry);
  Conditions.SpeedReference = TWindSpeedReference::ws10m;
  Conditions.UncertaintyMargin = 1.5;
  const TTurbineSoundPower Power = TurbineSoundPower(Entry, Turbine, Conditions);
  const TWindSpeeds& Hub = Entry.ModeInformationList()[1].LwHubHeight();
  const double Factor = WindProfileFactor(80, 0.05);  // about 1.39
  // 3 m/s becomes 4.18 and 15 m/s becomes 20.89 at the hub, so both whole speeds around each value
  // lie between cut-in and cut-out. At 2 m/s, 2.78 would need the missing level at 2.
  for (int V = 3; V <= 15; ++V) {
    const double U = V * Factor;
    const int Low = static_cast<int>(U);
    // Interpolation comes first, then the margin of 1.5 dB is added to the result.
    const double Expected = Hub[Low] + (U - Low) * (Hub[Low + 1] - Hub[Low]) + 1.5;
    EXPECT_TRUE(Near(Power.Lw[V], Expected, 1e-9)) << V;
  }
  // 16 m/s at 10 m is 22.3 m/s at the hub, past cut-out.
  EXPECT_EQ(Power.Lw[16], kNoValue);
}

TEST_F(TurbineSoundPowerOfAProduct, AMissingModeRadiatesNothing) {
  Turbine.Mode = 3;
  const TTurbineSoundPower Power = TurbineSoundPower(Entry, Turbine, Conditions);
  EXPECT_EQ(Power.Status, TSoundPowerStatus::spNoSuchMode);
  for (int V = 1; V <= 25; ++V) EXPECT_EQ(Power.Lw[V], kNoValue);
}

TEST(TurbineSoundPower, AMeasurementEntryIsEvaluatedOnACopyForAnotherHubHeight) {
  TTurbineMeasurementInformation Entry(9);
  // No background points are added in this test, so the correction is switched off.
  Entry.SetBackgroundCorrectionType(TTurbineMeasurementInformation::kNoBackgroundCorrection);
  Entry.DeltaLList()[0].SetDistance(150.0);
  // Twelve points from 3.0 to 10.7 m/s, 1.1 dB louder per m/s; B % 4 makes the spectrum uneven.
  for (int P = 0; P < 12; ++P) {
    TMeasurement Point(9);
    Point.SetV10(3.0 + 0.7 * P);
    for (int B = 0; B < 9; ++B) Point.LwSpectrum()[B] = 40.0 + B % 4 + 1.1 * Point.V10();
    Entry.MeasurementList().Add(Point);
  }
  EvaluateEntry(Entry);
  // A copy of the results, kept to show at the end that evaluating for another height left them
  // alone.
  const TWindSpeeds Stored = Entry.Lw();

  TLayoutTurbine Turbine;
  const TTurbineSoundPower Own = TurbineSoundPower(Entry, Turbine, TImmissionConditions{});
  // A stored level of 0 means no result, which the sound power expresses as kNoValue.
  for (int V = 1; V <= 25; ++V)
    EXPECT_TRUE(Near(Own.Lw[V], Stored[V] > 0 ? Stored[V] : kNoValue, 1e-9)) << V;

  Turbine.HubHeight = 140.0;
  const TTurbineSoundPower Taller = TurbineSoundPower(Entry, Turbine, TImmissionConditions{});
  auto Copy = Entry.Clone();
  Copy->SetHubHeight(140.0);
  EvaluateEntry(*Copy);
  for (int V = 1; V <= 25; ++V)
    EXPECT_TRUE(Near(Taller.Lw[V], Copy->Lw()[V] > 0 ? Copy->Lw()[V] : kNoValue, 1e-9)) << V;
  // Guards against an override that is ignored, in which case both sound powers would be equal.
  EXPECT_NE(Taller.Lw[8], Own.Lw[8]);
  // The entry itself is untouched.
  EXPECT_EQ(Entry.HubHeight(), 80);
  EXPECT_EQ(Entry.Lw(), Stored);
}

TEST(LayoutSoundPowers, FindsEntriesByNameAndTypeAndReportsMissingOnes) {
  TTurbineDatabase Catalogue;
  // Both entries share one name, so the type alone decides which is found; their levels of 90 and
  // 100 dB tell them apart.
  for (const char16_t* Type : {u"X", u"Y"}) {
    auto Entry = std::make_unique<TTurbineProductInformation>(9, 1);
    Entry->SetName(u"Same");
    Entry->SetWTTYpe(Type);
    Entry->SetInputType(1);
    for (int V = 1; V <= 25; ++V)
      Entry->ModeInformationList()[0].Lw()[V] = Type[0] == u'X' ? 90 : 100;
    Catalogue.Add(std::move(Entry));
  }
  TImmissionLayout Layout;
  Layout.InsertTurbine(0, TLayoutTurbine{u"1", 0, 0, 0, {u"Same", u"Y"}, 1, std::nullopt, false, std::nullopt});
  Layout.InsertTurbine(1, TLayoutTurbine{u"2", 0, 0, 0, {u"Same", u"Z"}, 1, std::nullopt, false, std::nullopt});
  Layout.InsertTurbine(2, TLayoutTurbine{u"3", 0, 0, 0, {u"Same", u"X"}, 1, std::nullopt, false, std::nullopt});
  const auto Powers = LayoutSoundPowers(Layout, Catalogue);
  // The turbine without an entry keeps its place in the list, so that indexes match the layout's
  // rows.
  ASSERT_EQ(Powers.size(), 3u);
  EXPECT_TRUE(Near(Powers[0].Lw[10], 100, 1e-12));
  EXPECT_EQ(Powers[1].Status, TSoundPowerStatus::spEntryNotFound);
  EXPECT_EQ(Powers[1].Lw[10], kNoValue);
  EXPECT_TRUE(Near(Powers[2].Lw[10], 90, 1e-12));
}

}  // namespace
