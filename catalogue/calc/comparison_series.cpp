/*
 * Builds the comparison rows by walking the requested entries and, for a product, its modes. Each
 * row takes its emission at the entry's own hub height and then has the levels converted to the
 * requested speed reference. Indexes outside the catalogue are skipped, so the result can cover
 * fewer entries than were asked for.
 */
#include "catalogue/calc/comparison_series.h"

#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/text.h"
#include "lib/translation.h"

std::vector<TComparisonSeries> ComparisonSeries(const TTurbineDatabase& Catalogue,
                                                const std::vector<int>& Entries,
                                                TWindSpeedReference Reference) {
  std::vector<TComparisonSeries> series;
  for (const int index : Entries) {
    if (index < 0 || index >= Catalogue.Count()) continue;
    const TTurbineInfo& entry = *Catalogue.GetItems(index);
    // The cast happens only after Kind() reports ekProduct; other entries run the loop once, with
    // mode 0.
    const int modes =
        entry.Kind() == ekProduct
            ? static_cast<const TTurbineProductInformation&>(entry).ModeInformationList().Count()
            : 1;
    for (int m = 1; m <= modes; ++m) {
      const int mode = entry.Kind() == ekProduct ? m : 0;
      const TEntryEmission emission = EntryEmissionAtHubHeight(entry, mode, entry.HubHeight());
      TComparisonSeries s;
      s.Entry = index;
      s.Mode = mode;
      s.EntryName = entry.Name();
      s.Lw = LevelsAtReferenceSpeeds(emission.Lw, entry.HubHeight(), entry.Roughness(), Reference);
      s.Spectrum = emission.Spectrum;
      s.Frequencies = entry.FreqSpectrum();
      series.push_back(std::move(s));
    }
  }
  return series;
}

std::u16string ComparisonSeriesName(const TComparisonSeries& Series) {
  if (Series.Mode == 0) return Series.EntryName;
  return Series.EntryName + u" " + FromUtf8(Translate("TComparisonSeries", "模式")) + u" " +
         FromUtf8(std::to_string(Series.Mode));
}
