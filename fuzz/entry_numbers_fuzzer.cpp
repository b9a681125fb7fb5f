// Reads the --entry list ("1,3-5") from arbitrary text. Beyond "no crash, no
// hang": a list that is read names numbers from 1 only; expanded (where its
// largest number is small enough to be a catalogue's) it gives each number
// of its ranges exactly once, in the order the text first names it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/cli/entry_numbers.h"

namespace {

constexpr int kLargestExpanded = 5000;  // entries; the naive check below is quadratic

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TEntryNumbers list;
  if (!list.Parse(std::string_view(reinterpret_cast<const char*>(Data), Size))) {
    if (!list.Empty()) __builtin_trap();
    return 0;
  }
  for (const TEntryNumbers::TRange& r : list.Ranges())
    if (r.First < 1 || r.Last < r.First || r.Last > list.Largest()) __builtin_trap();
  if (list.FirstAbove(list.Largest()) != 0) __builtin_trap();
  if (list.Largest() > kLargestExpanded || list.Ranges().size() > 200) return 0;
  std::vector<int> expected;
  std::vector<bool> seen(static_cast<size_t>(list.Largest()) + 1);
  for (const TEntryNumbers::TRange& r : list.Ranges())
    for (int e = r.First; e <= r.Last; ++e)
      if (!seen[static_cast<size_t>(e)]) {
        seen[static_cast<size_t>(e)] = true;
        expected.push_back(e);
      }
  if (list.Expand() != expected) __builtin_trap();
  return 0;
}
