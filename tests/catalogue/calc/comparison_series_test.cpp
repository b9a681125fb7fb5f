// The comparison's series hold the entries' own results, per mode and per
// measurement entry, at hub height or at 10 m.
#include "catalogue/calc/comparison_series.h"

#include "calc_test_support.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/model/wind_profile.h"
#include "tests/support/entry_own_results.h"

namespace {

// The levels rise by 0.9 dB per m/s and drop by 1.5 dB per mode, so a mix-up of speeds or modes
// shows. The name ends in the last digit of Bands: 9 gives P9, 27 gives P7.
std::unique_ptr<TTurbineProductInformation> Product(int Bands, int Modes) {
  auto entry = std::make_unique<TTurbineProductInformation>(Bands, Modes);
  // Built by append: GCC 12 at -O3 warns falsely (-Wrestrict) about
  // literal + string.
  entry->SetName(std::u16string(u"P").append(1, char16_t(u'0' + Bands % 10)));
  // Hub height and roughness fix the factor 1.5 that the ten-metre test expects; change them
  // together.
  entry->SetHubHeight(100);
  entry->SetRoughness(0.1);
  entry->SetCutInSpeed(3);
  // The level table is filled up to 25 m/s, so speeds above 20 test the cut-out and not a lack of
  // data.
  entry->SetCutOutSpeed(20);
  for (int m = 0; m < Modes; ++m)
    for (int v = 1; v <= 25; ++v) entry->ModeInformationList()[m].Lw()[v] = 88 + 0.9 * v - 1.5 * m;
  for (int b = 0; b < Bands; ++b) entry->Spectrum()[b] = -30.0 + b * 20.0 / Bands;
  return entry;
}

// Twelve points run from 3.0 to 10.7 m/s in steps of 0.7, without background correction.
std::unique_ptr<TTurbineMeasurementInformation> Measurement(int Bands) {
  auto entry = std::make_unique<TTurbineMeasurementInformation>(Bands);
  entry->SetName(u"M");
  entry->SetBackgroundCorrectionType(TTurbineMeasurementInformation::kNoBackgroundCorrection);
  entry->DeltaLList()[0].SetDistance(150.0);
  for (int p = 0; p < 12; ++p) {
    TMeasurement point(Bands);
    point.SetV10(3.0 + 0.7 * p);
    // The term b % 4 makes neighbouring bands differ by a sawtooth of 0 to 3 dB.
    for (int b = 0; b < Bands; ++b) point.LwSpectrum()[b] = 40.0 + b % 4 + 1.1 * point.V10();
    entry->MeasurementList().Add(point);
  }
  return entry;
}

TEST(ComparisonSeries, HoldTheEntriesOwnResultsPerModeAndEntryForBothKindsAndBandSizes) {
  TTurbineDatabase db;
  // The order of adding sets the indices: 0 and 2 are products, 1 and 3 measurements.
  db.Add(Product(9, 2));
  db.Add(Measurement(27));
  db.Add(Product(27, 1));
  db.Add(Measurement(9));
  // Deliberately not ascending: the series must come in the chosen order, here entry 3, both modes
  // of entry 0, then 1 and 2.
  const std::vector<int> chosen = {3, 0, 1, 2};
  const std::vector<TComparisonSeries> series =
      ComparisonSeries(db, chosen, TWindSpeedReference::wsHubHeight);
  ASSERT_EQ(series.size(), 5u);  // the 9-band product has two modes
  // Runs on across the entries, since an entry takes as many series as it has results.
  size_t s = 0;
  for (const int index : chosen) {
    const TTurbineInfo& entry = *db.GetItems(index);
    const std::vector<TWindSpeeds> own = OwnResults(entry);
    for (size_t m = 0; m < own.size(); ++m, ++s) {
      SCOPED_TRACE("entry " + std::to_string(index) + " mode " + std::to_string(m));
      ASSERT_LT(s, series.size());
      EXPECT_EQ(series[s].Entry, index);
      // Product modes count from 1; a measurement has 0.
      EXPECT_EQ(series[s].Mode, entry.Kind() == ekProduct ? static_cast<int>(m) + 1 : 0);
      EXPECT_EQ(series[s].Frequencies.size(), static_cast<size_t>(entry.SpectrumSize()));
      EXPECT_EQ(series[s].Spectrum.size(), static_cast<size_t>(entry.SpectrumSize()));
      int levels = 0;
      for (int v = 1; v <= 25; ++v) {
        // An own result of 0 or less means no level at that speed, which a series marks with
        // kNoValue.
        const double expected = own[m][v] > 0 ? own[m][v] : kNoValue;
        EXPECT_TRUE(Near(series[s].Lw[v], expected, 1e-9)) << v;
        levels += expected > kNoValue;
      }
      // Without this, series holding no levels at all could pass.
      EXPECT_GT(levels, 5);
    }
  }
  EXPECT_EQ(ComparisonSeriesName(series[1]), u"P9 模式 1");
  EXPECT_EQ(ComparisonSeriesName(series[2]), u"P9 模式 2");
  EXPECT_EQ(ComparisonSeriesName(series[0]), u"M");
  // The catalogue itself is not evaluated by the comparison.
  EXPECT_EQ(static_cast<const TTurbineMeasurementInformation&>(*db.GetItems(3)).Lw(),
            TTurbineMeasurementInformation(9).Lw());
}

TEST(ComparisonSeries, TenMetreSpeedsReadTheHubHeightCurveThroughTheEntrysProfile) {
  TTurbineDatabase db;
  db.Add(Product(9, 1));
  const TComparisonSeries hub = ComparisonSeries(db, {0}, TWindSpeedReference::wsHubHeight)[0];
  const TComparisonSeries ten = ComparisonSeries(db, {0}, TWindSpeedReference::ws10m)[0];
  // Hub height 100 m over 0.1 m roughness: log(1000) / log(100).
  const double factor = 1.5;
  // 13 m/s is 19.5 m/s at the hub, the last whole speed below the cut-out of 20.
  for (int v = 1; v <= 13; ++v) {
    const double u = v * factor;
    const int low = static_cast<int>(u);
    // A speed that falls on a whole hub speed needs that one level, others need both neighbours. 4
    // m/s reads the hub level at 6, 5 m/s the mean of those at 7 and 8. Multiples of 1.5 are exact
    // in binary, so u == low is reliable.
    const bool defined = hub.Lw[low] > kNoValue && (u == low || hub.Lw[low + 1] > kNoValue);
    const double expected =
        !defined ? kNoValue
                 : hub.Lw[low] + (u == low ? 0.0 : (u - low) * (hub.Lw[low + 1] - hub.Lw[low]));
    EXPECT_TRUE(Near(ten.Lw[v], expected, 1e-9)) << v;
  }
  // 14 m/s at 10 m is 21 m/s at the hub, past cut-out.
  EXPECT_EQ(ten.Lw[14], kNoValue);
}

}  // namespace
