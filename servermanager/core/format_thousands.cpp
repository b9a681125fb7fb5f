#include "servermanager/core/format_thousands.h"

#include <cmath>
#include <limits>

namespace {

constexpr char16_t kMHzSuffix[] = u" MHz";

}  // namespace

std::u16string FormatThousands(int64_t N, char16_t Separator) {
  if (N == 0) return u"0";
  // The magnitude in unsigned arithmetic, so that the smallest int64 works.
  uint64_t rest = N < 0 ? 0 - static_cast<uint64_t>(N) : static_cast<uint64_t>(N);
  std::u16string digits;  // built from the right, reversed at the end
  int inGroup = 0;
  while (rest != 0) {
    if (inGroup == 3) {
      digits += Separator;
      inGroup = 0;
    }
    digits += static_cast<char16_t>(u'0' + rest % 10);
    rest /= 10;
    ++inGroup;
  }
  if (N < 0) digits += u'-';
  return {digits.rbegin(), digits.rend()};
}

std::u16string FormatCPUSpeed(double MHz, char16_t Separator) {
  int64_t whole = 0;
  if (std::isnan(MHz)) {
    whole = 0;
  } else if (MHz >= 9.2e18) {
    whole = std::numeric_limits<int64_t>::max();
  } else if (MHz <= -9.2e18) {
    whole = std::numeric_limits<int64_t>::min();
  } else {
    // Halves go to the even neighbour, as the rest of the product rounds.
    whole = std::llrint(MHz);
  }
  return FormatThousands(whole, Separator) + kMHzSuffix;
}
