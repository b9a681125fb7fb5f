#pragma once

// The values of the turbine comparison: per product mode and per
// measurement entry the sound power over the whole wind speeds 1..25 m/s and
// the entry's relative spectrum. The comparison window, its print-out and
// velmora-cli compare show these.

#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/wind_speeds.h"

struct TComparisonSeries {
  int Entry = 0;  // index in the catalogue, from 0
  // Operating mode of a product entry, from 1; 0 for a measurement entry.
  int Mode = 0;
  std::u16string EntryName;
  // dB(A) per whole speed of the chosen reference; kNoValue for no value.
  TWindSpeeds Lw = TWindSpeeds(kNoValue);
  // The entry's relative spectrum (dB per band, kNoValue for no value) and
  // the band centre frequencies (Hz), in the entry's own bands.
  std::vector<double> Spectrum;
  std::vector<double> Frequencies;
};

// One series per mode of each product entry and one per measurement entry
// of Entries (catalogue indexes from 0, in the order given): the results the
// entry shows once selected (its hub-height sound power, computed on a copy,
// so the catalogue is not changed), at hub-height speeds or, for ws10m, at
// the standardised 10 m speed through the entry's own wind profile.
std::vector<TComparisonSeries> ComparisonSeries(const TTurbineDatabase& Catalogue,
                                                const std::vector<int>& Entries,
                                                TWindSpeedReference Reference);

// "NAME" for a measurement entry, "NAME 模式 M" for a product mode, M
// numbered from 1 as the reports and the layouts number the modes (only the
// entry's own pages count from 0): the series' name in the comparison
// window, its CSV and its printed pages.
std::u16string ComparisonSeriesName(const TComparisonSeries& Series);
