#include "servermanager/net/system_metrics.h"

#include <gtest/gtest.h>

TEST(SystemMetrics, CountsConsecutiveOnlineProcessorsFromProcessorZero) {
  const std::pair<const char*, int32_t> cases[] = {
      {"0-3\n", 4}, {"0", 1}, {"0-3,5-7", 4}, {"0-1,2-3", 4}, {"1-3", 0}, {"", 0}, {"garbage", 0},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(expected, TSystemMetrics::CountLeadingCpus(text)) << text;
}

TEST(SystemMetrics, NumberOfColoursTakesTheExponentModulo32) {
  EXPECT_EQ(256, TSystemMetrics::NrOfColors(8));
  EXPECT_EQ(65536, TSystemMetrics::NrOfColors(16));
  EXPECT_EQ(16777216, TSystemMetrics::NrOfColors(32));  // at most 24 bits count
  EXPECT_EQ(1, TSystemMetrics::NrOfColors(16, 2));      // 2^32 wraps to 2^0
}
