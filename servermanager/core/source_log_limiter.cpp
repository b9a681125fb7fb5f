#include "servermanager/core/source_log_limiter.h"

namespace {

constexpr char kOtherSources[] = "*";

}  // namespace

std::optional<int64_t> TSourceLogLimiter::Admit(const std::string& Source, int64_t NowMs) {
  auto found = FSources.find(Source);
  if (found == FSources.end()) {
    if (FSources.size() >= kMaxSources && NowMs - FLastSweep >= kInterval) {
      // Forget the sources that have been quiet for a whole interval before
      // giving up on telling them apart (at most once an interval: a flood
      // of new sources must not cost a sweep each).
      FLastSweep = NowMs;
      std::erase_if(FSources, [NowMs](const auto& Entry) {
        return Entry.second.HeldBack == 0 && NowMs - Entry.second.LastLine >= kInterval;
      });
    }
    const std::string key = FSources.size() >= kMaxSources ? kOtherSources : Source;
    found = FSources.find(key);
    if (found == FSources.end()) {
      FSources.emplace(key, TEntry{NowMs, 0});
      return 0;
    }
  }
  TEntry& entry = found->second;
  if (NowMs - entry.LastLine < kInterval) {
    ++entry.HeldBack;
    return std::nullopt;
  }
  const int64_t heldBack = entry.HeldBack;
  entry = TEntry{NowMs, 0};
  return heldBack;
}
