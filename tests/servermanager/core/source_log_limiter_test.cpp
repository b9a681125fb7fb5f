/*
 * Checks that the limiter admits one log line per source and interval and tells how many were held
 * back, with times passed in as plain numbers.
 */
#include "servermanager/core/source_log_limiter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int64_t kMinute = TSourceLogLimiter::kInterval;

TEST(SourceLogLimiter, OneLineASourceAMinuteCountingWhatWasHeldBack) {
  TSourceLogLimiter limiter;
  // The -1 keeps a refusal apart from an admitted line with nothing held back, which is 0.
  EXPECT_EQ(0, limiter.Admit("10.0.0.1", 1000).value_or(-1));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(limiter.Admit("10.0.0.1", 1000 + i));
  // Another source has its own minute.
  EXPECT_EQ(0, limiter.Admit("10.0.0.2", 1001).value_or(-1));
  EXPECT_FALSE(limiter.Admit("10.0.0.1", 1000 + kMinute - 1));
  // Five refusals in the loop and one just before the interval ends make 6; the count then
  // restarts at 0.
  EXPECT_EQ(6, limiter.Admit("10.0.0.1", 1000 + kMinute).value_or(-1));
  EXPECT_EQ(0, limiter.Admit("10.0.0.1", 1000 + 2 * kMinute).value_or(-1));
}

TEST(SourceLogLimiter, ManySourcesShareOneEntryPastTheLimit) {
  TSourceLogLimiter limiter;
  int lines = 0;
  const int sources = static_cast<int>(TSourceLogLimiter::kMaxSources) + 1000;
  for (int i = 0; i < sources; ++i) lines += limiter.Admit("s" + std::to_string(i), 5).has_value();
  // Each remembered source once, then one line for all the others.
  EXPECT_EQ(static_cast<int>(TSourceLogLimiter::kMaxSources) + 1, lines);
}

}  // namespace
