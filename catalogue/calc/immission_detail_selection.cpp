/*
 * Ranks receivers by how close their levels come to the limits. LimitNearness reduces a receiver
 * to its most critical speed; DetailReceivers and DetailWindSpeed compare these through Nearer, so
 * the chosen receivers and the chosen speed follow one rule.
 */
#include "catalogue/calc/immission_detail_selection.h"

#include <algorithm>
#include <numeric>

namespace {

// Whether A comes nearer to (or further over) a limit than B.
bool Nearer(const TLimitNearness& A, const TLimitNearness& B) {
  // Values compare only within the same kind: -3 relative to a limit ranks before a plain level of
  // 48.
  if (A.HasLimit != B.HasLimit) return A.HasLimit;
  return A.Value > B.Value;
}

}  // namespace

std::optional<TLimitNearness> LimitNearness(const TImmissionResult& Result, int Receiver) {
  std::optional<TLimitNearness> Best;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const double Level = Result.Level(Receiver, V);
    if (!(Level > kNoValue)) continue;
    const std::optional<double> Limit = Result.Limit(Receiver, V);
    const TLimitNearness Here{Limit.has_value(), Limit ? Level - *Limit : Level, V};
    // Replaced only by a strictly nearer speed, so the lowest of equally near speeds stays.
    if (!Best || Nearer(Here, *Best)) Best = Here;
  }
  return Best;
}

std::vector<int> DetailReceivers(const TImmissionResult& Result, size_t Max) {
  std::vector<int> All(static_cast<size_t>(Result.ReceiverCount()));
  std::iota(All.begin(), All.end(), 0);
  if (All.size() <= Max) return All;
  std::vector<std::optional<TLimitNearness>> Nearness;
  // Filled while All still counts up from 0, so that Nearness can be indexed by receiver number
  // during the sort.
  for (const int R : All) Nearness.push_back(LimitNearness(Result, R));
  // Receivers without a level last; ties keep the receiver order.
  std::stable_sort(All.begin(), All.end(), [&](int A, int B) {
    const auto& NA = Nearness[static_cast<size_t>(A)];
    const auto& NB = Nearness[static_cast<size_t>(B)];
    if (NA.has_value() != NB.has_value()) return NA.has_value();
    // Two receivers without a level compare as equal, which keeps the ordering valid for the sort.
    return NA && Nearer(*NA, *NB);
  });
  All.resize(Max);
  std::sort(All.begin(), All.end());
  return All;
}

std::optional<int> DetailWindSpeed(const TImmissionResult& Result) {
  std::optional<TLimitNearness> Best;
  for (int R = 0; R < Result.ReceiverCount(); ++R) {
    const std::optional<TLimitNearness> Here = LimitNearness(Result, R);
    if (Here && (!Best || Nearer(*Here, *Best))) Best = Here;
  }
  if (!Best) return std::nullopt;
  return Best->WindSpeed;
}
