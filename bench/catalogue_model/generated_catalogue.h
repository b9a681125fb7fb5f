/*
 * Builds a synthetic turbine catalogue in memory and, on request, keeps one copy of it on disk for
 * benchmarks that load from a file. Every value set here is computed from the entry, mode, speed,
 * point and band indices, with no random source, so two calls with the same count set the same
 * values. The file function calls the generator on its first use and afterwards returns the same
 * path. Callers that only need the object own the returned database and can skip the file.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/date_time.h"

// A catalogue of realistic shape for benchmarks: Entries entries, alternately
// a one-third-octave product entry with 3 modes and a one-third-octave
// measurement entry with 20 measured points, 10 background points and 3 LAeq
// samples. Values vary with the entry and point so that nothing compresses
// into a pattern. No pictures.
inline std::unique_ptr<TTurbineDatabase> GenerateCatalogue(int Entries) {
  constexpr int kModes = 3;
  constexpr int kPoints = 20;
  constexpr int kBackgroundPoints = 10;
  constexpr int kSamples = 3;
  constexpr int kBands = kThirdOctaveBandCount;
  auto db = std::make_unique<TTurbineDatabase>();
  db->SetDBName(u"Generated catalogue");
  for (int i = 0; i < Entries; ++i) {
    // Small offset that sets entries of the same kind apart: entry 0 adds nothing, entry 19,999
    // adds 19.999 to its levels.
    const double d = i * 0.001;
    if (i % 2 == 0) {
      auto e = std::make_unique<TTurbineProductInformation>(kBands, kModes);
      // The letter repeats, so names are not unique: even i reaches only 13 letters, and entries 0
      // and 26 both end in A.
      e->SetName(u"Product turbine " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
      e->SetManufacturer(u"Generated Wind Systems");
      e->SetWTTYpe(u"GW-3000");
      e->SetHubHeight(80.0 + i % 40);
      // The day stays within 1 to 28, so it is valid in every month, February included.
      e->SetModified(EncodeDate(2020, 1 + i % 12, 1 + i % 28));
      e->SetNotes({u"generated entry", u"second line of notes"});
      for (int m = 0; m < kModes; ++m)
        for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
          e->ModeInformationList()[m].Lw()[v] = 90.0 + m + v * 0.4 + d;
          e->ModeInformationList()[m].Power()[v] = 120 * v + m + i % 7;
          e->ModeInformationList()[m].LwHubHeight()[v] = 91.0 + m + v * 0.4 + d;
        }
      db->Add(std::move(e));
    } else {
      auto e = std::make_unique<TTurbineMeasurementInformation>(kBands);
      e->SetName(u"Measurement " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
      e->SetManufacturer(u"Generated Wind Systems");
      e->SetWTTYpe(u"GW-3000");
      e->SetNotes({u"measured on site"});
      for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) e->Lw()[v] = 95.0 + v * 0.3 + d;
      for (int p = 0; p < kPoints; ++p) {
        TMeasurement point(kBands);
        // Speeds run from 3.0 to 10.6 in steps of 0.4; the background points below cover 2.0 to
        // 7.4.
        point.SetV10(3.0 + p * 0.4);
        point.SetLw(60.0 + p * 0.5 + d);
        for (int b = 0; b < kBands; ++b) {
          point.LwSpectrum()[static_cast<size_t>(b)] = 30.0 + b * 0.7 + p * 0.1 + d;
          point.CorrectedLw()[static_cast<size_t>(b)] = 29.5 + b * 0.7 + p * 0.1 + d;
        }
        e->MeasurementList().Add(point);
      }
      for (int p = 0; p < kBackgroundPoints; ++p) {
        TBackgroundMeasurement point(kBands);
        point.SetV10(2.0 + p * 0.6);
        point.SetLw(40.0 + p * 0.5 + d);
        for (int b = 0; b < kBands; ++b)
          point.LwSpectrum()[static_cast<size_t>(b)] = 20.0 + b * 0.5 + d;
        e->BackgroundList().Add(point);
      }
      e->SetNrOfPoints(kSamples);
      // The list must have its length before the loop below indexes into it.
      e->DeltaLList().Resize(kSamples);
      for (int s = 0; s < kSamples; ++s) {
        e->DeltaLList()[s].SetDistance(150.0 + 50.0 * s);
        e->DeltaLList()[s].SetLAeq(45.0 + s + d);
        e->DeltaLList()[s].SetBGLAeq(35.0 + s + d);
      }
      db->Add(std::move(e));
    }
  }
  return db;
}

// GenerateCatalogue(Entries) saved once per process in the temp directory
// (the first call's Entries counts) and removed at the program's end.
inline const std::string& GeneratedCatalogueFile(int Entries) {
  struct TTemporaryFile {
    std::string Name;
    ~TTemporaryFile() {
      // The error code overload reports a failed removal without throwing, which matters inside a
      // destructor.
      std::error_code ignored;
      std::filesystem::remove(Name, ignored);
    }
  };
  static const TTemporaryFile file = [Entries] {
    // The process id keeps benchmark programs running at the same time from writing to one file.
    TTemporaryFile made{(std::filesystem::temp_directory_path() /
                         ("velmora_bench_" + std::to_string(getpid()) + ".wt"))
                            .string()};
    GenerateCatalogue(Entries)->SaveToFile(made.Name);
    return made;
  }();
  // The reference stays valid until static objects are destroyed at exit.
  return file.Name;
}
