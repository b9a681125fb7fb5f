#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "catalogue/model/turbine_product_information.h"

// Reads a manufacturer's table of sound power and electrical power per wind
// speed into a new product entry.
//
// The table (text already decoded; the caller deals with the file's
// encoding):
//   - fields separated by commas, semicolons or tabs, detected from the
//     header row; fields may be quoted as in RFC 4180; with semicolons or tabs
//     a decimal comma is read as a decimal point;
//   - the header row: the wind speed column, then per operating mode two
//     columns, sound power Lw in dB(A) and electrical power in kW; the
//     header of a mode's Lw column names the mode;
//   - one row per whole wind speed from 1 to 25 m/s, each speed at most once,
//     in any order; speeds without a row stay without values;
//   - "--" or an empty field for no value;
//   - at least one row of values (a header alone is refused).
// Lw must lie in 0..kMaxEnteredLw and power in 0..kMaxEnteredPower, the
// ranges the editor offers; power is rounded to whole kW.
// The largest table file read (bytes): a manufacturer's table is a few
// kilobytes; a file far larger is no table and is refused before it is read.
inline constexpr size_t kMaxTableFileBytes = size_t{64} * 1024 * 1024;

struct TProductTableOptions {
  int SpectrumSize = kOctaveBandCount;
  // Wind speeds of the table: 0 at 10 m height, 1 at hub height (the
  // entry's InputType).
  int InputType = 0;
  double HubHeight = 0.0;  // m; 0 leaves the entry's default
  std::u16string Name;     // the entry's name
};

struct TProductTableResult {
  // The new entry, or empty when the table is refused.
  std::unique_ptr<TTurbineProductInformation> Entry;
  // Where the first problem is, counted from 1 (0 when it is the whole
  // table), and what it is (Chinese, for the user).
  int Row = 0;
  int Column = 0;
  std::string Error;
};

// The entry's notes get one line naming the modes of the header, numbered
// from 0 as the entry's pages number them.
TProductTableResult ReadProductTable(const std::u16string& Text,
                                     const TProductTableOptions& Options);
