#pragma once

#include <string_view>
#include <vector>

// The entry numbers of --entry ("1,3-5": numbers from 1 and ascending
// ranges), kept as the ranges written: a range is expanded only once the
// catalogue's size is known to hold it, so "1-2147483647" costs nothing to
// read or refuse. Standard library only.
class TEntryNumbers {
 public:
  struct TRange {
    int First = 0;
    int Last = 0;
  };

  // Reads Text in one pass; false (and the list empty) for anything but
  // comma-separated numbers from 1 and ranges FIRST-LAST with FIRST <= LAST.
  bool Parse(std::string_view Text);

  bool Empty() const { return FRanges.empty(); }
  const std::vector<TRange>& Ranges() const { return FRanges; }
  // The largest entry number named, 0 when empty.
  int Largest() const { return FLargest; }
  // The first number, in the order given, above Count; 0 when all fit.
  int FirstAbove(int Count) const;

  // The numbers in the order given, each once (a later repeat is dropped).
  // Time and memory grow with the ranges and the numbers returned, never
  // with repeats. Only for a list whose Largest() fits the catalogue.
  std::vector<int> Expand() const;

 private:
  std::vector<TRange> FRanges;
  int FLargest = 0;
};
