#pragma once

// What the recalculation of an entry writes into it, kept by an edit so that
// its undo leaves the entry exactly as it was.
//
// A product entry's hub-height levels are kept always (a few hundred bytes):
// with no hub height the recalculation leaves them as they were, so they
// cannot be computed back. A measurement entry's results follow from its
// data whenever it can be evaluated; they are kept only when it cannot,
// since the evaluation then leaves the previous results standing (the small
// background fit is kept always: without background points it stays too).

#include <memory>
#include <vector>

#include "catalogue/model/turbine_info.h"

class TEntryResults {
 public:
  // The results of Entry as they are now, as far as they cannot be
  // recalculated.
  explicit TEntryResults(const TTurbineInfo& Entry);
  // Puts the results back: recalculates Entry and then restores what was kept.
  void Restore(TTurbineInfo& Entry) const;

 private:
  std::vector<std::vector<double>> FLwHubHeight;  // per mode, 1..25 m/s at [0..24]
  struct TMeasurementResults;
  std::shared_ptr<const TMeasurementResults> FMeasurement;  // null for products
};
