#pragma once

#include <optional>
#include <span>
#include <string>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/used_entries_digest.h"
#include "catalogue/print/immission_map.h"
#include "catalogue/print/print_job.h"

// The printed report of an immission check, written into a job at its
// cursor: title and method, the catalogue used (its state and the digest of
// its entries), the turbines the levels lack and what the reader must know
// (conditions outside the absorption formulas' range, speeds that are not
// 10 m speeds), the conditions, the plan to scale, when given the page of
// a noise map, the turbines and receivers, the levels per receiver and wind speed with the ones over the
// limit and the incomplete ones marked, the contribution of each turbine
// per receiver, a chart per receiver, what the method does not cover, and
// an appendix of every path at one wind speed. The job may print or record.

struct TImmissionReport {
  const TImmissionLayout& Layout;
  std::span<const TTurbineSoundPower> Sources;  // one per turbine, in turbine order
  const TImmissionResult& Result;
  std::u16string LayoutName;  // the layout file as the user knows it
  // The catalogue the sound powers came from (the window's open catalogue,
  // which may hold unsaved changes; the command line's file).
  TCatalogueUsed Catalogue;
  // The noise map printed on a page of its own after the plan; none: no map page.
  const TImmissionMap* Map = nullptr;
};

// ADetailSpeed: the wind speed of the path appendix (m/s); by default the
// speed where a level comes highest relative to its limit. The
// contributions, charts and appendix cover the receivers over or nearest
// their limits (at most kDetailReceiverLimit, said on the page).
void PrintImmissionReport(const TImmissionReport& AReport, TPrintJob& APrintJob,
                          std::optional<int> ADetailSpeed = std::nullopt);
