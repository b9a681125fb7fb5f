#include "catalogue/cli/entry_numbers.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>

namespace {

bool ParsePositive(std::string_view Text, int& Value) {
  const char* end = Text.data() + Text.size();
  const auto result = std::from_chars(Text.data(), end, Value);
  return !Text.empty() && result.ec == std::errc() && result.ptr == end && Value > 0;
}

}  // namespace

bool TEntryNumbers::Parse(std::string_view Text) {
  FRanges.clear();
  FLargest = 0;
  size_t start = 0;
  while (start <= Text.size()) {
    const size_t comma = std::min(Text.find(',', start), Text.size());
    const std::string_view item = Text.substr(start, comma - start);
    const size_t dash = item.find('-');
    TRange range;
    const bool ok = dash == std::string_view::npos
                        ? ParsePositive(item, range.First) && (range.Last = range.First, true)
                        : ParsePositive(item.substr(0, dash), range.First) &&
                              ParsePositive(item.substr(dash + 1), range.Last) &&
                              range.First <= range.Last;
    if (!ok) {
      FRanges.clear();
      FLargest = 0;
      return false;
    }
    FRanges.push_back(range);
    FLargest = std::max(FLargest, range.Last);
    start = comma + 1;
  }
  return !FRanges.empty();
}

int TEntryNumbers::FirstAbove(int Count) const {
  for (const TRange& range : FRanges)
    if (range.Last > Count) return std::max(range.First, Count + 1);
  return 0;
}

std::vector<int> TEntryNumbers::Expand() const {
  std::vector<int> entries;
  // The numbers given so far as disjoint intervals (first -> last, both
  // included), merged as ranges arrive, so that each range adds only the
  // numbers in its gaps. 64-bit, so that last + 1 cannot overflow.
  std::map<long long, long long> covered;
  for (const TRange& range : FRanges) {
    const long long last = range.Last;
    long long mergedFirst = range.First;
    long long mergedLast = last;
    long long next = range.First;  // the first number not yet looked at
    // The intervals that overlap or touch the range, in order.
    auto at = covered.upper_bound(next);
    if (at != covered.begin() && std::prev(at)->second + 1 >= next) --at;
    while (at != covered.end() && at->first <= last + 1) {
      for (long long e = next; e < std::min(at->first, last + 1); ++e)
        entries.push_back(static_cast<int>(e));
      next = std::max(next, at->second + 1);
      mergedFirst = std::min(mergedFirst, at->first);
      mergedLast = std::max(mergedLast, at->second);
      at = covered.erase(at);
    }
    for (long long e = next; e <= last; ++e) entries.push_back(static_cast<int>(e));
    covered[mergedFirst] = mergedLast;
  }
  return entries;
}
