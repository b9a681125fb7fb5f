#pragma once

#include <span>
#include <string>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/used_entries_digest.h"
#include "catalogue/print/print_job.h"

// The printed report of an immission check, written into a job at its
// cursor: title and method, the layout's catalogue and conditions, the
// turbines and receivers, the levels per receiver and wind speed with the
// ones over the limit marked, the contribution of each turbine per
// receiver, and what the method does not cover. The job may print or record.

struct TImmissionReport {
  const TImmissionLayout& Layout;
  std::span<const TTurbineSoundPower> Sources;  // one per turbine, in turbine order
  const TImmissionResult& Result;
  std::u16string LayoutName;  // the layout file as the user knows it
  // The catalogue the sound powers came from (the window's open catalogue,
  // which may hold unsaved changes; the command line's file).
  TCatalogueUsed Catalogue;
};

void PrintImmissionReport(const TImmissionReport& AReport, TPrintJob& APrintJob);
