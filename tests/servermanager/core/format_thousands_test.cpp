#include "servermanager/core/format_thousands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(FormatThousands, GroupsDigitsByThreeWithTheSeparator) {
  const std::vector<std::pair<int64_t, std::u16string>> cases = {
      {0, u"0"},
      {5, u"5"},
      {800, u"800"},
      {999, u"999"},
      {1000, u"1,000"},
      {1005, u"1,005"},
      {2394, u"2,394"},
      {100000, u"100,000"},
      {1000000, u"1,000,000"},
      {1000001, u"1,000,001"},
      {std::numeric_limits<int64_t>::max(), u"9,223,372,036,854,775,807"},
      {-1005, u"-1,005"},
      {-7, u"-7"},
      {std::numeric_limits<int64_t>::min(), u"-9,223,372,036,854,775,808"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(FormatThousands(n), text) << n;
}

TEST(FormatThousands, UsesTheSeparatorItIsGiven) {
  EXPECT_EQ(FormatThousands(1234567, u'.'), u"1.234.567");
  EXPECT_EQ(FormatThousands(1234567, u'\u00A0'), u"1\u00A0234\u00A0567");
}

TEST(FormatCPUSpeed, RoundsToWholeMegahertzAndAppendsTheUnit) {
  const std::vector<std::pair<double, std::u16string>> cases = {
      {2394.56, u"2,395 MHz"},
      {2394.5, u"2,394 MHz"},  // halves go to the even neighbour
      {2395.5, u"2,396 MHz"},
      {0.0, u"0 MHz"},
      {800.4, u"800 MHz"},
      {std::numeric_limits<double>::quiet_NaN(), u"0 MHz"},
      {1e300, u"9,223,372,036,854,775,807 MHz"},
      {-std::numeric_limits<double>::infinity(), u"-9,223,372,036,854,775,808 MHz"},
  };
  for (const auto& [mhz, text] : cases) EXPECT_EQ(FormatCPUSpeed(mhz), text) << mhz;
}

}  // namespace
