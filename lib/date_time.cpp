/*
 * Converts between calendar dates and day counts from 1899-12-30, and reads the local clock in the
 * same form. Both directions go through days since 1970-01-01 and are shifted by kEpochOffsetDays,
 * so 1970-01-01 is 25569. Date takes its value from Now, which builds on EncodeDate.
 */
#include "lib/date_time.h"

#include <cmath>
#include <ctime>

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end: February 2000 belongs to year
  // 1999.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

TDateParts CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffsetDays = -25569;

}  // namespace

TDateTime EncodeDate(int Year, int Month, int Day) {
  return static_cast<double>(
      DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) -
      kEpochOffsetDays);
}

TDateParts DecodeDate(TDateTime Value) {
  // Tested before the cast to int64_t, which is undefined for NaN or huge values; such input gives
  // 1899-12-30.
  if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6) return {};
  // floor, not truncation: -1.25 becomes -2, which is 1899-12-28.
  return CivilFromDays(static_cast<int64_t>(std::floor(Value)) + kEpochOffsetDays);
}

TDateTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // At 18:00 the time part is 64800 / 86400 = 0.75.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

TDateTime Date() {
  return std::floor(Now());
}
