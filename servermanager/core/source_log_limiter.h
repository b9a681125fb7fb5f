#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// Keeps a flood from outside out of the log: a source gets at most one line
// per interval, and that line says how many were held back since the last.
// The sources remembered are bounded (spoofed addresses are free): past the
// limit, new sources share one entry.
class TSourceLogLimiter {
 public:
  static constexpr int64_t kInterval = 60000;  // ms
  static constexpr size_t kMaxSources = 4096;

  // Whether a line about Source may be written at NowMs (ms of a steady
  // clock): the number of events held back since the last line (0 or
  // more), or empty when this one is held back too.
  std::optional<int64_t> Admit(const std::string& Source, int64_t NowMs);
  void Clear() { FSources.clear(); }

 private:
  struct TEntry {
    int64_t LastLine = 0;
    int64_t HeldBack = 0;
  };
  std::unordered_map<std::string, TEntry> FSources;
  int64_t FLastSweep = INT64_MIN / 2;  // ms
};
